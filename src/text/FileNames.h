#pragma once
// Names the program makes up for files (a PDF after its heading, a package
// after its folder): names the file system can hold whatever the text.
#include <QString>

namespace lq {

// The longest file name, in bytes of the file system's encoding.
inline constexpr int kFileNameMaxBytes = 255;

// `stem` followed by `ending` (".pdf", say) as a file name: control and
// bidirectional formatting characters dropped (a right-to-left override
// would show the name other than it is), the stem cut at a character
// boundary, never inside a character or a cluster such as an emoji, so that
// the whole name takes at most kFileNameMaxBytes in the file system's
// encoding. The stem is cut to nothing when the ending alone is too long.
QString FileNameWithin(const QString& stem, const QString& ending);

// True for the characters FileNameWithin drops.
bool IsDroppedFromFileNames(char32_t c);

} // namespace lq
