#pragma once
// The printed activity: the worksheet and, from a new page, its answer key
// (a study guide has none), drawn with QPainter from the lists and draws of
// the run that wrote the pages, so paper and screen agree.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/PageDraws.h"
#include "base/Result.h"

#include <QPageSize>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>

class QPagedPaintDevice;

namespace lq {

// How the teacher asked for the activity on paper.
struct PrintChoices {
    // The paper of a PDF; without it, the paper of the environment's locale.
    std::optional<QPageSize> paper;
    bool cards = false;      // a study guide as flash cards to cut out
    bool largePrint = false; // every text half as large again, grid squares of 10 mm
};

// US Letter where the locale's territory uses it, else A4. The first of
// `lcPaper`, `lcAll` and `lang` that is set names the locale, as
// "en_GB.UTF-8" does.
QPageSize PaperOfLocale(const QString& lcPaper, const QString& lcAll, const QString& lang);
// PaperOfLocale from LC_PAPER, LC_ALL and LANG.
QPageSize EnvironmentPaper();

// Paints onto `device` (a QPrinter or a QPdfWriter). `picturesFolder` holds
// the pictures the pages refer to (the clip art). Fails with a message for
// the teacher when the device cannot be painted on.
// `choices.paper` is the device's own business here. `missingFonts`, when
// given, gets the teacher's notice naming the writing systems of the text
// that no installed font holds ("" when every letter has one).
Status PaintActivity(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder, QPagedPaintDevice& device,
                     const PrintChoices& choices = {}, std::string* missingFonts = nullptr);

// The PDF, on `choices.paper` or the locale's paper.
Result<std::string> ActivityPdfBytes(const ActivityState& state, const HandOverLists& lists,
                                     const PageDraws& draws,
                                     const std::filesystem::path& picturesFolder,
                                     const PrintChoices& choices = {},
                                     std::string* missingFonts = nullptr);

// Writes the PDF to `file` through WriteFileAtomic; fails with a message
// naming the file and saying why.
Status WriteActivityPdf(const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& file, const PrintChoices& choices = {},
                        std::string* missingFonts = nullptr);

} // namespace lq
