// Lists exported as Moodle XML quiz questions through the command line, then
// checked by xmllint and read back with Qt's XML reader.
#include "ProgramCopy.h"

#include <QFile>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace lq::test;

// One quiz question as read back. A short answer has a single entry in answers, and a multiple
// choice has four.
struct Question {
    std::string type, name, text;
    std::vector<std::pair<std::string, bool>> answers; // text, right
};

// The category is kept apart from the questions, so the size of questions can be compared directly
// with the number exported. An empty error means the file opened and parsed to its end.
struct QuizXml {
    std::string category;
    std::vector<Question> questions;
    std::string error;
};

std::string Utf8(const QStringView text) {
    return text.toString().toStdString();
}

// The question elements as the platform's reader sees them.
QuizXml ReadQuiz(const fs::path& file) {
    QFile in(Path(file));
    if (!in.open(QIODevice::ReadOnly))
        return {{}, {}, "cannot open"};
    QXmlStreamReader xml(&in);
    QuizXml quiz;
    // Points at the newest element of quiz.questions. A later emplace_back may move the vector's
    // storage, but q is set again from that same call, so the old address is not used afterwards.
    Question* q = nullptr;
    // The names of the elements now open, outermost first. Each start element adds one and each
    // end must take one off, or the parent looked up below would be wrong.
    QStringList path;
    // Carries the fraction of an answer element down to the text element inside it, which arrives
    // as a later token.
    bool right = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << xml.name().toString();
            if (path == QStringList{"quiz", "question"}) {
                const std::string type = Utf8(xml.attributes().value("type"));
                // Moodle XML also writes the category as a question element. It gets no Question
                // of its own; its text is caught below by its parent's name.
                if (type != "category")
                    q = &quiz.questions.emplace_back(Question{type, {}, {}, {}});
            } else if (path.endsWith("answer")) {
                right = xml.attributes().value("fraction") == QLatin1String("100");
            } else if (xml.name() == QLatin1String("text")) {
                // readElementText reads on past the closing tag of text, so the EndElement branch
                // never sees that tag. The name is therefore taken off the path here, which leaves
                // the parent last: quiz, question, answer, text becomes quiz, question, answer.
                const std::string text = Utf8(xml.readElementText());
                path.removeLast();
                const QString owner = path.last();
                if (owner == "category")
                    quiz.category = text;
                else if (owner == "name")
                    q->name = text;
                else if (owner == "questiontext")
                    q->text = text;
                else if (owner == "answer")
                    q->answers.emplace_back(text, right);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    // atEnd is also true after a parse error, so the loop ends the same way for a broken file as
    // for a whole one. Only this check tells them apart.
    if (xml.hasError())
        quiz.error = xml.errorString().toStdString();
    return quiz;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, so
// the calling test still goes on to read the file.
void ExpectWellFormed(const fs::path& file) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    QProcess lint;
    // With --noout xmllint prints nothing but its complaints, and its exit code is 0 only when the
    // file parses.
    lint.start(xmllint, {"--noout", Path(file)});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// GIFT's and XML's special characters, markup, a CDATA end, accents (as
// Windows-1252 bytes and as typed character references) and spaces at the
// ends. Expected: the texts the platform should store.
const std::vector<std::pair<std::string, std::string>> kFixture = {
    {"caf&eacute;", "coffee: a hot drink {espresso}"},
    {"M\xfcller & S\xf6hne", "<b>a firm</b> ]]> end"},
    {"  ~tilde=equals#  ", "back\\slash &amp; \"quotes\" 'too'"},
    {"na\xefve / \x80uro", "a&lt;b &#8211; c"},
    {"%50% off", "[half] price &nosuch;"},
};
// Matched with kFixture by position, so the two must keep the same order and length. Known
// references are decoded, &nosuch; stays as typed, and the spaces at the ends are gone.
const std::vector<std::pair<std::string, std::string>> kExpected = {
    {"caf\xc3\xa9", "coffee: a hot drink {espresso}"},
    {"M\xc3\xbcller & S\xc3\xb6hne", "<b>a firm</b> ]]> end"},
    {"~tilde=equals#", "back\\slash & \"quotes\" 'too'"},
    {"na\xc3\xafve / \xe2\x82\xac"
     "uro",
     "a<b \xe2\x80\x93 c"},
    {"%50% off", "[half] price &nosuch;"},
};

// The bytes of a list file with one list: its name, then word and meaning on alternate lines, each
// ended by CR LF. The text goes in as it is, so accents must already be Windows-1252 bytes.
std::string ListFile(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string bytes = name + "\r\n";
    for (const auto& [word, meaning] : pairs)
        bytes += word + "\r\n" + meaning + "\r\n";
    return bytes;
}

TEST(QuizExport, MoodleXmlReadsBackWithEveryAnswerAndSpecialCharacter) {
    const std::string name = "Caf\xe9 & <Co> / ]]>";
    ProgramCopy program(ListFile(name, kFixture));
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "quiz.xml";
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "meaning asks for the word");
        // The e acute is byte E9 in Latin-1 as in Windows-1252, so fromLatin1 gives the program
        // the same name that the list file holds.
        QStringList arguments = {"--export", QString::fromLatin1(name.c_str()), "--format",
                                 "moodle", Path(file)};
        if (reverse)
            arguments << "--reverse";
        const auto run = program.Start(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Reversed, only the meanings of at most three words are asked for
        // to the letter: the last two.
        const std::size_t shortAnswers = reverse ? 2 : kExpected.size();
        // The count covers both kinds of question: 5 + 5 = 10 as the list stands, 2 + 5 = 7
        // reversed.
        EXPECT_EQ(run.out, "Exported \"Caf\xc3\xa9 & <Co> / ]]>\": " +
                               std::to_string(shortAnswers + kExpected.size()) +
                               " questions to \"" + file.string() + "\".\n");
        EXPECT_EQ(run.err, reverse ? "3 short-answer questions were left out: a meaning of more "
                                     "than 3 words is too long to be typed back exactly. Each "
                                     "pair still has its multiple-choice question.\n"
                                   : "");
        ExpectWellFormed(file);
        const QuizXml quiz = ReadQuiz(file);
        ASSERT_EQ(quiz.error, "");
        // Moodle parts a category path at each single slash, so a slash within a name is written
        // twice. The question names below keep the single one.
        EXPECT_EQ(quiz.category, "Caf\xc3\xa9 & <Co> // ]]>");
        ASSERT_EQ(quiz.questions.size(), shortAnswers + kExpected.size());
        // Every text that is the answer of some pair in this direction. A wrong choice has to come
        // from this set.
        std::set<std::string> answers;
        for (const auto& [word, meaning] : kExpected)
            answers.insert(reverse ? meaning : word);
        for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
            const Question& q = quiz.questions[i];
            // Short answers come first, then one multiple choice for each pair. Reversed, the two
            // short answers belong to the last pairs, so i = 0 and 1 give k = 3 and 4, and i = 2
            // to 6 give k = 0 to 4.
            const std::size_t k = i < shortAnswers ? i + kExpected.size() - shortAnswers
                                                   : i - shortAnswers;
            const auto& [word, meaning] = kExpected[k];
            const std::string& prompt = reverse ? word : meaning;
            const std::string& answer = reverse ? meaning : word;
            EXPECT_EQ(q.text, prompt);
            if (i < shortAnswers) {
                EXPECT_EQ(q.type, "shortanswer");
                EXPECT_EQ(q.name,
                          "Caf\xc3\xa9 & <Co> / ]]> " + std::to_string(k + 1) + " short answer");
                EXPECT_EQ(q.answers, (std::vector<std::pair<std::string, bool>>{{answer, true}}));
                continue;
            }
            EXPECT_EQ(q.type, "multichoice");
            ASSERT_EQ(q.answers.size(), 4u);
            std::set<std::string> wrong;
            for (const auto& [text, right] : q.answers) {
                if (right) {
                    EXPECT_EQ(text, answer);
                    continue;
                }
                EXPECT_NE(text, answer);
                EXPECT_TRUE(answers.count(text)) << text;
                wrong.insert(text);
            }
            // The set drops repeats, so a size of 3 means three different wrong choices.
            EXPECT_EQ(wrong.size(), 3u);
        }
    }
    // The file keeps "]]>" whole only by splitting its CDATA section.
    EXPECT_NE(ReadBytes(file).find("]]]]><![CDATA[>"), std::string::npos);
}

TEST(QuizExport, TooFewWordsGiveShortAnswersOnlyAndSaySo) {
    // Five pairs but only four different words, as "four" stands twice. Each pair still gets its
    // short answer, hence five questions.
    ProgramCopy program(ListFile(
        "Few", {{"one", "1"}, {"two", "2"}, {"three", "3"}, {"four", "4"}, {"four", "4 again"}}));
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "few.xml";
    const auto run = program.Start({"--export", "Few", "--format", "moodle", Path(file)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "The list \"Few\" has fewer than five different words: a multiple-choice "
                       "question needs its answer and three other choices, so only short-answer "
                       "questions were written.\n");
    const QuizXml quiz = ReadQuiz(file);
    ASSERT_EQ(quiz.questions.size(), 5u);
    for (const Question& q : quiz.questions)
        EXPECT_EQ(q.type, "shortanswer");

    // Reversed, "four" asks for "4" and for "4 again": neither is a wrong
    // choice for it, which leaves three.
    const auto reversed = program.Start({"--export", "Few", "--format", "moodle", Path(file),
                                         "--reverse", "--seed", "3"});
    ASSERT_EQ(reversed.exitCode, 0) << reversed.err;
    EXPECT_EQ(reversed.err,
              "In the list \"Few\" not every question has three wrong choices once meanings "
              "that read the same as its answer or answer the same question are set aside, so "
              "only short-answer questions were written.\n");
    EXPECT_EQ(ReadQuiz(file).questions.size(), 5u);

    // Five different meanings, each the answer of its own question, are
    // enough the other way round; a seed repeats the draw.
    ProgramCopy five(ListFile(
        "Few", {{"one", "1"}, {"two", "2"}, {"three", "3"}, {"four", "4"}, {"fore", "4 again"}}));
    const fs::path again = fs::path(elsewhere.path().toStdString()) / "again.xml";
    for (const fs::path& target : {file, again}) {
        const auto run = five.Start(
            {"--export", "Few", "--format", "moodle", Path(target), "--reverse", "--seed", "3"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    // Five short answers and five multiple choices. The longest meaning, "4 again", has two words,
    // so the three-word limit leaves none out.
    EXPECT_EQ(ReadQuiz(file).questions.size(), 10u);
    // The files are compared byte for byte, so an export may hold nothing that changes from run to
    // run, such as a time or its own path.
    EXPECT_EQ(ReadBytes(file), ReadBytes(again));
    // Another seed draws the choices otherwise.
    const auto other = five.Start(
        {"--export", "Few", "--format", "moodle", Path(again), "--reverse", "--seed", "4"});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(ReadQuiz(again).questions.size(), 10u);
    // Written with EXPECT_TRUE because EXPECT_NE would print both files whole on failure. At this
    // point file still holds the draw of seed 3, and again that of seed 4.
    EXPECT_TRUE(ReadBytes(file) != ReadBytes(again)) << "the seed was not used";
}

TEST(QuizExport, QuizOptionsOnlyWithQuizFormatsAndTheSameTargetChecks) {
    ProgramCopy program(ListFile("Few", {{"one", "1"}}));
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "out.txt";
    auto run = program.Start({"--export", "Few", "--format", "tsv", Path(file), "--reverse"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "--reverse goes with --format gift or --format moodle.\n");
    run = program.Start({"--export", "Few", "--format", "gift", Path(program / "out.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("own folders"), std::string::npos) << run.err;
    // The link lies beside the program's folder, not in it, so the refusal expected is the one for
    // links. Its target does not exist yet, and a link to nothing must be refused too.
    fs::create_symlink(file, program.Folder().parent_path() / "link.txt");
    run = program.Start(
        {"--export", "Few", "--format", "gift", Path(program.Folder().parent_path() / "link.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is a link"), std::string::npos) << run.err;
    // The link is outside both temporary folders, so neither of them deletes it when the test
    // ends.
    fs::remove(program.Folder().parent_path() / "link.txt");
    // Both the tsv run and the run through the link would have written here, so a missing file
    // shows that they were refused before any output.
    EXPECT_FALSE(fs::exists(file));
}

// The Moodle XML of every list of the starter set passes the XML checks; its
// GIFT is read back by the GIFT parser of tests/moodle.
TEST(QuizExport, EveryStarterListReadsBack) {
    ProgramCopy program(ReadBytes(fs::path(LEXIQUILL_RESOURCES) / "TheLists.dat"));
    const auto listed = program.Start({"--list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    QTemporaryDir elsewhere;
    const fs::path file = fs::path(elsewhere.path().toStdString()) / "quiz.xml";
    int lists = 0;
    for (const QString& line : QString::fromStdString(listed.out).split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.section('\t', 0, 0);
        // The count is what stands between the first tab and the next space. toUInt gives 0 for
        // text that is no number, and the comparison with the questions read then fails for any
        // list that has some.
        const std::size_t words = line.section('\t', 1).section(' ', 0, 0).toUInt();
        SCOPED_TRACE(name.toStdString());
        const auto run = program.Start({"--export", name, "--format", "moodle", Path(file)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ExpectWellFormed(file);
        const QuizXml quiz = ReadQuiz(file);
        EXPECT_EQ(quiz.error, "");
        // Holds for names without a slash, since a slash would come back doubled.
        EXPECT_EQ(quiz.category, name.toStdString());
        // One short answer and one multiple choice for each pair, so each starter list needs
        // enough different words to fill the wrong choices.
        EXPECT_EQ(quiz.questions.size(), 2 * words);
        ++lists;
    }
    // Without this the test would pass unchecked if --list printed nothing.
    EXPECT_GT(lists, 0);
}

} // namespace
