// Word search and crossword grids with their word banks, clue lists and keys.
#include "pages/HtmlText.h"
#include "pages/PageParts.h"

namespace lq {

namespace {

// Shared by the puzzle and its key: each row becomes one escaped line ending in a break, inside a
// single cell of a one-row table.
void AddLetterBlock(const ActivityState& state, const std::vector<std::string>& rows, Lines& out) {
    out.push_back("<center>");
    // This state text is the table's opening tag, matched by the "</table>" added after the rows.
    out.push_back(state.PuzzleTableTag);
    out.push_back("<tr>");
    // Without Courier New (phones, Linux without the Liberation fonts) the grid
    // must still be fixed-width, or its columns drift apart.
    out.push_back(
        "<td width=\"100%\"><p align=\"center\"><Font Face = \"Courier New, Courier, monospace\"" +
        state.PageFontAttr + "><strong>");
    for (const auto& row : rows)
        out.push_back(HtmlText(row) + "<br>");
    // The font opened last applies to what follows the block; AddWordBank and AddMeaningsBank
    // close it with their own "</font>".
    out.insert(out.end(), {"</font></strong></td>", "</tr>", "</table>", "<p>&nbsp;</p>",
                           "<Font Face = \"Times New Roman\">"});
}

const char* const kBankTable =
    "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" bgcolor=\"#FFFFFF\">";

// Lays the words out four to a row. With 6 words the first row closes after word 4, a second opens
// because 4 < 6, and the check after the loop closes it. With 8 words the loop closes both rows
// itself, and with none the table has no rows.
void AddWordBank(const std::vector<std::string>& bank, Lines& out) {
    out.insert(out.end(), {"<div align=\"center\"><center>", "", kBankTable});
    const std::size_t n = bank.size();
    if (n > 0)
        out.push_back("<tr>");
    // Counting from 1 makes i % 4 == 0 true exactly at the fourth cell of a row; the entry itself
    // is therefore bank[i - 1].
    for (std::size_t i = 1; i <= n; ++i) {
        out.push_back("<td width=\"25%\" align=\"center\"><strong>" + HtmlText(bank[i - 1]) +
                      "</strong></td>");
        if (i % 4 == 0) {
            out.push_back("</tr>");
            if (i < n) // no empty row after the last cell
                out.push_back("<tr>");
        }
    }
    if (n % 4 != 0) // the last row holds cells: close it
        out.push_back("</tr>");
    out.push_back("</table>");
    out.push_back("</center></font></div>");
}

// Two to a row, since meanings get half the width each. Five items give the pairs 0-1 and 2-3,
// then item 4 in a row of its own.
void AddMeaningsBank(const std::vector<std::string>& bank, Lines& out) {
    out.insert(out.end(), {"<div align=\"center\"><center>", "", kBankTable});
    const auto cell = [](const std::string& item) {
        return "<td width=\"50%\"><strong>" + HtmlText(item) + "</strong></td>";
    };
    const std::size_t n = bank.size();
    std::size_t k = 0;
    // Written as k + 1 < n because n is unsigned: n - 1 would wrap to a huge value for an empty
    // bank.
    for (; k + 1 < n; k += 2)
        out.insert(out.end(), {"<tr>", cell(bank[k]), cell(bank[k + 1]), "</tr>"});
    if (k < n)
        out.insert(out.end(), {"<tr>", cell(bank[k]), "</tr>"});
    out.push_back("</table>");
    out.push_back("</center></font></div>");
}

// Lines 1 to 5 of the crossword body; `cell` gives the inner line of a letter box.
template <typename CellLine>
void AddCrosswordGrid(const ActivityState& state, Lines& out, CellLine cell) {
    out.push_back("<center>");
    out.push_back("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
    // Rows and columns run from 1 through kCrossSize, so the letter table must be valid at index
    // kCrossSize itself.
    for (int r = 1; r <= kCrossSize; ++r) {
        out.push_back(" <tr>");
        for (int c = 1; c <= kCrossSize; ++c) {
            // A square without a letter still gets a cell of the same width, which keeps the
            // columns aligned. `cell` is not called for it.
            if (state.CrossLetters[r][c].empty()) {
                out.push_back("<td width=\"4%\"></td>");
                continue;
            }
            // Each letter box is a small table of its own inside the grid cell, so the border
            // settings of PuzzleTableTag apply to single boxes.
            out.insert(out.end(),
                       {"    <td width=\"4%\"><div align=\"center\"><center>", state.PuzzleTableTag,
                        " <tr>", cell(r, c), "</tr>", "</table>", "</center></div></td>"});
        }
        out.push_back("</tr>");
    }
    out.push_back("</table>");
    out.push_back("</center></div>");
}

// The title is added unescaped and must be plain text from the code; the clues are escaped.
void AddClueColumn(const char* title, const std::vector<std::string>& clues, Lines& out) {
    // The bold pair at the column head stays empty, whatever the clue count.
    out.push_back("<td width=\"50%\" valign=\"top\" align=\"left\"><strong></strong>");
    out.push_back(std::string("<strong><u>") + title + ":</strong></u><br>");
    out.push_back("<small>");
    for (const auto& clue : clues)
        out.push_back(HtmlText(clue) + "<br>");
    out.push_back("</small>");
}

} // namespace

// Both kinds of bank come from WBank1, and WordBankKind only picks the layout; a value other than
// 1 or 2 shows no bank. For this puzzle AnswerList holds the grid rows of the key, not single
// answers.
void WriteWordSearchPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages) {
    AddLetterBlock(state, lists.PuzzleList, pages.Main);
    if (state.WordBankKind == 1)
        AddWordBank(lists.WBank1, pages.Main);
    else if (state.WordBankKind == 2)
        AddMeaningsBank(lists.WBank1, pages.Main);
    AddLetterBlock(state, lists.AnswerList, pages.Key);
}

// Main shows numbers but no letters, and the key shows letters but no numbers. Both grids take
// their shape from CrossLetters, so they match square for square. WBank1 supplies the Down clues
// and WBank2 the Across clues.
void WriteCrosswordPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages) {
    AddCrosswordGrid(state, pages.Main, [&](int r, int c) {
        // Zero marks a box where no word starts; it gets a non-breaking space so that the line is
        // not empty.
        const int number = state.CrossNumbers[r][c];
        return "<td width=\"100%\"><valign=\"top\" align=\"left\" height=\"20\"><font "
               "face=\"Times New Roman\"" +
               state.PageFontAttr + "><strong><small><small><small>" +
               (number != 0 ? std::to_string(number) : std::string("&nbsp;")) +
               "</strong></small></small></small></font><br><small><small><small>&nbsp; &nbsp;  "
               "</small></small></small></td>";
    });
    // The bank table is opened here with a single row, and both clue columns go into it side by
    // side before the row is closed.
    pages.Main.insert(pages.Main.end(), {"<p>&nbsp;</p>", "<Font Face = \"Times New Roman\">",
                                         "<div align=\"center\"><center>", "", kBankTable, "<tr>"});
    AddClueColumn("Down", lists.WBank1, pages.Main);
    AddClueColumn("Across", lists.WBank2, pages.Main);
    pages.Main.insert(pages.Main.end(), {"</tr>", "</table>", "</center></font></div>"});

    AddCrosswordGrid(state, pages.Key, [&](int r, int c) {
        return "<td width=\"100%\" valign=\"middle\" p align=\"center\" height=\"20\"><font "
               "face=\"Times New Roman\"><strong><big>" +
               HtmlText(state.CrossLetters[r][c]) + "</big></strong></font></td>";
    });
}

} // namespace lq
