#include "pages/HtmlText.h"

#include "format/LinkAddress.h"

namespace lq {

namespace {

std::string Escape(const std::string& text, bool ampersand) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += ampersand ? "&amp;" : "&";
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

} // namespace

std::string HtmlText(const std::string& text) {
    return Escape(text, false);
}

std::string HtmlDecodedText(const std::string& text) {
    return Escape(text, true);
}

std::string DirectiveValue(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '"')
            continue;
        // A dash that would make a pair takes its partner with it: a run of
        // dashes keeps at most one, so no two are ever left side by side.
        if (c == '-' && !out.empty() && out.back() == '-') {
            out.pop_back();
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string HtmlLinkAddress(const std::string& address) {
    if (!IsSafeLinkAddress(address))
        return {};
    return Escape(address, true);
}

} // namespace lq
