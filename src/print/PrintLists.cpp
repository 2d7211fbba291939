// The scramble, the study guide and the two quizzes on paper: numbered
// items flowing down the pages, each item whole on one page.
#include "print/PrintSheet.h"

#include <QPen>

#include <algorithm>

namespace lq {

namespace {

// Lists that run parallel to WBank1 may be shorter; an index past their end reads as empty text.
// The fallback is static because a reference is returned and must outlive the call.
const std::string& At(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

// Turns the zero-based index into the printed number, so item 0 reads "1)  word". The text goes in
// last, so a percent sign with a digit inside it is not taken for a placeholder.
QString Numbered(std::size_t i, const QString& text) {
    return QStringLiteral("%1)  %2").arg(i + 1).arg(text);
}

// A line to write on, from x to x + width, at the foot of a text line at y.
void WritingLine(PrintSheet& sheet, double x, double y, double width, double lineHeight) {
    QPainter& p = sheet.painter();
    p.setPen(QPen(Qt::black, sheet.pt(0.6)));
    // Two points above the foot of the text line, as y grows downwards.
    const double at = y + lineHeight - sheet.pt(2);
    p.drawLine(QPointF(x, at), QPointF(x + width, at));
    // The painter is shared with whatever is drawn next, so the thin pen must not stay set.
    p.setPen(Qt::black);
}

// The key of the quizzes and the scramble: "1)  answer" a line each.
void PrintKeyItems(PrintSheet& sheet, const std::vector<QString>& answers) {
    sheet.startPage(true);
    const QFont font = sheet.textFont(12, true);
    const double gap = sheet.pt(6);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        PrintItem item;
        item.pieces.push_back({sheet.numbered(font, Numbered(i, answers[i]), sheet.width()), 0, 0});
        // The gap counts as part of the item, which spaces the answers without a separate step
        // between calls to flow.
        item.height = item.pieces.back().text.height() + gap;
        sheet.flow(item);
    }
}

} // namespace

// WBank1 decides how many items there are; WBank2 and AnswerList are looked up by the same index.
// The key comes last, on pages of its own.
void PrintScramble(PrintSheet& sheet, const ActivityState& state, const HandOverLists& lists) {
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(QStringLiteral("Directions: Unscramble each vocabulary word below."));
    const bool clue = state.GiveDefinition == -1;
    const QFont wordFont = sheet.textFont(12, true);
    const QFont clueFont = sheet.textFont(10.5, false, true);
    const double half = sheet.width() * 0.5;
    const double indent = sheet.pt(22);
    // The height of a single line, so that the writing line stands level with the word's first
    // line even when a long word wraps.
    const double lineHeight = sheet.textHeight(wordFont, QStringLiteral("X"), half);
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        PrintItem item;
        item.pieces.push_back({sheet.numbered(wordFont, Numbered(i, DecodedText(lists.WBank1[i])),
                                              half - sheet.pt(8)),
                               0, 0});
        // h is both the height used so far and the place of the next piece. With a word 15 points
        // high and a clue 12 high, the clue starts at 17, h ends at 29 and the item takes 41.
        double h = item.pieces.back().text.height();
        if (clue) {
            h += sheet.pt(2);
            item.pieces.push_back(
                {sheet.block(clueFont,
                             QStringLiteral("(Meaning: %1)").arg(DecodedText(At(lists.WBank2, i))),
                             sheet.width() - indent),
                 indent, h});
            h += item.pieces.back().text.height();
        }
        item.height = h + sheet.pt(12);
        // Only the part that begins at the item's top gets the writing line, so a continued item
        // would not get a second one. The lambda borrows this function's locals by reference and
        // must not be called after they are gone.
        item.frame = [&](QPainter&, double top, double from, double) {
            if (from == 0)
                WritingLine(sheet, half, top, sheet.width() - half, lineHeight);
        };
        sheet.flow(item);
    }
    std::vector<QString> answers;
    // Counting by WBank1 keeps the key's numbers in step with the worksheet; a missing answer
    // leaves a numbered blank.
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        answers.push_back(DecodedText(At(lists.AnswerList, i)));
    PrintKeyItems(sheet, answers);
}

// Two columns, word and meaning, with no key after them. The state is not used.
void PrintStudyGuide(PrintSheet& sheet, const ActivityState&, const HandOverLists& lists) {
    sheet.startPage(false);
    const QFont wordFont = sheet.textFont(11, true);
    const QFont meaningFont = sheet.textFont(11);
    const double pad = sheet.pt(4);
    const double split = sheet.width() * 0.36;
    // Both columns lose the padding on their two sides. On a width of 500 with a pad of 4, split
    // is 180, the word gets 172 and the meaning 312.
    const double wordWidth = split - 2 * pad;
    const double meaningWidth = sheet.width() - split - 2 * pad;
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        PrintItem item;
        item.pieces.push_back(
            {sheet.numbered(wordFont, Numbered(i, DecodedText(lists.WBank1[i])), wordWidth), pad,
             pad});
        item.pieces.push_back(
            {sheet.block(meaningFont, DecodedText(At(lists.WBank2, i)), meaningWidth),
             split + pad, pad});
        // The taller column sets the height, so neither text runs into the next item.
        item.height =
            std::max(item.pieces[0].text.height(), item.pieces[1].text.height()) + 2 * pad;
        // Shades the items with even printed numbers. Items have no gap between them, so the bands
        // meet the plain rows directly, and to - from limits the shade to the part being drawn.
        if (i % 2 == 1)
            item.frame = [&](QPainter& p, double top, double from, double to) {
                p.fillRect(QRectF(0, top, sheet.width(), to - from), QColor(232, 232, 232));
            };
        sheet.flow(item);
    }
}

// Here WBank1 supplies the text printed on the right, and AnswerList what the key shows for it.
void PrintFillIn(PrintSheet& sheet, const ActivityState&, const HandOverLists& lists) {
    sheet.startPage(false);
    sheet.nameAndDate();
    sheet.directions(QStringLiteral("Directions: On each line, write the word that matches the "
                                    "definition beside it."));
    const QFont font = sheet.textFont(11);
    const QFont numberFont = sheet.textFont(11, true);
    const double number = sheet.pt(26);
    const double line = sheet.width() * 0.36;
    // Number, writing line and text stand side by side: on a width of 500 points the line runs
    // from 26 to 206, the text starts at 216 and has 284 left.
    const double textLeft = number + line + sheet.pt(10);
    const double textWidth = sheet.width() - textLeft;
    const double lineHeight = sheet.textHeight(font, QStringLiteral("X"), line);
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        PrintItem item;
        item.pieces.push_back(
            {sheet.block(numberFont, QStringLiteral("%1)").arg(i + 1), number), 0, 0});
        item.pieces.push_back(
            {sheet.block(font, DecodedText(lists.WBank1[i]), textWidth), textLeft, 0});
        item.height = std::max(item.pieces[0].text.height(), item.pieces[1].text.height()) +
                      sheet.pt(14);
        item.frame = [&](QPainter&, double top, double from, double) {
            if (from == 0)
                WritingLine(sheet, number, top, line, lineHeight);
        };
        sheet.flow(item);
    }
    std::vector<QString> answers;
    // One key entry for each printed question, blank where AnswerList is shorter.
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
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        PrintItem item;
        item.pieces.push_back(
            {sheet.numbered(questionFont, Numbered(i, DecodedText(lists.WBank1[i])),
                            sheet.width()),
             0, 0});
        double h = item.pieces.back().text.height() + gap;
        for (int c = 0; c < 4; ++c) {
            // A question without drawn choices still prints its four letters, with nothing after
            // them.
            const std::string text =
                i < draws.Choices.size() ? draws.Choices[i][c] : std::string();
            item.pieces.push_back(
                {sheet.numbered(choiceFont,
                                QStringLiteral("%1)  %2").arg(QLatin1String(kLetters[c]),
                                                              DecodedText(text)),
                                sheet.width() - indent),
                 indent, h});
            // Each choice starts below the real height of the one before, so a wrapped choice
            // pushes the rest down. A question 14 high with choices of 13 puts them at 16, 31, 46
            // and 61.
            h += item.pieces.back().text.height() + gap;
        }
        item.height = h + sheet.pt(12);
        sheet.flow(item);
    }
    std::vector<QString> answers;
    // Both texts go in with one call to arg, so a placeholder inside the answer is not filled with
    // the WBank2 text. PrintKeyItems adds the question number in front.
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i)
        answers.push_back(QStringLiteral("%1)  %2").arg(DecodedText(At(lists.AnswerList, i)),
                                                        DecodedText(At(lists.WBank2, i))));
    PrintKeyItems(sheet, answers);
}

} // namespace lq
