#include "format/LinkAddress.h"

#include <cctype>

namespace lq {

bool IsSafeLinkAddress(const std::string& address) {
    // Browsers skip leading blanks and control characters and drop tabs and
    // line breaks inside a scheme, so "  java\tscript:" is still a scheme.
    std::string scheme;
    for (unsigned char c : address) {
        if (c <= 0x20 && scheme.empty())
            continue;
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c == ':') {
            if (scheme.empty())
                return true; // ":x" is a relative address
            // Schemes that only lead somewhere; every other one may run
            // something when clicked, so it is refused.
            for (const char* allowed : {"http", "https", "mailto", "ftp", "tel", "sms", "file"})
                if (scheme == allowed)
                    return true;
            return false;
        }
        if (c == '/' || c == '?' || c == '#')
            return true; // a path, query or fragment before any colon: relative
        if (std::isalnum(c) || c == '+' || c == '-' || c == '.')
            scheme.push_back(static_cast<char>(std::tolower(c)));
        else
            return true; // not a scheme character: no scheme, so relative
    }
    return true;
}

} // namespace lq
