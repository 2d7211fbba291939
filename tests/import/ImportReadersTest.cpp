// The import readers over one small fixture file per format and variant.
#include "lists/import/ListImport.h"
#include "text/Cp1252Text.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lq {
namespace {

struct ReaderCase {
    const char* name;
    const char* file;
    ImportChoices choices;
    const char* encoding; // "" when the file is refused
    const char* format;
    const char* separator; // used; "" for KVTML
    // "word|meaning" in UTF-8, each marked "!" at the front when it cannot
    // be stored.
    std::vector<std::string> pairs;
    std::vector<std::string> skipped; // "line:reason"
    const char* refusal = "";         // part of the refusal of a refused file
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

ImportChoices With(std::string separator, std::string pairSeparator = "", bool swap = false,
                   bool skipHeader = false) {
    return {std::move(separator), std::move(pairSeparator), swap, skipHeader};
}

class ImportReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ImportReaders, ReadPairsAsStored) {
    const ReaderCase& c = GetParam();
    const auto file = ReadImportFile(QStringLiteral(LEXIQUILL_TEST_DATA "/import/") + c.file);
    if (*c.refusal) {
        ASSERT_FALSE(file.ok());
        EXPECT_NE(file.message().find(c.refusal), std::string::npos) << file.message();
        EXPECT_NE(file.message().find("Nothing was imported."), std::string::npos);
        return;
    }
    ASSERT_TRUE(file.ok()) << file.message();
    EXPECT_EQ(file->encoding.toStdString(), c.encoding);
    const ImportPreview preview = ReadPairs(*file, c.choices);
    EXPECT_EQ(preview.error.toStdString(), "");
    EXPECT_EQ(preview.format.toStdString(), c.format);
    EXPECT_EQ(preview.separator, c.separator);

    std::vector<std::string> pairs;
    for (const ImportedPair& p : preview.pairs) {
        pairs.push_back((p.problem.isEmpty() ? "" : "!") + p.word.toStdString() + "|" +
                        p.meaning.toStdString());
        if (p.problem.isEmpty()) // what is stored is the Windows-1252 of what is shown
            EXPECT_EQ(p.wordBytes + "|" + p.meaningBytes,
                      ToCp1252Lossy(p.word) + "|" + ToCp1252Lossy(p.meaning))
                << "pair at line " << p.line;
    }
    EXPECT_EQ(pairs, c.pairs);
    std::vector<std::string> skipped;
    for (const ImportSkip& s : preview.skipped)
        skipped.push_back(std::to_string(s.line) + ":" + s.reason.toStdString());
    EXPECT_EQ(skipped, c.skipped);
}

const ReaderCase kCases[] = {
    {"Tab", "tab.txt", {}, "UTF-8", "text", "\t", {"Hund|dog", "Katze|cat"}, {}},
    {"TabSwapped",
     "tab.txt",
     With("", "", true),
     "UTF-8",
     "text",
     "\t",
     {"dog|Hund", "cat|Katze"},
     {}},
    {"Comma", "comma.csv", {}, "UTF-8", "CSV", ",", {"Hund|dog", "Katze|cat"}, {}},
    {"Semicolon", "semicolon.csv", {}, "UTF-8", "CSV", ";", {"Hund|dog", "Katze|cat"}, {}},
    // The comma of a meaning does not outvote the separator of every line.
    {"CustomDash", "dash.txt", {}, "UTF-8", "text", " - ", {"Hund|dog", "Katze|cat, pet"}, {}},
    {"CustomChosen",
     "dash.txt",
     With("-"),
     "UTF-8",
     "text",
     "-",
     {"Hund | dog", "Katze | cat, pet"},
     {}},
    // A separator followed by nothing gives an empty meaning: no pair.
    {"PairSeparator",
     "pairs.txt",
     With("", ";"),
     "UTF-8",
     "text",
     "\t",
     {"Hund|dog", "Katze|cat"},
     {"1:empty meaning"}},
    {"QuotedCsv",
     "quoted.csv",
     {},
     "UTF-8",
     "CSV",
     ",",
     {"Hund, der|dog", "sagt \"hallo\"|says \"hello\"", "zwei Zeilen|two lines"},
     {}},
    {"HeaderKept",
     "header.csv",
     {},
     "UTF-8",
     "CSV",
     ",",
     {"Word|Meaning", "Hund|dog", "Maus|mouse"},
     {"3:empty line", "4:no meaning", "5:columns after the second left out"}},
    {"HeaderSkipped",
     "header.csv",
     With("", "", false, true),
     "UTF-8",
     "CSV",
     ",",
     {"Hund|dog", "Maus|mouse"},
     {"1:header row", "3:empty line", "4:no meaning", "5:columns after the second left out"}},
    {"AnkiDirectivesAndHtml",
     "anki.txt",
     {},
     "UTF-8",
     "Anki notes",
     "\t",
     {"Hund der|\"dog\" & hound", "Katze|cat"},
     {"1:Anki header line", "2:Anki header line", "3:Anki header line"}},
    {"Kvtml",
     "vocab.kvtml",
     {},
     "UTF-8",
     "KVTML",
     "",
     {"Hund| dog ", "Katze|cat"},
     {"11:no meaning"}},
    {"KvtmlSwapped",
     "vocab.kvtml",
     With("", "", true),
     "UTF-8",
     "KVTML",
     "",
     {" dog |Hund", "cat|Katze"},
     {"11:no meaning"}},
    {"Utf8", "utf8.txt", {}, "UTF-8", "text", "\t", {"Café|coffee"}, {}},
    {"Utf8Bom",
     "utf8-bom.txt",
     {},
     "UTF-8 with byte-order mark",
     "text",
     "\t",
     {"Café|coffee"},
     {}},
    {"Utf16", "utf16.txt", {}, "UTF-16", "text", "\t", {"Café|coffee"}, {}},
    {"Windows1252", "cp1252.txt", {}, "Windows-1252", "text", "\t", {"Café|coffee €"}, {}},
    {"Unstorable", "unstorable.txt", {}, "UTF-8", "text", "\t", {"!Smile \u0098|happy", "Hund|dog"}, {}},
    {"Empty", "empty.txt", {}, "UTF-8", "text", "\t", {}, {}},
    // A pair without its word or its meaning is no pair, in every format.
    {"EmptyFieldsText",
     "empty-fields.txt",
     {},
     "UTF-8",
     "text",
     "\t",
     {"Hund|dog", "Katze|cat"},
     {"2:empty word", "3:empty meaning"}},
    {"EmptyFieldsCsv",
     "empty-fields.csv",
     {},
     "UTF-8",
     "CSV",
     ",",
     {"Hund|dog", "Katze|cat"},
     {"2:empty word", "3:empty meaning", "4:empty word"}},
    {"EmptyFieldsKvtml",
     "empty-fields.kvtml",
     {},
     "UTF-8",
     "KVTML",
     "",
     {"Hund|dog"},
     {"8:empty word", "12:empty meaning"}},
    {"EmptyFieldsSwapped",
     "empty-fields.txt",
     With("", "", true),
     "UTF-8",
     "text",
     "\t",
     {"dog|Hund", "cat|Katze"},
     {"2:empty meaning", "3:empty word"}},
    {"Binary", "binary.bin", {}, "", "", "", {}, {}, "is not a text file."},
    {"Missing", "missing.txt", {}, "", "", "", {}, {}, "was not found."},
};

INSTANTIATE_TEST_SUITE_P(Files, ImportReaders, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportReaders, UnstorablePairNamesTheCharacter) {
    auto file = ReadImportFile(QStringLiteral(LEXIQUILL_TEST_DATA "/import/unstorable.txt"));
    ASSERT_TRUE(file.ok());
    const ImportPreview preview = ReadPairs(*file, {});
    ASSERT_EQ(preview.pairs.size(), 2u);
    EXPECT_EQ(preview.pairs[0].problem.toStdString(),
              "the character \"\u0098\" (U+0098) cannot be stored");
    EXPECT_EQ(preview.UnstorableCount(), 1);
    EXPECT_EQ(preview.StorablePairs(), (std::vector<WordPair>{{"Hund", "dog"}}));
}

TEST(ImportReaders, HtmlFieldsWithTagsLeftOpenReadAsText) {
    // A tag left open at the end of a field once crashed Qt's HTML parser
    // in a program without a GUI application (the command line).
    const auto file = DecodeImportBytes("#separator:tab\n#html:true\n"
                                        "<tt\tx<b\n"
                                        "<div>a</div><div>b &amp; c</div>\tA &lt; B<br/>C\n",
                                        QStringLiteral("open.txt"));
    ASSERT_TRUE(file.ok());
    const ImportPreview preview = ReadPairs(*file, {});
    EXPECT_EQ(preview.StorablePairs(),
              (std::vector<WordPair>{{"<tt", "x<b"}, {"a b & c", "A < B C"}}));
}

TEST(ImportReaders, RefusesLargeFilesAndForeignXml) {
    const QByteArray large(static_cast<qsizetype>(kImportMaxFileBytes) + 1, 'a');
    const auto tooLarge = DecodeImportBytes(large, QStringLiteral("big.txt"));
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_NE(tooLarge.message().find("larger than 20 MB"), std::string::npos);

    const auto xml = DecodeImportBytes("<?xml version=\"1.0\"?><html><p>hi</p></html>", "a.xml");
    ASSERT_FALSE(xml.ok());
    EXPECT_NE(xml.message().find("not a KVTML"), std::string::npos);

    // Broken KVTML: nothing is read from it.
    const auto broken = DecodeImportBytes(
        "<?xml version=\"1.0\"?><kvtml><entries><entry><translation><text>a</text>", "b.kvtml");
    ASSERT_TRUE(broken.ok());
    const ImportPreview preview = ReadPairs(*broken, {});
    EXPECT_TRUE(preview.pairs.empty());
    EXPECT_TRUE(preview.error.startsWith("The KVTML file could not be read"))
        << preview.error.toStdString();
}

TEST(ImportReaders, FieldsEmptyOnceDecodedAreSkippedWithTheirReason) {
    const auto file = DecodeImportBytes("#separator:tab\n#html:true\n"
                                        "<b></b>\tbold\nHund\t<i></i>\nKatze\tcat\n",
                                        QStringLiteral("anki.txt"));
    ASSERT_TRUE(file.ok());
    const ImportPreview preview = ReadPairs(*file, {});
    EXPECT_EQ(preview.StorablePairs(), (std::vector<WordPair>{{"Katze", "cat"}}));
    std::vector<std::string> skipped;
    for (const ImportSkip& s : preview.skipped)
        skipped.push_back(std::to_string(s.line) + ":" + s.reason.toStdString() + ":" +
                          s.text.toStdString());
    EXPECT_EQ(skipped, (std::vector<std::string>{"1:Anki header line:#separator:tab",
                                                 "2:Anki header line:#html:true",
                                                 "3:empty word:bold", "4:empty meaning:Hund"}));
}

TEST(ImportReaders, FieldsOfOnlySpacesAreSkippedAsEmpty) {
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"spaces.txt", "   \tdog\nHund\t  \nKatze\tcat\n"},
        {"spaces.csv", "\"  \",dog\nHund,   \nKatze,cat\n"},
    };
    for (const auto& c : cases) {
        const auto file = DecodeImportBytes(c.bytes, QString::fromLatin1(c.name));
        ASSERT_TRUE(file.ok()) << c.name;
        const ImportPreview preview = ReadPairs(*file, {});
        EXPECT_EQ(preview.StorablePairs(), (std::vector<WordPair>{{"Katze", "cat"}})) << c.name;
        std::vector<std::string> skipped;
        for (const ImportSkip& s : preview.skipped)
            skipped.push_back(std::to_string(s.line) + ":" + s.reason.toStdString() + ":" +
                              s.text.toStdString());
        EXPECT_EQ(skipped, (std::vector<std::string>{"1:empty word:dog", "2:empty meaning:Hund"}))
            << c.name;
    }
}

TEST(ImportReaders, KvtmlDeclaringAnExternalEntityIsRefused) {
    auto file = ReadImportFile(QStringLiteral(LEXIQUILL_TEST_DATA "/import/xxe.kvtml"));
    ASSERT_TRUE(file.ok()) << file.message();
    ImportPreview preview = ReadPairs(*file, {});
    EXPECT_EQ(preview.error.toStdString(),
              "The KVTML file declares the external entity \"xxe\", which Lexiquill does not "
              "read.");
    EXPECT_TRUE(preview.pairs.empty());
    EXPECT_TRUE(preview.skipped.empty());

    const auto kvtml = [](const char* declaration) {
        return QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [") + declaration +
               "]>\n<kvtml><entries><entry><translation><text>&a;</text></translation>"
               "<translation><text>b</text></translation></entry></entries></kvtml>";
    };
    file = DecodeImportBytes(kvtml("<!ENTITY a PUBLIC \"-//x//y\" \"http://example.org/a\">"),
                             QStringLiteral("public.kvtml"));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(ReadPairs(*file, {}).error.contains("external entity \"a\""));
    file = DecodeImportBytes(kvtml("<!ENTITY % p SYSTEM \"http://example.org/p.dtd\"><!ENTITY a "
                                   "\"x\">"),
                             QStringLiteral("parameter.kvtml"));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(ReadPairs(*file, {}).error.contains("external entity \"p\""));
    // An entity declared with its text in the file is only text.
    file = DecodeImportBytes(kvtml("<!ENTITY a \"Hund\">"), QStringLiteral("inner.kvtml"));
    ASSERT_TRUE(file.ok());
    preview = ReadPairs(*file, {});
    EXPECT_EQ(preview.error, QString());
    EXPECT_EQ(preview.StorablePairs(), (std::vector<WordPair>{{"Hund", "b"}}));
}

TEST(ImportReaders, ReadingStopsOnceThePairsPassWhatAListCanHave) {
    for (const bool kvtml : {false, true}) {
        SCOPED_TRACE(kvtml ? "KVTML" : "CSV");
        const auto file = [&](std::size_t pairs) {
            QByteArray bytes = kvtml ? "<?xml version=\"1.0\"?>\n<kvtml><entries>\n" : "";
            for (std::size_t i = 0; i < pairs; ++i) {
                const QByteArray n = QByteArray::number(static_cast<qulonglong>(i));
                bytes += kvtml ? "<entry><translation><text>w" + n +
                                     "</text></translation><translation><text>m" + n +
                                     "</text></translation></entry>\n"
                               : "w" + n + ",m" + n + "\n";
            }
            if (kvtml)
                bytes += "</entries></kvtml>\n";
            auto decoded = DecodeImportBytes(bytes, QStringLiteral("many"));
            EXPECT_TRUE(decoded.ok());
            return *decoded;
        };
        ImportPreview preview = ReadPairs(file(kImportMaxPairs), {});
        EXPECT_EQ(preview.error, QString());
        EXPECT_EQ(preview.pairs.size(), kImportMaxPairs);
        preview = ReadPairs(file(kImportMaxPairs + 1), {});
        EXPECT_EQ(preview.error.toStdString(),
                  "The file holds more than 16383 pairs, more than one list can have: the list "
                  "file holds at most 32767 lines.");
        EXPECT_TRUE(preview.pairs.empty());
        EXPECT_EQ(kImportMaxPairs * 2 + 1, kListFileMaxLines);
    }
}

TEST(ImportReaders, SkippedLinesPastTheFirstThousandAreCounted) {
    QByteArray bytes;
    for (int i = 0; i < 2500; ++i)
        bytes += "lonely\n";
    bytes += "Hund\tdog\n";
    const auto file = DecodeImportBytes(bytes, QStringLiteral("lonely.txt"));
    ASSERT_TRUE(file.ok());
    const ImportPreview preview = ReadPairs(*file, {});
    EXPECT_EQ(preview.StorablePairs(), (std::vector<WordPair>{{"Hund", "dog"}}));
    ASSERT_EQ(preview.skipped.size(), 1000u);
    EXPECT_EQ(preview.skipped.back().line, 1000);
    EXPECT_EQ(preview.moreSkipped, 1500u);
}

TEST(ImportReaders, NewListNames) {
    const std::vector<std::string> taken = {"Tiere", "Tiere (2)"};
    std::string bytes;
    EXPECT_EQ(NewListNameProblem("Vögel", taken, bytes), QString());
    EXPECT_EQ(bytes, "V\xf6gel");
    EXPECT_TRUE(NewListNameProblem("Tiere", taken, bytes).contains("\"Tiere (3)\""));
    EXPECT_TRUE(NewListNameProblem("<New List>", taken, bytes).contains("marks the start"));
    EXPECT_TRUE(NewListNameProblem("No Lists", taken, bytes).contains("without lists"));
    // As a word, only the separator is reserved.
    EXPECT_TRUE(UnstorableProblem("<New List>", bytes).contains("reserved"));
    EXPECT_EQ(UnstorableProblem("No Lists", bytes), QString());
    EXPECT_EQ(UnstorableProblem("a\u2028b", bytes), "a line break cannot be stored");
    EXPECT_TRUE(NewListNameProblem("Smile ☺", taken, bytes).contains("U+263A"));
    EXPECT_FALSE(NewListNameProblem("", taken, bytes).isEmpty());
    EXPECT_EQ(ListNameFromFile("/somewhere/Tiere.Liste.csv"), "Tiere.Liste");
}

TEST(ImportExport, WordsThatLookLikeMarkupOrDirectivesReadBack) {
    const std::vector<WordPair> pairs = {
        {"#html:true", "a"}, {" <?xml v", "#html:true"}, {"<kvtml", "a"}};
    for (ExportFormat format : {ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Kvtml}) {
        const auto bytes = ExportBytes(format, "L", pairs);
        ASSERT_TRUE(bytes.ok());
        const auto file = DecodeImportBytes(*bytes, "again");
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file->kvtml, format == ExportFormat::Kvtml);
        EXPECT_EQ(ReadPairs(*file, {}).StorablePairs(), pairs) << bytes->toStdString();
    }
}

TEST(ImportExport, ExportRefusesWhatWouldNotReadBack) {
    const auto tab = ExportBytes(ExportFormat::Tsv, "L", {{"a\tb", "c"}});
    ASSERT_FALSE(tab.ok());
    EXPECT_NE(tab.message().find("holds a tab"), std::string::npos) << tab.message();
    EXPECT_TRUE(ExportBytes(ExportFormat::Csv, "L", {{"a\tb", "c"}}).ok());
    EXPECT_FALSE(ExportBytes(ExportFormat::Csv, "L", {{"a\nb", "c"}}).ok());
    EXPECT_FALSE(ExportBytes(ExportFormat::Kvtml, "L", {{"a\x01", "c"}}).ok());

    const auto csv = ExportBytes(ExportFormat::Csv, "L", {{"Caf\xe9", "a, \"b\"; c"}});
    ASSERT_TRUE(csv.ok());
    EXPECT_EQ(csv->toStdString(), "\xEF\xBB\xBF"
                                  "Caf\xC3\xA9,\"a, \"\"b\"\"; c\"\r\n");
}

} // namespace
} // namespace lq
