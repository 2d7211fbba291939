// The printed heading as the format dialogs left it: the clip-art picture on
// both sides, the teacher's character references decoded; and a PDF that
// cannot be written is reported by its name.
#include "format/FormatTags.h"
#include "print/PrintActivity.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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
