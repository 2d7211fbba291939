/*
 * Turns an activity into printed pages, a PDF in memory or a PDF file. WriteActivityPdf takes its
 * bytes from ActivityPdfBytes, which sets up a PDF writer over a memory buffer and hands it to
 * PaintActivity; a caller with another paged device can use PaintActivity directly. There the
 * activity kind selects one printing routine, and all of them draw through the same PrintSheet. A
 * failure at any stage is returned upwards as a Status, so a PDF that failed to paint never
 * reaches the file.
 */
#include "print/PrintActivity.h"

#include "base/TextFile.h"
#include "print/PrintSheet.h"
#include "text/Cp1252Text.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <array>

namespace lq {

namespace {

bool UsesLetter(QLocale::Territory here) {
    static constexpr std::array kLetter{
        QLocale::UnitedStates, QLocale::Canada,      QLocale::Mexico,           QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,   QLocale::ElSalvador,       QLocale::Guatemala,
        QLocale::Panama,       QLocale::Philippines, QLocale::PuertoRico,       QLocale::Venezuela,
        QLocale::Belize,       QLocale::Nicaragua,   QLocale::DominicanRepublic};
    return std::find(kLetter.begin(), kLetter.end(), here) != kLetter.end();
}

} // namespace

QPageSize PaperOfLocale(const QString& lcPaper, const QString& lcAll, const QString& lang) {
    QString name;
    // An empty value counts as unset: with `lcPaper` empty and `lcAll` "en_US.UTF-8", the name is
    // cut to "en_US" and `lang` is not looked at.
    for (const QString& value : {lcPaper, lcAll, lang})
        if (!value.isEmpty()) {
            name = value;
            break;
        }
    // "en_US.UTF-8@euro": the language and territory alone.
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // An empty name, "C" and "POSIX" name no territory, so they are settled here as A4 without
    // asking QLocale.
    const bool letter = !name.isEmpty() && name != QLatin1String("C") &&
                        name != QLatin1String("POSIX") && UsesLetter(QLocale(name).territory());
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QPageSize EnvironmentPaper() {
    return PaperOfLocale(qEnvironmentVariable("LC_PAPER"), qEnvironmentVariable("LC_ALL"),
                         qEnvironmentVariable("LANG"));
}

Status PaintActivity(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder, QPagedPaintDevice& device,
                     const PrintChoices& choices, std::string* missingFonts) {
    QPainter painter;
    if (!painter.begin(&device))
        return Status::Fail("The activity could not be printed.");
    painter.setRenderHint(QPainter::Antialiasing);
    PrintSheet sheet(state, picturesFolder, device, painter, choices.largePrint ? 1.5 : 1.0);
    // -1 is a local mark for flash cards. The choice counts for a study guide alone; a word search
    // with `cards` set still prints as a word search.
    const int kind = choices.cards && state.ActivityKind == kStudyGuide ? -1 : state.ActivityKind;
    switch (kind) {
    case -1:
        PrintStudyCards(sheet, lists);
        break;
    case kWordSearch:
        PrintWordSearch(sheet, state, lists);
        break;
    case kCrossword:
        PrintCrossword(sheet, state, lists);
        break;
    case kScramble:
        PrintScramble(sheet, state, lists);
        break;
    case kStudyGuide:
        PrintStudyGuide(sheet, state, lists);
        break;
    case kFillInQuiz:
        PrintFillIn(sheet, state, lists);
        break;
    case kMultipleChoice:
        PrintMultipleChoice(sheet, state, lists, draws);
        break;
    default:
        // An unknown kind is not an error: it starts a page and goes on to return Ok.
        sheet.startPage(false);
        break;
    }
    // Ended by hand because the painter's destructor would drop the result, and a device that
    // fails on finishing would pass for a success.
    if (!painter.end())
        return Status::Fail("The activity could not be printed.");
    // Asked only after all drawing is done. On either failure above, the caller's string is left
    // as it was.
    if (missingFonts)
        *missingFonts = MissingFontNotice(sheet.scriptsWithoutFont());
    return Status::Ok();
}

Result<std::string> ActivityPdfBytes(const ActivityState& state, const HandOverLists& lists,
                                     const PageDraws& draws,
                                     const std::filesystem::path& picturesFolder,
                                     const PrintChoices& choices, std::string* missingFonts) {
    // Declared outside the block so that it outlives the writer pointing at it; the writer is gone
    // before the bytes are read.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setTitle(DecodedText(state.HeadingText));
        writer.setCreator(QStringLiteral("Lexiquill"));
        writer.setResolution(600);
        // Resolution and layout are set before painting starts, so they hold from the first page
        // on.
        writer.setPageLayout(QPageLayout(choices.paper.value_or(EnvironmentPaper()),
                                         QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                         QPageLayout::Millimeter));
        if (const Status painted =
                PaintActivity(state, lists, draws, picturesFolder, writer, choices, missingFonts);
            !painted.ok())
            return painted;
    }
    return out.data().toStdString();
}

Status WriteActivityPdf(const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& file, const PrintChoices& choices,
                        std::string* missingFonts) {
    const Result<std::string> pdf =
        ActivityPdfBytes(state, lists, draws, picturesFolder, choices, missingFonts);
    // Returning here leaves an existing file untouched when painting failed.
    if (!pdf)
        return pdf.status();
    // As every output: an existing file is replaced whole, keeping its mode,
    // and a device or a FIFO standing there is refused, not replaced.
    return WriteFileAtomic(file, *pdf);
}

} // namespace lq
