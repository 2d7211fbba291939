#pragma once
// The data of the interactive page, as it sits in the page.
#include <QJsonObject>
#include <QString>

#include <string>

namespace lq {

// The page's data as compact UTF-8 JSON that can sit inside a <script>
// element: `<`, `>`, `&`, U+2028 and U+2029 are written as \u escapes, so no
// text can end the element, open a comment or break a line of the script.
std::string PageJson(const QJsonObject& data);

} // namespace lq
