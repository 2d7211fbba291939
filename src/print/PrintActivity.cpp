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

// The countries whose paper is US Letter; everywhere else it is A4.
QPageSize LocalePaper() {
    static constexpr std::array kLetter{
        QLocale::UnitedStates, QLocale::Canada,      QLocale::Mexico,           QLocale::Chile,
        QLocale::Colombia,     QLocale::CostaRica,   QLocale::ElSalvador,       QLocale::Guatemala,
        QLocale::Panama,       QLocale::Philippines, QLocale::PuertoRico,       QLocale::Venezuela,
        QLocale::Belize,       QLocale::Nicaragua,   QLocale::DominicanRepublic};
    const QLocale::Territory here = QLocale::system().territory();
    return std::find(kLetter.begin(), kLetter.end(), here) != kLetter.end()
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

} // namespace

Status PaintActivity(const ActivityState& state, const HandOverLists& lists, const PageDraws& draws,
                     const std::filesystem::path& picturesFolder, QPagedPaintDevice& device,
                     std::string* missingFonts) {
    QPainter painter;
    if (!painter.begin(&device))
        return Status::Fail("The activity could not be printed.");
    painter.setRenderHint(QPainter::Antialiasing);
    PrintSheet sheet(state, picturesFolder, device, painter);
    switch (state.ActivityKind) {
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
        sheet.startPage(false);
        break;
    }
    if (!painter.end())
        return Status::Fail("The activity could not be printed.");
    if (missingFonts)
        *missingFonts = MissingFontNotice(sheet.scriptsWithoutFont());
    return Status::Ok();
}

Result<std::string> ActivityPdfBytes(const ActivityState& state, const HandOverLists& lists,
                                     const PageDraws& draws,
                                     const std::filesystem::path& picturesFolder,
                                     std::string* missingFonts) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setTitle(DecodedText(state.HeadingText));
        writer.setCreator(QStringLiteral("Lexiquill"));
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(LocalePaper(), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
        if (const Status painted = PaintActivity(state, lists, draws, picturesFolder, writer, missingFonts);
            !painted.ok())
            return painted;
    }
    return out.data().toStdString();
}

Status WriteActivityPdf(const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& file, std::string* missingFonts) {
    const Result<std::string> pdf =
        ActivityPdfBytes(state, lists, draws, picturesFolder, missingFonts);
    if (!pdf)
        return pdf.status();
    // As every output: an existing file is replaced whole, keeping its mode,
    // and a device or a FIFO standing there is refused, not replaced.
    return WriteFileAtomic(file, *pdf);
}

} // namespace lq
