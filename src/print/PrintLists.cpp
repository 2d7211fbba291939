// The scramble, the study guide and the two quizzes on paper: numbered
// items flowing down the pages, each item whole on one page.
#include "print/PrintSheet.h"

#include <QPen>

#include <algorithm>

namespace lq {

namespace {

const std::string& At(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

QString Numbered(std::size_t i, const QString& text) {
    return QStringLiteral("%1)  %2").arg(i + 1).arg(text);
}

// A line to write on, from x to x + width, at the foot of a text line at y.
void WritingLine(PrintSheet& sheet, double x, double y, double width, double lineHeight) {
    QPainter& p = sheet.painter();
    p.setPen(QPen(Qt::black, sheet.pt(0.6)));
    const double at = y + lineHeight - sheet.pt(2);
    p.drawLine(QPointF(x, at), QPointF(x + width, at));
    p.setPen(Qt::black);
}

// The key of the quizzes and the scramble: "1)  answer" a line each.
void PrintKeyItems(PrintSheet& sheet, const std::vector<QString>& answers) {
    sheet.startPage(true);
    const QFont font = sheet.textFont(12, true);
    const double gap = sheet.pt(6);
    FlowItems(
        sheet, answers.size(),
        [&](std::size_t i) {
            return sheet.textHeight(font, Numbered(i, answers[i]), sheet.width()) + gap;
        },
        [&](std::size_t i, double y) {
            sheet.drawText(font, Numbered(i, answers[i]), 0, y, sheet.width());
        });
}

} // namespace

void PrintScramble(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(QStringLiteral("Directions: Unscramble each vocabulary word below."));
    const bool clue = state.GiveDefinition == -1;
    const QFont wordFont = sheet.textFont(12, true);
    const QFont clueFont = sheet.textFont(10.5, false, true);
    const double half = sheet.width() * 0.5;
    const double indent = sheet.pt(22);
    const auto word = [&](std::size_t i) { return Numbered(i, DecodedText(lists.WBank1[i])); };
    const auto meaning = [&](std::size_t i) {
        return QStringLiteral("(Meaning: %1)").arg(DecodedText(At(lists.WBank2, i)));
    };
    FlowItems(
        sheet, lists.WBank1.size(),
        [&](std::size_t i) {
            double h = sheet.textHeight(wordFont, word(i), half - sheet.pt(8));
            if (clue)
                h += sheet.textHeight(clueFont, meaning(i), sheet.width() - indent) + sheet.pt(2);
            return h + sheet.pt(12);
        },
        [&](std::size_t i, double y) {
            const double h = sheet.drawText(wordFont, word(i), 0, y, half - sheet.pt(8));
            WritingLine(sheet, half, y, sheet.width() - half,
                        sheet.textHeight(wordFont, QStringLiteral("X"), half));
            if (clue)
                sheet.drawText(clueFont, meaning(i), indent, y + h + sheet.pt(2),
                               sheet.width() - indent);
        });
    std::vector<QString> answers;
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        answers.push_back(DecodedText(At(lists.AnswerList, i)));
    PrintKeyItems(sheet, answers);
}

void PrintStudyGuide(PrintSheet& sheet, const ActivityState&, const HandOverLists& lists) {
    sheet.startPage(false);
    const QFont wordFont = sheet.textFont(11, true);
    const QFont meaningFont = sheet.textFont(11);
    const double pad = sheet.pt(4);
    const double split = sheet.width() * 0.36;
    const double wordWidth = split - 2 * pad;
    const double meaningWidth = sheet.width() - split - 2 * pad;
    const auto word = [&](std::size_t i) { return Numbered(i, DecodedText(lists.WBank1[i])); };
    const auto meaning = [&](std::size_t i) { return DecodedText(At(lists.WBank2, i)); };
    const auto height = [&](std::size_t i) {
        return std::max(sheet.textHeight(wordFont, word(i), wordWidth),
                        sheet.textHeight(meaningFont, meaning(i), meaningWidth)) +
               2 * pad;
    };
    FlowItems(sheet, lists.WBank1.size(), height, [&](std::size_t i, double y) {
        if (i % 2 == 1)
            sheet.painter().fillRect(QRectF(0, y, sheet.width(), height(i)), QColor(232, 232, 232));
        sheet.drawText(wordFont, word(i), pad, y + pad, wordWidth);
        sheet.drawText(meaningFont, meaning(i), split + pad, y + pad, meaningWidth);
    });
}

void PrintFillIn(PrintSheet& sheet, const ActivityState&, const HandOverLists& lists) {
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(QStringLiteral("Directions: On each line, write the word that matches the "
                                    "definition beside it."));
    const QFont font = sheet.textFont(11);
    const QFont numberFont = sheet.textFont(11, true);
    const double number = sheet.pt(26);
    const double line = sheet.width() * 0.36;
    const double textLeft = number + line + sheet.pt(10);
    const double textWidth = sheet.width() - textLeft;
    const auto prompt = [&](std::size_t i) { return DecodedText(lists.WBank1[i]); };
    FlowItems(
        sheet, lists.WBank1.size(),
        [&](std::size_t i) { return sheet.textHeight(font, prompt(i), textWidth) + sheet.pt(14); },
        [&](std::size_t i, double y) {
            sheet.drawText(numberFont, QStringLiteral("%1)").arg(i + 1), 0, y, number);
            WritingLine(sheet, number, y, line, sheet.textHeight(font, QStringLiteral("X"), line));
            sheet.drawText(font, prompt(i), textLeft, y, textWidth);
        });
    std::vector<QString> answers;
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        answers.push_back(DecodedText(At(lists.AnswerList, i)));
    PrintKeyItems(sheet, answers);
}

void PrintMultipleChoice(PrintSheet& sheet, const ActivityState&, const HandOverLists& lists,
                         const PageDraws& draws) {
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(
        QStringLiteral("Directions: For each question, circle the letter of the best answer."));
    const QFont questionFont = sheet.textFont(11.5, true);
    const QFont choiceFont = sheet.textFont(11);
    const double indent = sheet.pt(26);
    const double gap = sheet.pt(2);
    const auto question = [&](std::size_t i) { return Numbered(i, DecodedText(lists.WBank1[i])); };
    const auto choice = [&](std::size_t i, int c) {
        const std::string text = i < draws.Choices.size() ? draws.Choices[i][c] : std::string();
        return QStringLiteral("%1)  %2").arg(QLatin1String(kLetters[c]), DecodedText(text));
    };
    FlowItems(
        sheet, lists.WBank1.size(),
        [&](std::size_t i) {
            double h = sheet.textHeight(questionFont, question(i), sheet.width()) + gap;
            for (int c = 0; c < 4; ++c)
                h += sheet.textHeight(choiceFont, choice(i, c), sheet.width() - indent) + gap;
            return h + sheet.pt(12);
        },
        [&](std::size_t i, double y) {
            y += sheet.drawText(questionFont, question(i), 0, y, sheet.width()) + gap;
            for (int c = 0; c < 4; ++c)
                y += sheet.drawText(choiceFont, choice(i, c), indent, y, sheet.width() - indent) +
                     gap;
        });
    std::vector<QString> answers;
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        answers.push_back(QStringLiteral("%1)  %2").arg(DecodedText(At(lists.AnswerList, i)),
                                                        DecodedText(At(lists.WBank2, i))));
    PrintKeyItems(sheet, answers);
}

} // namespace lq
