#pragma once
// The one order in which lists and names are shown to the teacher: by
// letters, without regard to case, accented letters beside their plain ones
// ("École" before "Zoo"), whatever the process locale is.
#include <QCollator>
#include <QString>

#include <string>
#include <vector>

namespace lq {

// A case-insensitive collator of the user's locale; under the C or POSIX
// locale, which only compares code points, a general (English) one instead.
QCollator DisplayCollator();

// Orders Windows-1252 texts for display; equal texts keep their order.
void SortForDisplay(std::vector<std::string>& texts);

} // namespace lq
