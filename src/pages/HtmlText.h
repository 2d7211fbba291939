#pragma once
// The one way text from a list or typed by the teacher goes into a page.
#include <string>

namespace lq {

// `<`, `>` and `"` become `&lt;`, `&gt;` and `&quot;`, so the text can neither
// open nor close a tag or an attribute. `&` stays, so a character reference
// the teacher typed (`&eacute;`) still shows as that character.
std::string HtmlText(const std::string& text);

// The same for a text whose character references are already decoded (the
// UTF-8 texts of the interactive page): `&` becomes `&amp;` too, so the text
// shows exactly as it is.
std::string HtmlDecodedText(const std::string& text);

// A value inside the e-mail form's directive comment: without `"`, which
// would end the value, and without `--`, which could end the comment.
std::string DirectiveValue(const std::string& text);

// A link address for an href: "" when the address is not one a page may carry
// (a `javascript:` address, say). `&` becomes `&amp;` here, unlike in
// HtmlText, so that the browser follows exactly the address that was checked;
// a character reference could otherwise spell out a scheme.
std::string HtmlLinkAddress(const std::string& address);

} // namespace lq
