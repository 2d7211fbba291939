/*
 * Describes activities as named, seeded cases whose Setup does nothing until it is run on a state,
 * its hand-over lists and a generator. A Setup loads a word list, sets the page format and then
 * either calls a Fill or Build function or types the finished lists in by hand. The order matters:
 * the words come before DefaultFormat, which reads the list name, marks come before the fill that
 * uses them, and a case's own changes come after the helper they override. Nothing here resets a
 * state, so each Setup expects a fresh one.
 */
#pragma once
// Sample activities of every kind with fixed seeds, shared by the byte-exact
// page tests and the browser test's page generator. Texts are Windows-1252.
#include "base/ActivityState.h"
#include "base/HandOverLists.h"
#include "base/Random.h"
#include "pages/WordListFills.h"
#include "puzzles/Builders.h"
#include "wizard/Generation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lq::samples {

// One activity to turn into pages. Name serves as folder name and test name as well, so it has to
// stay unique and plain. Seed starts the generator handed to Setup, and the page test goes on
// using that generator when it writes the pages.
struct PageCase {
    std::string Name;
    std::uint64_t Seed;
    std::function<void(ActivityState&, HandOverLists&, Random&)> Setup;
};

// Fills entries 1 to 8 and sets the list name, which DefaultFormat needs. Some literals are split
// after a hex escape because the next letter, such as the a in "ade", is itself a hex digit and
// would be read as part of the escape.
inline void LoadWords(ActivityState& s) {
    static const char* const kPairs[][2] = {
        {"caf\xE9", "a small restaurant"},
        {"ni\xF1o", "a young boy"},
        {"fa\xE7"
         "ade",
         "the front of a building"},
        {"\xFC"
         "ber",
         "above or beyond"},
        {"r\xE9sum\xE9", "a short account of one's career"},
        {"ice cream", "a frozen dessert"},
        {"cr\xE8me br\xFBl\xE9"
         "e",
         "custard under burnt sugar"},
        {"apple", "a round fruit"},
    };
    // Must match the number of rows in kPairs, as must the loop bound: a row added there is not
    // picked up by itself.
    s.WordCount = 8;
    for (int i = 1; i <= 8; ++i) {
        s.Words[i] = kPairs[i - 1][0];
        s.Definitions[i] = kPairs[i - 1][1];
    }
    s.ListName = "Fran\xE7"
                 "ais";
}

// Marks words 1, 2, 3, 5, 6 and 7.
inline void MarkSome(ActivityState& s) {
    // Words 4 and 8 stay unmarked, so a fill that ignores the marks brings in "above or beyond" or
    // "a round fruit" and is noticed.
    for (int i : {1, 2, 3, 5, 6, 7})
        s.WordState[i] = 1;
    // Kept by hand in step with the six marks above; change both together.
    s.MarkedCount = 6;
}

// The page format a new activity starts with.
inline void DefaultFormat(ActivityState& s, const char* kindName) {
    s.BodyTag = "<Body background=\"pageback.jpg\">";
    // Joined without a separator, which is why the callers' kind names begin with a space:
    // "Français" and " Scramble" give "Français Scramble". An empty kind name leaves the list name
    // alone as the heading.
    s.HeadingText = s.ListName + kindName;
    s.HeadingSizeTags = "<big><big><big>";
    s.HeadingFontAttr = "face=\"Times New Roman\" ";
    s.HeadingStyleTags = "<u><strong><strong><u>";
}

// Adds the optional extras: a picture, a heading colour and a link. It shares no field with
// DefaultFormat, so the two can run in either order, but a case that wants another link must set
// it afterwards.
inline void Decorate(ActivityState& s) {
    s.ClipArtTag = "<img src =\"owl.gif\"width=\"48\"height=\"48\">";
    s.HeadingColorAttr = "color=\"#0000FF\" ";
    s.LinkUrl = "http://school.example/vocab.htm";
    s.LinkText = "Back to the vocabulary page";
}

// Lays three words into the grid by hand, one cell per letter, without running the crossword
// builder. Cells are addressed as row, then column, and hold strings rather than single
// characters.
inline void SetCrossword(ActivityState& s) {
    const auto put = [&](int r, int c, const char* letter) { s.CrossLetters[r][c] = letter; };
    // CAF\xC9 across from (2,3); FA\xC7ADE down from (2,5); NI\xD1O across from (25,22).
    const char* cafe[] = {"C", "A", "F", "\xC9"};
    for (int i = 0; i < 4; ++i)
        put(2, 3 + i, cafe[i]);
    const char* facade[] = {"F", "A", "\xC7", "A", "D", "E"};
    // The first step writes F to (2,5), where CAFÉ already put its third letter. The two words
    // cross there, so the letters must agree; the rest runs down to (7,5).
    for (int i = 0; i < 6; ++i)
        put(2 + i, 5, facade[i]);
    const char* nino[] = {"N", "I", "\xD1", "O"};
    for (int i = 0; i < 4; ++i)
        put(25, 22 + i, nino[i]);
    // Each number sits on the first cell of its word and must match the number typed in front of
    // its clue by the cases that use this grid.
    s.CrossNumbers[2][3] = 1;
    s.CrossNumbers[2][5] = 2;
    s.CrossNumbers[25][22] = 3;
}

// Covers each kind of activity in plain and varied forms, with seeds 1 to 12. The word searches
// and the crossword get typed-in lists, so their Setup draws nothing from the generator; the
// quizzes and scrambles are filled with it and depend on the seed.
inline std::vector<PageCase> PageCases() {
    std::vector<PageCase> cases;
    cases.push_back({"studyguide_plain", 1, [](ActivityState& s, HandOverLists& l, Random&) {
                         s.ActivityKind = kStudyGuide;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Study Guide");
                         FillStudyGuide(s, l);
                     }});
    cases.push_back({"studyguide_styled", 2, [](ActivityState& s, HandOverLists& l, Random&) {
                         s.ActivityKind = kStudyGuide;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Study Guide");
                         Decorate(s);
                         // Replaces what DefaultFormat set, so it has to follow that call. The
                         // same goes for the body tag on the next line, which swaps the background
                         // picture for a colour.
                         s.HeadingFontAttr = "";
                         s.BodyTag = "<body bgcolor=\"#FFFF80\">";
                         s.PageFontAttr = "color=\"#804040\" face=\"Arial\"";
                         FillStudyGuide(s, l);
                     }});
    cases.push_back({"scramble_clue", 3, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kScramble;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Scramble");
                         Decorate(s);
                         // Starts with a space, unlike the font attribute of studyguide_styled, so
                         // both forms get joined into a tag.
                         s.PageFontAttr = " face=\"Verdana\"";
                         FillScramble(s, l, r);
                         // The clue case has -1 here and scramble_plain has 0; otherwise it also
                         // differs in having extras and a page font.
                         s.GiveDefinition = -1;
                     }});
    cases.push_back({"scramble_plain", 4, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kScramble;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Scramble");
                         // Empties three of the fields DefaultFormat filled, leaving a heading
                         // with text but no size, style or font markup.
                         s.HeadingSizeTags = "";
                         s.HeadingStyleTags = "";
                         s.HeadingFontAttr = "";
                         FillScramble(s, l, r);
                         s.GiveDefinition = 0;
                     }});
    // Leaves EmailAddress unset, which is what separates the print form of the quiz from
    // fillin_email.
    cases.push_back({"fillin_print", 5, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kFillInQuiz;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Fill-In Quiz");
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back({"fillin_email", 6, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kFillInQuiz;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, " Fill-In Quiz");
                         Decorate(s);
                         s.PageFontAttr = "color=\"#008000\" face=\"Georgia\"";
                         // Address and confirmation message are set together in the e-mail cases.
                         s.EmailAddress = "teacher@school.example";
                         s.ConfirmMessage = "Merci! Your answers were sent to Mme Lef\xE8vre.";
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back({"mc_print_words", 7, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kMultipleChoice;
                         LoadWords(s);
                         MarkSome(s);
                         // No kind name, so the heading is just the list name.
                         DefaultFormat(s, "");
                         s.GiveDefinition = -1;
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back({"mc_email_meanings", 8, [](ActivityState& s, HandOverLists& l, Random& r) {
                         s.ActivityKind = kMultipleChoice;
                         LoadWords(s);
                         MarkSome(s);
                         DefaultFormat(s, "");
                         Decorate(s);
                         s.PageFontAttr = " face=\"Tahoma\"";
                         s.GiveDefinition = 0;
                         s.EmailAddress = "teacher@school.example";
                         s.ConfirmMessage = "Thank you, \xE9l\xE8ve!";
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back({"wordsearch_words", 9, [](ActivityState& s, HandOverLists& l, Random&) {
                         s.ActivityKind = kWordSearch;
                         LoadWords(s);
                         DefaultFormat(s, " Word Search");
                         Decorate(s);
                         s.PuzzleTableTag =
                             "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
                         // Selects a bank of words; wordsearch_meanings uses 2 for meanings and
                         // wordsearch_nobank uses 0 for none.
                         s.WordBankKind = 1;
                         // Each string is one grid row with its letters a space apart. AnswerList
                         // repeats the rows with a dash for every letter outside a word: "C A F É
                         // X" becomes "C A F É -". The two lists need the same number of rows and
                         // cells.
                         l.PuzzleList = {"C A F \xC9 X", "Q N I \xD1 O", "\xDC B E R Z"};
                         l.AnswerList = {"C A F \xC9 -", "- N I \xD1 O", "\xDC B E R -"};
                         // Bank entries are in capitals and without inner spaces, so "ice cream"
                         // is ICECREAM. APPLE and ICECREAM are in no row of this small grid, which
                         // is only sample input for the page writer.
                         l.WBank1 = {"CAF\xC9", "NI\xD1O",
                                     "\xDC"
                                     "BER",
                                     "APPLE", "ICECREAM"};
                     }});
    cases.push_back(
        {"wordsearch_meanings", 10, [](ActivityState& s, HandOverLists& l, Random&) {
             s.ActivityKind = kWordSearch;
             LoadWords(s);
             DefaultFormat(s, " Word Search");
             s.PuzzleTableTag = "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" "
                                "bordercolor=\"#FF0000\" bgcolor=\"#FFFF80\" >";
             s.PageFontAttr = "color=\"#0000FF\"";
             s.WordBankKind = 2;
             l.PuzzleList = {"C A F \xC9", "N I \xD1 O"};
             l.AnswerList = {"C A F \xC9", "N I \xD1 O"};
             // The numbers count the bank's entries, not the word list: "above or beyond" is word
             // 4 there but entry 3 here.
             l.WBank1 = {"1) a small restaurant", "2) a young boy", "3) above or beyond"};
         }});
    cases.push_back({"wordsearch_nobank", 11, [](ActivityState& s, HandOverLists& l, Random&) {
                         s.ActivityKind = kWordSearch;
                         LoadWords(s);
                         DefaultFormat(s, " Word Search");
                         s.PuzzleTableTag =
                             "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
                         // WBank1 is filled below all the same, so the writer has words at hand
                         // that this kind of bank does not call for.
                         s.WordBankKind = 0;
                         l.PuzzleList = {"A B", "C D"};
                         l.AnswerList = {"A -", "- D"};
                         l.WBank1 = {"AB", "CD"};
                     }});
    cases.push_back(
        {"crossword", 12, [](ActivityState& s, HandOverLists& l, Random&) {
             s.ActivityKind = kCrossword;
             LoadWords(s);
             DefaultFormat(s, " Crossword");
             Decorate(s);
             s.PuzzleTableTag =
                 "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" "
                 "height=\"20\" bordercolor=\"#000000\" bgcolor=\"white\" >";
             s.PageFontAttr = "color=\"#008000\"";
             SetCrossword(s);
             // WBank1 holds the clues down and WBank2 those across. Number 2 is FAÇADE, down from
             // (2,5); 1 and 3 are CAFÉ and NIÑO, which run across.
             l.WBank1 = {" 2) the front of a building"};
             l.WBank2 = {" 1) a small restaurant", " 3) a young boy"};
         }});
    return cases;
}

// A French list built into a real word search: a page of accented capitals
// with little else is where a browser left to guess the encoding goes wrong.
inline std::vector<PageCase> AccentCases() {
    // Loads and marks the whole list, so no separate marking step is needed here. Like LoadWords
    // it sets the list name, and must therefore run before DefaultFormat.
    const auto load = [](ActivityState& s) {
        static const char* const kPairs[][2] = {
            {"\xE9l\xE8ve", "un \xE9l\xE8ve de l'\xE9"
                            "cole"},
            {"gar\xE7on", "un jeune gar\xE7on"},
            {"for\xEAt", "une for\xEAt de ch\xEAnes"},
            {"ch\xE2teau", "un ch\xE2teau fort"},
            {"fen\xEAtre", "la fen\xEAtre ouverte"},
            {"No\xEBl", "le jour de No\xEBl"},
            {"h\xF4pital", "un h\xF4pital"},
            {"cr\xE8me", "la cr\xE8me fra\xEE"
                         "che"},
        };
        s.WordCount = 8;
        for (int i = 1; i <= 8; ++i) {
            s.Words[i] = kPairs[i - 1][0];
            s.Definitions[i] = kPairs[i - 1][1];
            // All eight words are marked, and MarkedCount below says the same; a change to the
            // number of rows has to reach the count, the loop and that field.
            s.WordState[i] = 1;
        }
        s.MarkedCount = 8;
        s.ListName = "Vocabulaire fran\xE7"
                     "ais";
    };
    std::vector<PageCase> cases;
    // One case for each kind of bank: 1 gives the words case seed 31, and 2 the meanings case seed
    // 32. The seeds typed in below go on from 33.
    for (const int bank : {1, 2}) {
        // The Setup is stored and run after this function has returned, so it captures bank and
        // load by value. Captured by reference, both would be gone by then.
        cases.push_back({bank == 1 ? "french_wordsearch_words" : "french_wordsearch_meanings",
                         static_cast<std::uint64_t>(30 + bank),
                         [=](ActivityState& s, HandOverLists& l, Random& r) {
                             s.ActivityKind = kWordSearch;
                             load(s);
                             DefaultFormat(s, " Mots cach\xE9s");
                             s.PuzzleTableTag =
                                 "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
                             s.WordBankKind = static_cast<std::int16_t>(bank);
                             // The grid size is set before the build. The longest words, such as
                             // "château", have seven letters and fit a 12 by 12 grid in any
                             // direction.
                             s.GridAcross = 12;
                             s.GridDown = 12;
                             // Builds a real grid from the generator, unlike the typed-in rows in
                             // PageCases, so the letters on the page depend on the seed and on the
                             // builder's draws.
                             BuildWordSearch(s, l, r);
                         }});
    }
    // The other activities from the same list, one meaning typed with a
    // character reference, as a teacher may type it.
    const auto start = [=](ActivityState& s, ActivityKindCode kind, const char* title) {
        s.ActivityKind = kind;
        load(s);
        // Has to come after load, which writes the same entry with the plain byte for ç. The word
        // search cases call load directly and keep that byte.
        s.Definitions[2] = "un jeune gar&ccedil;on";
        DefaultFormat(s, title);
    };
    cases.push_back({"french_crossword", 33, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kCrossword, " Mots crois\xE9s");
                         s.PuzzleTableTag =
                             "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                             "width=\"100%\" height=\"20\" bordercolor=\"#000000\" "
                             "bgcolor=\"white\" >";
                         // WordMarks is a separate set of marks from the WordState that load
                         // fills. Both cover all eight words here.
                         for (int i = 1; i <= 8; ++i)
                             s.WordMarks[i] = 1;
                         s.BestPuzzle = 1;
                         s.CrosswordQuality = 100;
                         BuildCrossword(s, l, r);
                     }});
    cases.push_back({"french_scramble", 34, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kScramble, " Anagrammes");
                         s.GiveDefinition = -1;
                         FillScramble(s, l, r);
                     }});
    cases.push_back({"french_studyguide", 35, [=](ActivityState& s, HandOverLists& l, Random&) {
                         start(s, kStudyGuide, " Fiches");
                         FillStudyGuide(s, l);
                     }});
    cases.push_back({"french_fillin", 36, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kFillInQuiz, " Questionnaire");
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back(
        {"french_multiplechoice", 37, [=](ActivityState& s, HandOverLists& l, Random& r) {
             start(s, kMultipleChoice, " Choix multiple");
             s.GiveDefinition = 0;
             FillQuizLists(s, l, r);
         }});
    return cases;
}

// A list file from someone else, written to harm: every text tries to open or
// close a tag or an attribute, or to end the e-mail directive comment. Each
// script sets window.pwned, so a page that runs any of them shows it.
inline void LoadHostileWords(ActivityState& s) {
    // Each script assigns its own number, so the value found in window.pwned points to the text
    // that ran: 3 means word 3, 7 the meaning of word 7. When several run, the last one wins. Give
    // a new text an unused number. Rows with plain accents are mixed in so that escaping and
    // encoding are tried together.
    static const char* const kPairs[][2] = {
        {"<script>window.pwned=1</script>", "<img src=x onerror=\"window.pwned=2\">"},
        {"na\xEFve", "</form><form action=\"https://elsewhere.example/steal\" method=\"POST\">"},
        {"<img src=x onerror=\"window.pwned=3\">", "a word with \"quotes\" and <b>tags</b>"},
        {"\"quoted\"", "</td></tr></table><script>window.pwned=4</script>"},
        {"caf\xE9", "--><script>window.pwned=5</script>"},
        {"Tom & Jerry", "cr\xE8me <u>br\xFBl\xE9"
                        "e</u>"},
        {"</strong></p><p onclick=\"window.pwned=6\">",
         "\xE9l\xE8ve \" onmouseover=\"window.pwned=7"},
        {"for\xEAt", "a forest"},
    };
    s.WordCount = 8;
    for (int i = 1; i <= 8; ++i) {
        s.Words[i] = kPairs[i - 1][0];
        s.Definitions[i] = kPairs[i - 1][1];
    }
    // Reaches the heading too, because DefaultFormat copies the list name into HeadingText. The
    // text tries to end a comment and a title element before it opens its script.
    s.ListName = "Evil \"list\" --></title><script>window.pwned=8</script>";
}

// The address first closes its quoted value and adds a second S-Email-Address, which would send
// the answers elsewhere, then tries to end the comment around the directive. The message carries a
// script followed by accented text that still has to be shown.
inline void HostileMail(ActivityState& s) {
    s.EmailAddress = "teacher@school.example\" S-Email-Address=\"thief@elsewhere.example"
                     "--><script>window.pwned=9</script>";
    s.ConfirmMessage = "<script>window.pwned=10</script>Merci, \xE9l\xE8ve!";
}

inline std::vector<PageCase> HostileCases() {
    std::vector<PageCase> cases;
    // Gives every hostile case the full set of extras, including a harmless link, so a case that
    // tests the link must replace it after this call. The kind comes in as an int and is narrowed
    // to the field's 16 bits.
    const auto start = [](ActivityState& s, int kind, const char* kindName) {
        s.ActivityKind = static_cast<std::int16_t>(kind);
        LoadHostileWords(s);
        MarkSome(s);
        DefaultFormat(s, kindName);
        Decorate(s);
    };
    cases.push_back({"hostile_studyguide", 21, [=](ActivityState& s, HandOverLists& l, Random&) {
                         start(s, kStudyGuide, " Study Guide");
                         // The link is left out: a page never carries a script address.
                         s.LinkUrl = "javascript:window.pwned=11";
                         // The link's text is hostile as well, so a page that dropped only the
                         // address and kept the text would have to escape it.
                         s.LinkText = "<script>window.pwned=12</script>Back";
                         FillStudyGuide(s, l);
                     }});
    cases.push_back({"hostile_scramble", 22, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kScramble, " Scramble");
                         // An ordinary http address, so a check of the scheme alone lets it
                         // through. The quote inside it would end the attribute and start an
                         // onmouseover handler unless it is escaped.
                         s.LinkUrl =
                             "http://school.example/?a=1&b=2\" onmouseover=\"window.pwned=13";
                         s.LinkText = "<b onclick=\"window.pwned=14\">Back</b>";
                         FillScramble(s, l, r);
                         s.GiveDefinition = -1;
                     }});
    cases.push_back(
        {"hostile_fillin_email", 23, [=](ActivityState& s, HandOverLists& l, Random& r) {
             start(s, kFillInQuiz, " Fill-In Quiz");
             HostileMail(s);
             // Browsers skip leading spaces and ignore case in a scheme, so this is still a script
             // address. A plain comparison with "javascript:" at the start would miss it.
             s.LinkUrl = " JavaScript:window.pwned=15";
             FillQuizLists(s, l, r);
         }});
    cases.push_back({"hostile_mc_email", 24, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kMultipleChoice, "");
                         HostileMail(s);
                         // With 0 here and -1 in hostile_mc_print, the two cases cover both forms
                         // of the question, so words and meanings each take their turn as question
                         // and as answers.
                         s.GiveDefinition = 0;
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back({"hostile_mc_print", 25, [=](ActivityState& s, HandOverLists& l, Random& r) {
                         start(s, kMultipleChoice, "");
                         s.GiveDefinition = -1;
                         FillQuizLists(s, l, r);
                     }});
    cases.push_back(
        {"hostile_wordsearch_words", 26, [=](ActivityState& s, HandOverLists& l, Random&) {
             start(s, kWordSearch, " Word Search");
             s.PuzzleTableTag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
             s.WordBankKind = 1;
             // Single cells hold markup characters, so escaping is needed for each letter of the
             // grid and not just for whole words. The answer rows must line up with these cell by
             // cell.
             l.PuzzleList = {"< B > \xC9", "\" Q \" \xCF", "F O R \xCA"};
             l.AnswerList = {"< B > \xC9", "\" * \" \xCF", "F O R \xCA"};
             l.WBank1 = {"<B>", "\"Q\"", "FOR\xCAT", "<SCRIPT>WINDOW.PWNED=16</SCRIPT>"};
         }});
    cases.push_back(
        {"hostile_wordsearch_meanings", 27, [=](ActivityState& s, HandOverLists& l, Random&) {
             start(s, kWordSearch, " Word Search");
             s.PuzzleTableTag = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >";
             s.WordBankKind = 2;
             l.PuzzleList = {"N A \xCF V E", "< / > \" X"};
             l.AnswerList = {"N A \xCF V E", "< / > \" *"};
             // Puts meanings 1, 2 and 7 in the bank as entries 1 to 3: an image tag, a form tag
             // and a quote that breaks out of an attribute. Each ends in a line break, unlike the
             // bank typed in for wordsearch_meanings.
             l.WBank1 = {" 1)  " + s.Definitions[1] + "\n", " 2)  " + s.Definitions[2] + "\n",
                         " 3)  " + s.Definitions[7] + "\n"};
         }});
    cases.push_back({"hostile_crossword", 28, [=](ActivityState& s, HandOverLists& l, Random&) {
                         start(s, kCrossword, " Crossword");
                         s.PuzzleTableTag =
                             "<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                             "width=\"100%\" height=\"20\" bordercolor=\"#000000\" "
                             "bgcolor=\"white\" >";
                         // Keeps the ordinary grid with its numbers 1 to 3; the markup cells in
                         // row 12 touch none of its words.
                         SetCrossword(s);
                         // A "word" of markup characters across from (12,10).
                         const char* markup[] = {"<", "\"", ">"};
                         for (int i = 0; i < 3; ++i)
                             s.CrossLetters[12][10 + i] = markup[i];
                         // Goes on from the three numbers SetCrossword placed, and is the number
                         // the clue for these cells carries.
                         s.CrossNumbers[12][10] = 4;
                         // The clues are picked by hand, without regard to marks. That brings in
                         // meaning 4, which closes a table and opens a script: MarkSome leaves its
                         // word unmarked.
                         l.WBank1 = {" 2) " + s.Definitions[4], " 4) " + s.Definitions[2]};
                         l.WBank2 = {" 1) " + s.Definitions[1], " 3) " + s.Definitions[5]};
                     }});
    return cases;
}

} // namespace lq::samples
