#pragma once
// Which link addresses a published page may carry.
#include <string>

namespace lq {

// True for an http, https, mailto, ftp, tel, sms or file address, or a
// relative address with no scheme at all; false for any other scheme
// ("javascript:", "vbscript:", "data:", ...).
// Letter case of the scheme does not matter; leading blanks and control
// characters are not allowed to hide a scheme.
bool IsSafeLinkAddress(const std::string& address);

} // namespace lq
