#pragma once
// The texts and the data of the interactive page.
#include <QJsonObject>
#include <QString>

#include <string>

namespace lq {

// A Windows-1252 text of the lists as the student should read it.
QString PlayText(const std::string& cp1252);

// The page's data as compact UTF-8 JSON that can sit inside a <script>
// element: `<`, `>`, `&`, U+2028 and U+2029 are written as \u escapes, so no
// text can end the element, open a comment or break a line of the script.
std::string PageJson(const QJsonObject& data);

} // namespace lq
