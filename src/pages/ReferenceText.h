#pragma once
// The character references a teacher may type into a list (`caf&eacute;`,
// `&#233;`), read without any window library: the puzzles and the scramble
// need the characters themselves, one to a square, and the quiz choices are
// compared as the student reads them.
#include <string>
#include <string_view>

namespace lq {

// `text` (Windows-1252) with each reference (`&eacute;`, `&#233;`, `&#xE9;`)
// to a character the code page holds replaced by that character; anything
// else, a lone `&` or an unknown name included, stays as it is. False when a
// reference stands for a character the code page cannot hold (`&#1071;`);
// `decoded` then keeps that reference as written.
bool DecodeCp1252References(std::string_view text, std::string& decoded);

// `text` (Windows-1252) as UTF-8 with every reference decoded.
std::string DecodedUtf8(std::string_view text);

// How a choice reads to the student, for telling choices apart: `utf8`
// without the spaces around it and with letter case folded, so "Big",
// " big" and "big" read the same.
std::string ChoiceReading(std::string_view utf8);

} // namespace lq
