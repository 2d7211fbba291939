#pragma once
// The character references a teacher may type into a list (`&eacute;`),
// which the defined pages pass on for the browser to show. Every output that
// is not such a page (the interactive page, paper, quiz files) shows them as
// the characters they stand for.
#include <QString>

#include <string>

namespace lq {

// The character references (`&eacute;`, `&#233;`, `&#xE9;`) as the characters
// they stand for; anything else, a lone `&` or an unknown name included,
// stays as it is.
QString DecodeCharacterReferences(const QString& text);

// A Windows-1252 text of the lists or of the teacher as every output but the
// defined pages shows it: as Unicode, its character references decoded.
QString DecodedText(const std::string& cp1252);

// A word or meaning of the list file as the list screens show it and the
// list exports write it: the letters stored as references ("&#1071;") as
// themselves, every other reference as typed (see StoredTextUtf8).
QString ListWordText(const std::string& cp1252);

} // namespace lq
