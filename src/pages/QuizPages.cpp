// Fill-in and multiple-choice quiz forms, their keys and the confirmation page.
#include "pages/ChoicePool.h"
#include "pages/HtmlText.h"
#include "pages/PageParts.h"

#include <algorithm>
#include <vector>

namespace lq {

namespace {

// Wrong choices are of the answer's kind: words when the question is a meaning.
const std::string& Candidate(const ActivityState& state, int n) {
    // The tables are read from 1, as MakeChoicePool counts. With GiveDefinition at -1 the question
    // shows a meaning, so the choices come from Words; otherwise they come from Definitions.
    return state.GiveDefinition == -1 ? state.Words[n] : state.Definitions[n];
}

// The question a candidate's own pair asks: its meaning when the question
// gives the meaning, its word otherwise.
const std::string& AskedBy(const ActivityState& state, int n) {
    return state.GiveDefinition == -1 ? state.Definitions[n] : state.Words[n];
}

// The candidates point at the texts inside state rather than at copies. The count is clamped by
// UsableCount, so a WordCount beyond the tables is never followed.
ChoicePool MakeChoicePool(const ActivityState& state) {
    std::vector<ChoiceCandidate> candidates;
    const int n = UsableCount(state);
    for (int k = 1; k <= n; ++k)
        candidates.push_back({&Candidate(state, k), &AskedBy(state, k)});
    return ChoicePool(candidates, ChoiceTexts::Page);
}

void AddFormOpening(const ActivityState& state, Lines& main) {
    main.push_back("<p>&nbsp;</p>");
    AddPageFontLine(state, main);
    main.push_back("<form method=\"POST\" action=\"--WEBBOT-SELF--\">");
    // Only an e-mailed quiz carries the directive. Its values go through DirectiveValue rather
    // than HtmlText because they sit inside a comment: a heading "Unit 1 -- Review" loses both
    // dashes there. The confirmation name must stay equal to kQuizDoneName, the file SavePageSet
    // writes.
    if (!state.EmailAddress.empty())
        main.push_back("<!--webbot bot=\"SaveResults\" startspan S-Label-Fields=\"TRUE\" "
                       "S-Email-Address=\"" +
                       DirectiveValue(state.EmailAddress) +
                       "\"  S-Email-Format=\"TEXT/PRE\" S-Email-Subject=\"" +
                       DirectiveValue(state.HeadingText) +
                       "\" U-Confirmation-Url=\"quizdone.htm\"-->'<!--webbot bot=\"SaveResults\" "
                       "endspan -->");
    main.push_back("<p><strong>Your  Name: </strong><input type=\"text\" name=\"STUDENT_NAME\" "
                   "size=\"40\"></p>");
    main.push_back("<p>&nbsp;</p>");
}

// Closes the form opened by AddFormOpening. With an address the button submits the answers;
// without one there is nowhere to send them, so the page offers printing instead.
void AddFormClosing(const ActivityState& state, Lines& main) {
    if (!state.EmailAddress.empty()) {
        main.push_back("<div align=\"center\"><center><p><input type=\"submit\" value=\"Email "
                       "Results\" name=\"QUIZ_COMPLETE\">               <input  type=\"reset\" "
                       "value=\"Reset\" name=\"B2\"></p></center></div>");
    } else {
        // The print button is written by script only when the browser has window.print, so a
        // browser without it shows no dead button.
        main.insert(main.end(),
                    {"<div align=\"center\"><center><p><input  type=\"reset\" value=\"Reset "
                     "Answers\" name=\"B2\">          ",
                     "<script LANGUAGE=\"JavaScript\">", "<!-- Begin", "if (window.print) {",
                     "document.write('<form>'",
                     "+ '<input type=button name=print value=\"Print Completed Quiz\" '",
                     "+ 'onClick=\"javascript:window.print()\"></form>');", "}", "// End -->",
                     "</script>", "</p></center></div>"});
    }
    main.push_back("</form>");
    main.push_back("</body>");
}

// The caller sets n to the number of questions, not the number of answers. If AnswerList is
// shorter, Item supplies "" and the key still shows a numbered line for each question.
void AddAnswerKey(const HandOverLists& lists, std::size_t n, Lines& key) {
    for (std::size_t i = 0; i < n; ++i)
        key.push_back(std::to_string(i + 1) + ")     <strong>" +
                      HtmlText(Item(lists.AnswerList, i)) + "</strong><br><br>");
}

// Without an address nothing is set and HasDone stays false, so SavePageSet writes no confirmation
// page.
void AddQuizDone(const ActivityState& state, const char* bodyTag, PageSet& pages) {
    if (state.EmailAddress.empty())
        return;
    pages.HasDone = true;
    pages.Done = {"<html>",
                  "",
                  "<head>",
                  kCharsetLine,
                  "<title>Thank you!</title>",
                  "</head>",
                  bodyTag,
                  "<strong><big>" + HtmlText(state.ConfirmMessage) + "</big></strong>"};
    if (const std::string link = LinkLine(state); !link.empty())
        pages.Done.push_back(link);
    // The page is closed here because WritePageFooter adds its foot only to Main and Key.
    pages.Done.push_back("</body>");
}

} // namespace

void WriteFillInPage(const ActivityState& state, const HandOverLists& lists, PageSet& pages) {
    AddFormOpening(state, pages.Main);
    for (std::size_t i = 0; i < lists.WBank1.size(); ++i) {
        const std::string q = std::to_string(i + 1);
        pages.Main.push_back("<p>" + q + ") <input type=\"text\" name=\"ANSWER_" + q +
                             "\" size=\"25\"> <strong>: " + HtmlText(lists.WBank1[i]) +
                             "</strong></p>");
    }
    AddFormClosing(state, pages.Main);
    AddAnswerKey(lists, lists.WBank1.size(), pages.Key);
    AddQuizDone(state, "<body>", pages);
}

Status CheckMultipleChoiceChoices(const ActivityState& state, const HandOverLists& lists) {
    // Built by the same function as in WriteMultipleChoicePage, so the check and the later draw
    // work from the same candidates.
    const ChoicePool pool = MakeChoicePool(state);
    // WBank1 holds the questions and WBank2 the right answers at the same index. With no questions
    // the loop does not run and the check succeeds.
    for (std::size_t q = 0; q < lists.WBank1.size(); ++q) {
        if (!pool.CanComplete(Item(lists.WBank2, q), lists.WBank1[q]))
            return Status::Fail(
                state.GiveDefinition == -1
                    ? "This multiple choice quiz cannot be made: every question needs its answer "
                      "and three other choices, so the list must hold at least five different "
                      "words."
                    : "This multiple choice quiz cannot be made: every question needs its answer "
                      "and three other choices, so the list must hold at least five different "
                      "meanings.");
    }
    return Status::Ok();
}

void WriteMultipleChoicePage(const ActivityState& state, HandOverLists& lists, Random& random,
                             PageSet& pages, PageDraws* draws) {
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    AddFormOpening(state, pages.Main);
    // The old answers are dropped first, because the loop adds one letter per question and the key
    // is numbered by position in this list.
    lists.AnswerList.clear();
    // Drawing list entries until one is eligible picks uniformly among the
    // eligible entries; choosing among them directly cannot run forever.
    ChoicePool pool = MakeChoicePool(state);
    for (std::size_t qi = 0; qi < lists.WBank1.size(); ++qi) {
        const std::string& right = Item(lists.WBank2, qi);
        // Fresh for each question, so a slot that cannot be filled stays empty instead of showing
        // a choice of the question before.
        std::string slots[4];
        // Arrange fills the slots and returns the place of the right answer counted from 1: a
        // result of 3 stores "C", and slots[2] is printed beside C below. It must run before the
        // slots are read.
        lists.AnswerList.push_back(kLetters[pool.Arrange(right, lists.WBank1[qi], random, slots) - 1]);
        // Keeps the unescaped choices in the order shown, so the caller can reproduce the same
        // arrangement elsewhere.
        if (draws)
            draws->Choices.push_back({slots[0], slots[1], slots[2], slots[3]});

        const std::string q = std::to_string(qi + 1);
        pages.Main.push_back("<p>" + q + ")  <strong> " + HtmlText(lists.WBank1[qi]) +
                             "</strong><br>");
        // The four buttons share one name, such as "2--" for question 2, so the browser lets only
        // one of them be selected.
        for (int i = 0; i < 4; ++i) {
            const std::string letter = kLetters[i];
            pages.Main.push_back(
                "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; <input type=\"radio\" name=\"" + q +
                "--\" value=\"" + letter + "\"> " + letter + ")  &nbsp;" + HtmlText(slots[i]) +
                "<br>");
        }
        pages.Main.push_back("</p>");
    }
    AddFormClosing(state, pages.Main);
    // By now AnswerList has exactly one letter per question, so its size is the question count.
    AddAnswerKey(lists, lists.AnswerList.size(), pages.Key);
    AddQuizDone(state, "<Body>", pages);
}

} // namespace lq
