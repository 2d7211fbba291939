#pragma once
// The printed activity: the worksheet and, from a new page, its answer key
// (a study guide has none), drawn with QPainter from the lists and draws of
// the run that wrote the pages, so paper and screen agree.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Result.h"

#include <filesystem>
#include <string>

class QPagedPaintDevice;

namespace lq {

// Paints onto `device` (a QPrinter or a QPdfWriter). `picturesFolder` holds
// the pictures the pages refer to (the clip art). Fails with a message for
// the teacher when the device cannot be painted on. `missingFonts`, when
// given, gets the teacher's notice naming the writing systems of the text
// that no installed font holds ("" when every letter has one).
Status PaintActivity(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder, QPagedPaintDevice& device,
                     std::string* missingFonts = nullptr);

// The PDF, on the locale's default paper.
Result<std::string> ActivityPdfBytes(const ActivityState& state, const HandOverLists& lists,
                                     const PageDraws& draws,
                                     const std::filesystem::path& picturesFolder,
                                     std::string* missingFonts = nullptr);

// Writes the PDF to `file` through WriteFileAtomic; fails with a message
// naming the file and saying why.
Status WriteActivityPdf(const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& file, std::string* missingFonts = nullptr);

} // namespace lq
