// The printed heading as the format dialogs left it: the clip-art picture on
// both sides, the teacher's character references decoded; and a PDF that
// cannot be written is reported by its name.
#include "format/FormatTags.h"
#include "print/PrintActivity.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace lq {
namespace {

namespace fs = std::filesystem;

QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::unique_ptr<ActivityState> StudyGuide() {
    auto state = std::make_unique<ActivityState>();
    state->ActivityKind = kStudyGuide;
    state->HeadingText = "Caf\xe9s &amp; the &eacute;t&#233;";
    state->HeadingSize = "4";
    state->HeadingBold = -1;
    return state;
}

// The first page seen at 72 dots an inch (a dot a point): the green pictures
// are two, at the height of the heading's letters, one just before them and
// one just after.
void ExpectClipArtBesideTheHeading(const fs::path& pdf, const QString& folder) {
    const QString png = folder + QStringLiteral("/page");
    Tool(QStringLiteral("pdftoppm"),
         {"-r", "72", "-png", "-singlefile", "-f", "1", QString::fromStdString(pdf.string()), png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) is needed";
    const auto green = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.green() > 90 && c.red() < 80 && c.blue() < 80;
    };
    const auto ink = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.lightness() < 140 && !green(x, y);
    };
    // Columns holding green, in runs; the rows they span.
    std::vector<std::pair<int, int>> pictures;
    int top = page.height(), bottom = -1;
    for (int x = 0; x < page.width(); ++x) {
        bool any = false;
        for (int y = 0; y < page.height() / 3; ++y)
            if (green(x, y)) {
                any = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (!any)
            continue;
        if (pictures.empty() || x > pictures.back().second + 1)
            pictures.push_back({x, x});
        else
            pictures.back().second = x;
    }
    ASSERT_EQ(pictures.size(), 2u) << "the clip art twice";
    EXPECT_GE(bottom - top, 25) << "a picture of about 40 points";
    // The heading's letters in the rows of the pictures.
    int first = page.width(), last = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (ink(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_LT(first, last) << "no heading beside the pictures";
    const auto [leftStart, leftEnd] = pictures[0];
    const auto [rightStart, rightEnd] = pictures[1];
    EXPECT_LT(leftEnd, first);
    EXPECT_LT(first - leftEnd, 20) << "the left picture stands apart from the heading";
    EXPECT_GT(rightStart, last);
    EXPECT_LT(rightStart - last, 20) << "the right picture stands apart from the heading";
    EXPECT_NEAR(leftEnd - leftStart, rightEnd - rightStart, 2);
}

TEST(PrintHeading, ClipArtBesideTheDecodedHeading) {
    QTemporaryDir dir;
    const fs::path folder(dir.path().toStdString());
    // The page names its picture in Windows-1252; the file has a UTF-8 name.
    QImage owl(32, 32, QImage::Format_RGB32);
    owl.fill(Qt::darkGreen);
    ASSERT_TRUE(owl.save(dir.path() + QStringLiteral("/chouette-\u00e9t\u00e9.png")));
    auto state = StudyGuide();
    state->ClipArtTag = ClipArtTagFor("chouette-\xe9t\xe9.png");
    HandOverLists lists;
    lists.WBank1 = {"na\xefve"};
    lists.WBank2 = {"innocent"};
    const fs::path pdf = folder / "guide.pdf";
    ASSERT_TRUE(WriteActivityPdf(*state, lists, {}, folder, pdf).ok());

    const QStringList images =
        Tool(QStringLiteral("pdfimages"), {"-list", QString::fromStdString(pdf.string())})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2 + 2) << images.join(QLatin1Char('\n')).toStdString();
    const QString text =
        Tool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Caf\u00e9s & the \u00e9t\u00e9")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("na\u00efve")));
    ExpectClipArtBesideTheHeading(pdf, dir.path());

    // Without the picture the page is printed all the same, without it.
    state->ClipArtTag = ClipArtTagFor("missing.png");
    ASSERT_TRUE(WriteActivityPdf(*state, lists, {}, folder, pdf).ok());
    EXPECT_EQ(Tool(QStringLiteral("pdfimages"), {"-list", QString::fromStdString(pdf.string())})
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                  .size(),
              2);
}

TEST(PrintHeading, AFileThatCannotBeWrittenIsNamed) {
    QTemporaryDir dir;
    const fs::path pdf = fs::path(dir.path().toStdString()) / "no such folder" / "guide.pdf";
    const Status written = WriteActivityPdf(*StudyGuide(), {}, {}, {}, pdf);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find(pdf.string()), std::string::npos) << written.message();
    EXPECT_FALSE(fs::exists(pdf.parent_path()));
}

} // namespace
} // namespace lq
