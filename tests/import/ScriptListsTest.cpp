// Lists in other alphabets through the command line, as a teacher runs it:
// imported from UTF-8 text into the Windows-1252 list file, exported back
// as the same text, and made into quizzes whose PDF holds every word.
#include "ProgramCopy.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lq::test;

struct Pair {
    std::string word, meaning; // UTF-8
};

std::vector<Pair> ReadScriptList(const std::string& name) {
    std::vector<Pair> pairs;
    const QString text = QString::fromStdString(
        ReadBytes(fs::path(LEXIQUILL_TEST_DATA) / "scripts" / (name + ".tsv")));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        EXPECT_EQ(fields.size(), 2) << line.toStdString();
        if (fields.size() == 2)
            pairs.push_back({fields[0].toStdString(), fields[1].toStdString()});
    }
    EXPECT_EQ(pairs.size(), 20u) << name;
    return pairs;
}

// How the list file keeps a text of these lists, worked out on its own: the
// one accented Latin letter they hold (é) as its byte, every other letter
// beyond ASCII as a decimal reference.
std::string StoredForm(const std::string& utf8) {
    std::string out;
    for (const char32_t c : QString::fromStdString(utf8).toUcs4()) {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c == 0xE9)
            out.push_back('\xE9');
        else
            out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
    }
    return out;
}

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

const char* const kScripts[] = {"russian", "greek", "arabic", "hebrew", "hindi", "kana"};

class ScriptList : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptList, ImportsTsvAndCsvAsReferencesAndExportsTheSameText) {
    const std::string name = GetParam();
    const std::vector<Pair> pairs = ReadScriptList(name);
    std::string lists = "Words\r\n";
    for (const Pair& p : pairs)
        lists += StoredForm(p.word) + "\r\n" + StoredForm(p.meaning) + "\r\n";
    for (const std::string format : {"tsv", "csv"}) {
        SCOPED_TRACE(format);
        // The text as the export writes it, so that it must come back byte for byte.
        std::string text = format == "csv" ? "\xEF\xBB\xBF" : "";
        for (const Pair& p : pairs)
            text += p.word + (format == "csv" ? "," : "\t") + p.meaning + "\r\n";
        ProgramCopy program("No Lists\r\n");
        WriteBytes(program / ("in." + format), text);
        const auto imported =
            program.Start({"--import", Path(program / ("in." + format)), "--name", "Words"});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        EXPECT_EQ(imported.out, "Imported \"Words\": 20 pairs.\n");
        EXPECT_EQ(ReadBytes(program.ListFile()), lists);

        QTemporaryDir elsewhere;
        const fs::path out = fs::path(elsewhere.path().toStdString()) / ("out." + format);
        const auto exported = program.Start(
            {"--export", "Words", "--format", QString::fromStdString(format), Path(out)});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_EQ(ReadBytes(out), text);
    }
}

// The quizzes that show words as text: the PDF holds every word, in fonts
// it embeds, and the pages written beside it carry them for the browser.
TEST_P(ScriptList, QuizzesPrintEveryWordInEmbeddedFonts) {
    const std::string name = GetParam();
    const std::vector<Pair> pairs = ReadScriptList(name);
    std::string lists = "Words\r\n";
    for (const Pair& p : pairs)
        lists += StoredForm(p.word) + "\r\n" + StoredForm(p.meaning) + "\r\n";
    ProgramCopy program(lists);
    for (const char* activity : {"studyguide", "fillin", "multiplechoice"}) {
        SCOPED_TRACE(activity);
        QTemporaryDir out;
        const QString pdf = out.path() + QStringLiteral("/sheet.pdf");
        const auto made =
            program.Start({"--make", "Words", "--activity", activity, "--seed", "4", "--save",
                           out.path() + QStringLiteral("/pages"), "--pdf", pdf});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        EXPECT_EQ(made.err.find("no font"), std::string::npos) << made.err;

        const QStringList fonts =
            RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(fonts.size(), 2);
        for (const QString& row : fonts.mid(2))
            EXPECT_TRUE(row.contains(QRegularExpression(
                QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
                << row.toStdString();
        // Right-to-left words read back in their own order, whatever the line.
        // Devanagari's joined letters and vowel signs are glyphs of their own
        // that the PDF maps to no character, so pdftotext cannot give those
        // words back: their font is checked instead.
        // pdftotext may part a right-to-left word's letters by spaces, and
        // gives joined Arabic letters as their presentation forms.
        static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
        const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, "-"})
                                 .remove(kSpaces)
                                 .normalized(QString::NormalizationForm_KC);
        EXPECT_FALSE(text.contains(QStringLiteral("&#")));
        if (name == "hindi")
            EXPECT_TRUE(fonts.join(QLatin1Char('\n')).contains(QStringLiteral("NotoSansDevanagari")));
        else
            for (const Pair& p : pairs)
                EXPECT_TRUE(text.contains(QString::fromStdString(p.word).remove(kSpaces))) << p.word;

        // The pages keep the list file's references for the browser to show.
        QString pages;
        QDirIterator it(out.path() + QStringLiteral("/pages"), {QStringLiteral("*.htm")});
        while (it.hasNext())
            pages += QString::fromStdString(ReadBytes(it.next().toStdString()));
        for (const Pair& p : pairs)
            EXPECT_TRUE(pages.contains(QString::fromStdString(StoredForm(p.word)))) << p.word;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ScriptList, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param); });

// The puzzles need each letter in one square of the code page: a Russian
// list gives them no word, and the run says why instead of making one.
TEST(ScriptListPuzzles, LeaveTheWordsOutAndSaySo) {
    std::string lists = "Words\r\n";
    for (const Pair& p : ReadScriptList("russian"))
        lists += StoredForm(p.word) + "\r\n" + StoredForm(p.meaning) + "\r\n";
    ProgramCopy program(lists);
    for (const char* activity : {"wordsearch", "crossword", "scramble"}) {
        SCOPED_TRACE(activity);
        QTemporaryDir out;
        const auto made = program.Start({"--make", "Words", "--activity", activity, "--save",
                                         out.path() + QStringLiteral("/pages")});
        EXPECT_NE(made.exitCode, 0);
        EXPECT_NE(made.err.find("There were not enough usable words on this list for this activity"),
                  std::string::npos)
            << made.err;
        EXPECT_FALSE(fs::exists(fs::path(out.path().toStdString()) / "pages"));
    }
}

// Without a font for some letters the PDF is still written, and the run
// names the writing system that went without one.
TEST(ScriptListPdf, NamesTheScriptNoFontHolds) {
    std::string lists = "Words\r\n";
    for (const Pair& p : ReadScriptList("hindi"))
        lists += StoredForm(p.word) + "\r\n" + StoredForm(p.meaning) + "\r\n";
    ProgramCopy program(lists);
    // A font set of DejaVu alone, which has no Devanagari.
    WriteBytes(program / "fonts.conf",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
               "<cachedir>" +
                   (program.Folder() / "cache").string() + "</cachedir></fontconfig>\n");
    const QByteArray before = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", (program.Folder() / "fonts.conf").string().c_str());
    QTemporaryDir out;
    const fs::path pdf = fs::path(out.path().toStdString()) / "guide.pdf";
    const auto made =
        program.Start({"--make", "Words", "--activity", "studyguide", "--pdf", Path(pdf)});
    if (before.isNull())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", before);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_NE(made.err.find("The PDF found no font on this computer for Devanagari:"),
              std::string::npos)
        << made.err;
    EXPECT_NE(made.err.find("fonts-noto-core"), std::string::npos) << made.err;
}

} // namespace
