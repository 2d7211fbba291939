/*
 * Turns a word list into quiz questions and writes them as GIFT text or Moodle XML.
 * QuizExportBytes has MakeQuizQuestions decode and check the pairs, build short-answer questions
 * and, where the whole list allows it, multiple-choice ones drawn from a ChoicePool. The result
 * then goes to one of two writers, which share the escaping helpers for category paths and stars.
 * Question texts are held as UTF-8 strings from that step on. Anything left out is counted and
 * explained in a notice that travels with the questions to the finished file.
 */
#include "lists/import/QuizExport.h"

#include "pages/ChoicePool.h"
#include "pages/ReferenceText.h"
#include "text/CharacterReferences.h"
#include "text/Cp1252Text.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>
#include <set>

namespace lq {
namespace {

// A reversed short-answer question asks for the meaning to the letter, so
// only a meaning this short is asked that way.
constexpr int kMostWordsTypedBack = 3;

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Line feed (0x0A) and carriage return (0x0D) fall below 0x20 and so count as controls here, while
// a tab passes. MakeQuizQuestions relies on this to keep line breaks out of prompts and answers,
// since GIFT gives line ends a meaning and XML 1.0 cannot hold most of the other controls.
bool HasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
}

// The count is part of the returned text, so callers put only the rest of the sentence after it: 1
// gives "1 pair ...", while 0 and 2 take the plural wording.
QString Plural(std::size_t count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// ---- GIFT ----------------------------------------------------------------

// The characters GIFT gives a meaning, each behind a backslash.
std::string GiftText(const std::string& text) {
    // Going byte by byte is fine for UTF-8, because each byte of a multi-byte character is 0x80 or
    // above and cannot equal one of these ASCII characters. For example, "a=b" becomes "a\=b".
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':')
            out += '\\';
        out += c;
    }
    return out;
}

// A short answer's "*" matches any characters on the platform; behind a
// backslash it is the star itself.
std::string ShortAnswerStars(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '*')
            out += '\\';
        out += c;
    }
    return out;
}

// An answer that begins with "%" would be read as a weight, one that begins
// with "[" as a text format: a format of its own comes first then.
std::string GiftAnswer(const std::string& text, bool shortAnswer = false) {
    // The stars must be escaped after GiftText. The other way round, GiftText would double the
    // backslash set before the star: "a*b" has to end as "a\*b", not as "a\\*b", where the star
    // would be a wildcard again.
    std::string escaped = GiftText(text);
    if (shortAnswer)
        escaped = ShortAnswerStars(escaped);
    // The first character is taken from the unescaped text, after the test for an empty one. "%5"
    // becomes "[plain]%5", while "50%" stays as it is because only a leading sign is misread.
    return !text.empty() && (text[0] == '%' || text[0] == '[') ? "[plain]" + escaped : escaped;
}

// A category path splits at "/"; a doubled one stands for itself. The line
// is read as it stands, so nothing else is escaped.
std::string GiftCategory(const std::string& name) {
    // "verbs/past" becomes "verbs//past", one category with a slash in its name instead of "past"
    // inside "verbs". The Moodle XML writer uses this too, since its category element holds the
    // same kind of path.
    std::string out;
    for (const char c : name) {
        out += c;
        if (c == '/')
            out += '/';
    }
    return out;
}

// Writes the category line first, so that the questions after it land in that category. Prompts
// and answers must be free of line breaks, which MakeQuizQuestions has already made sure of.
QuizFile GiftFile(const QuizQuestions& quiz) {
    std::string out = "$CATEGORY: " + GiftCategory(quiz.category) + "\n";
    QuizFile file;
    std::size_t leftOut = 0;
    for (const QuizQuestion& q : quiz.questions) {
        // With "=" and "->" among the answers the question is read as a
        // matching one; a multiple-choice question is told by its "~" first.
        if (q.choices.empty() && q.answer.find("->") != std::string::npos) {
            // Only the short-answer form is dropped. If the same pair also has a multiple-choice
            // question, that one has choices, does not meet this condition and is still written.
            ++leftOut;
            continue;
        }
        // The leading line break follows the one that ended the previous question, which gives the
        // blank line GIFT needs between questions.
        out += "\n::" + GiftText(q.name) + "::[plain]" + GiftText(q.prompt);
        if (q.choices.empty()) {
            out += " {=" + GiftAnswer(q.answer, true) + "}\n";
        } else {
            // A right answer with "->" must not come first, where a reader
            // would take the question for a matching one; the platform
            // shuffles the choices anyway.
            std::vector<std::string> choices = q.choices;
            // Choices and place are local copies that must change together, because the place
            // decides which choice gets the "=". With "a->b" first and "c" second, the swap puts
            // "c" first and moves the place from 0 to 1. It needs at least two choices;
            // MakeQuizQuestions always supplies four.
            int place = q.place;
            if (place == 0 && q.answer.find("->") != std::string::npos) {
                std::swap(choices[0], choices[1]);
                place = 1;
            }
            out += " {\n";
            for (std::size_t i = 0; i < choices.size(); ++i)
                out += std::string("\t") + (static_cast<int>(i) == place ? "=" : "~") +
                       GiftAnswer(choices[i]) + "\n";
            out += "}\n";
        }
        // Reached only by questions really written, so the count given to the caller excludes
        // those left out above.
        ++file.questions;
    }
    file.bytes = QByteArray::fromStdString(out);
    // The notice about the list comes first and the one about the format is appended, with a space
    // between them only when there is something to separate.
    file.notice = quiz.notice;
    if (leftOut > 0)
        file.notice +=
            (file.notice.isEmpty() ? QString() : QStringLiteral(" ")) +
            QStringLiteral("%1 left out: GIFT reads an answer holding \"->\" as a "
                           "matching question.")
                .arg(Plural(leftOut, "short-answer question was", "short-answer questions were"));
    return file;
}

// ---- Moodle XML ------------------------------------------------------------

// Text with markup characters goes into a CDATA section (which the writer
// splits at any "]]>"), as the platform's own export does.
void WriteText(QXmlStreamWriter& xml, const std::string& text) {
    const QString s = QString::fromStdString(text);
    xml.writeStartElement(QStringLiteral("text"));
    if (s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('>')) ||
        s.contains(QLatin1Char('&')))
        xml.writeCDATA(s);
    else
        xml.writeCharacters(s);
    xml.writeEndElement();
}

// Moodle XML keeps a text in a "text" element nested in the named one. The format attribute has to
// be written right after the start element, before WriteText opens the inner one, or the writer
// could no longer attach it.
void WriteTextElement(QXmlStreamWriter& xml, const QString& element, const std::string& text,
                      bool plain = false) {
    xml.writeStartElement(element);
    if (plain)
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
    WriteText(xml, text);
    xml.writeEndElement();
}

// A right answer earns the full 100 percent and a wrong one 0. The feedback element is written
// with an empty text.
void WriteAnswer(QXmlStreamWriter& xml, const std::string& text, bool right) {
    xml.writeStartElement(QStringLiteral("answer"));
    xml.writeAttribute(QStringLiteral("fraction"),
                       right ? QStringLiteral("100") : QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("plain_text"));
    WriteText(xml, text);
    WriteTextElement(xml, QStringLiteral("feedback"), {}, true);
    xml.writeEndElement();
}

// Unlike GIFT, this format needs no question left out for its answer's text: the writer escapes
// markup, and "->" has no meaning here.
QuizFile MoodleXmlFile(const QuizQuestions& quiz) {
    QuizFile file;
    // The writer appends straight into the bytes of the file being returned, so that object has to
    // outlive it and the document must be ended before the bytes are used.
    QXmlStreamWriter xml(&file.bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    WriteTextElement(xml, QStringLiteral("category"), GiftCategory(quiz.category));
    xml.writeEndElement();
    for (const QuizQuestion& q : quiz.questions) {
        const bool choice = !q.choices.empty();
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"),
                           choice ? QStringLiteral("multichoice") : QStringLiteral("shortanswer"));
        WriteTextElement(xml, QStringLiteral("name"), q.name);
        WriteTextElement(xml, QStringLiteral("questiontext"), q.prompt, true);
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        if (choice) {
            xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
            xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
            xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("abc"));
            for (std::size_t i = 0; i < q.choices.size(); ++i)
                WriteAnswer(xml, q.choices[i], static_cast<int>(i) == q.place);
        } else {
            // A usecase of 0 lets an answer match whatever its upper and lower case. Stars are
            // escaped only in this branch, as they are wildcards in short answers but ordinary
            // characters in multiple-choice texts.
            xml.writeTextElement(QStringLiteral("usecase"), QStringLiteral("0"));
            WriteAnswer(xml, ShortAnswerStars(q.answer), true);
        }
        xml.writeEndElement();
        ++file.questions;
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    file.notice = quiz.notice;
    return file;
}

} // namespace

// The match is exact, including case. On false, the format keeps whatever value it had before the
// call.
bool QuizFormatFromName(const QString& name, QuizFormat& format) {
    if (name == QLatin1String("gift"))
        format = QuizFormat::Gift;
    else if (name == QLatin1String("moodle"))
        format = QuizFormat::MoodleXml;
    else
        return false;
    return true;
}

QString QuizFormatFilter(QuizFormat format) {
    // The platform takes a GIFT file by the name of a text file.
    return format == QuizFormat::Gift ? QStringLiteral("GIFT quiz questions (*.txt)")
                                      : QStringLiteral("Moodle XML quiz questions (*.xml)");
}

// Fails when a text holds a control character or when no pair is complete. Otherwise it returns
// all short-answer questions followed by all multiple-choice ones. The random source is used only
// for arranging choices, so a list without them draws nothing from it.
Result<QuizQuestions> MakeQuizQuestions(const std::string& name, const std::vector<WordPair>& pairs,
                                        bool reverse, Random& random) {
    const QString listName = FromCp1252(name);
    QuizQuestions quiz;
    quiz.category = listName.toStdString();
    std::vector<QuizQuestion> asked; // one per pair with a word and a meaning
    std::size_t incomplete = 0;
    for (const WordPair& p : pairs) {
        QString texts[2];
        int i = 0;
        for (const std::string* field : {&p.Word, &p.Meaning}) {
            QString& text = texts[i++];
            // Trimming comes before the control check, so a line break at either end is removed
            // and only one inside the text refuses the list. The check also comes before the one
            // for empty fields, so a pair that would have been left out can still refuse the whole
            // export.
            text = DecodedText(*field).trimmed();
            if (HasControl(text))
                return Status::Fail(
                    QStringLiteral("The list %1 cannot be saved as quiz questions: the text %2 "
                                   "holds a line break or a control character. Edit the list "
                                   "to remove it.")
                        .arg(Quoted(listName), Quoted(FromCp1252(*field).left(40)))
                        .toStdString());
        }
        // Tested on the trimmed texts, so a field holding only blanks counts as missing.
        if (texts[0].isEmpty() || texts[1].isEmpty()) {
            ++incomplete;
            continue;
        }
        // Normally the meaning is shown and the word is asked for; reversed, the word is shown and
        // the meaning asked for.
        QuizQuestion q;
        q.prompt = (reverse ? texts[0] : texts[1]).toStdString();
        q.answer = (reverse ? texts[1] : texts[0]).toStdString();
        asked.push_back(std::move(q));
    }
    if (asked.empty())
        return Status::Fail(QStringLiteral("The list %1 holds no pair with both a word and a "
                                           "meaning: there is nothing to ask.")
                                .arg(Quoted(listName))
                                .toStdString());

    // The wrong choices are drawn from the answers of the whole list, of the
    // answer's kind, under the rules of the multiple-choice page. Every
    // question is checked before any is drawn.
    std::vector<ChoiceCandidate> candidates;
    // The candidates point at the strings inside the asked questions. They are collected once that
    // vector is complete, and it must not grow, be reordered or have its strings moved out while
    // the pool is in use, which is why the loop below copies each question.
    for (const QuizQuestion& q : asked)
        candidates.push_back({&q.answer, &q.prompt});
    ChoicePool pool(candidates, ChoiceTexts::Decoded);
    // This is all or nothing: a single question that cannot get its wrong choices leaves the whole
    // list with short answers only.
    const bool choices = std::all_of(asked.begin(), asked.end(), [&](const QuizQuestion& q) {
        return pool.CanComplete(q.answer, q.prompt);
    });
    std::vector<QuizQuestion> shortAnswers, multipleChoice;
    std::size_t longMeanings = 0;
    for (std::size_t k = 0; k < asked.size(); ++k) {
        // Numbers count the complete pairs, not the positions in the list. If the second of three
        // pairs in "Food" is incomplete, the third becomes "Food 2", and its two questions are
        // "Food 2 short answer" and "Food 2 multiple choice".
        const std::string number = quiz.category + " " + std::to_string(k + 1);
        const QuizQuestion& q = asked[k];
        // A meaning is typed back to the letter only when it is a few words.
        if (reverse && QString::fromStdString(q.answer)
                                   .split(QRegularExpression(QStringLiteral("\\s+")),
                                          Qt::SkipEmptyParts)
                                   .size() > kMostWordsTypedBack) {
            // Only reversed quizzes get here. "to give up" has three words and is asked, while "to
            // give up hope" has four and is counted instead.
            ++longMeanings;
        } else {
            QuizQuestion s = q;
            s.name = number + " short answer";
            shortAnswers.push_back(std::move(s));
        }
        if (!choices)
            continue;
        QuizQuestion c = q;
        c.name = number + " multiple choice";
        std::string drawn[4];
        // Arrange fills the four texts and returns the position of the right one counted from 1.
        // Both writers compare the place with an index from 0, hence the subtraction.
        c.place = pool.Arrange(q.answer, q.prompt, random, drawn) - 1;
        c.choices.assign(std::begin(drawn), std::end(drawn));
        multipleChoice.push_back(std::move(c));
    }
    quiz.questions = std::move(shortAnswers);
    quiz.questions.insert(quiz.questions.end(), multipleChoice.begin(), multipleChoice.end());

    QStringList notes;
    if (!choices) {
        // The number of different readings only selects which explanation is given; whether
        // choices are possible was already settled by the pool.
        std::set<std::string> readings;
        for (const QuizQuestion& q : asked)
            readings.insert(ChoiceReading(q.answer));
        const QString kind = reverse ? QStringLiteral("meanings") : QStringLiteral("words");
        if (readings.size() < 5)
            notes << QStringLiteral("The list %1 has fewer than five different %2: a "
                                    "multiple-choice question needs its answer and three other "
                                    "choices, so only short-answer questions were written.")
                         .arg(Quoted(listName), kind);
        else
            notes << QStringLiteral("In the list %1 not every question has three wrong choices "
                                    "once %2 that read the same as its answer or answer the same "
                                    "question are set aside, so only short-answer questions were "
                                    "written.")
                         .arg(Quoted(listName), kind);
    }
    if (longMeanings > 0)
        notes << QStringLiteral("%1 left out: a meaning of more than %2 words is too long to be "
                                "typed back exactly. Each pair still has its multiple-choice "
                                "question.")
                     .arg(Plural(longMeanings, "short-answer question was",
                                 "short-answer questions were"))
                     .arg(kMostWordsTypedBack);
    if (incomplete > 0)
        notes << QStringLiteral("%1 left out.")
                     .arg(Plural(incomplete, "pair without a word or a meaning was",
                                 "pairs without a word or a meaning were"));
    quiz.notice = notes.join(QLatin1Char(' '));
    return quiz;
}

Result<QuizFile> QuizExportBytes(QuizFormat format, const std::string& name,
                                 const std::vector<WordPair>& pairs, bool reverse, Random& random) {
    const auto quiz = MakeQuizQuestions(name, pairs, reverse, random);
    if (!quiz)
        return quiz.status();
    return format == QuizFormat::Gift ? GiftFile(*quiz) : MoodleXmlFile(*quiz);
}

} // namespace lq
