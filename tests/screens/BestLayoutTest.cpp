// A crossword of chosen words that cannot be made: the give-up box with its
// second button, through the real windows, and the pages of the best layout.
#include "PagesScreenSupport.h"

#include "base/TextFile.h"
#include "publish/SaveActivity.h"
#include "puzzles/Builders.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <fstream>
#include <map>
#include <set>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// One word for each letter from a to z, so WordOf takes 0 to 25.
constexpr int kWordCount = 26;

// "aaaaaaaaaaaa" to "zzzzzzzzzzzz": no two share a letter, and 26 of them do
// not fit the grid standing alone, so every attempt falls short.
std::string WordOf(int i) {
    // WordOf(2) is twelve times "c". The first letter alone identifies a word, which the clue
    // check below relies on.
    return std::string(12, static_cast<char>('a' + i));
}

class BestLayoutTest : public ScreenFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, because the files below are written into its application
        // folder.
        ScreenFixture::SetUp();
        // The list's name on the first line, then a line for each word followed by a line for its
        // meaning.
        std::string file = "Letters\r\n";
        for (int i = 0; i < kWordCount; ++i)
            file +=
                WordOf(i) + "\r\nmeaning of " + std::string(1, static_cast<char>('a' + i)) + "\r\n";
        // Binary mode keeps the \r\n pairs as written, and truncating leaves this as the only
        // list, so row 0 is the right one to choose. The stream is a temporary, so the file is
        // complete and closed when the statement ends.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << file;
        if (!fs::exists(appFolder() / "images" / "pageback.jpg"))
            std::ofstream(appFolder() / "images" / "pageback.jpg", std::ios::binary) << "jpeg";
    }
    void TearDown() override {
        // The results have to be closed while the base fixture is still in place.
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }

    // From the title screen to the builder with every word chosen; the box
    // answers `answer`.
    void BuildEveryWord(Answer answer) {
        // Queued before the first click, because the box appears during the build and needs its
        // answer ready. An ASSERT that fails in this helper returns from the helper alone, so each
        // test checks for the next screen itself.
        desktop().answers.push_back(answer);
        OpenTitle();
        ASSERT_TRUE(Reach("Title"));
        Click("Title", "Command1_1");
        ASSERT_TRUE(Reach("ChooseList"));
        Control<QListWidget>("ChooseList", "TheLists")->setCurrentRow(0);
        Click("ChooseList", "Command1");
        ASSERT_TRUE(Reach("CrossOption1"));
        Click("CrossOption1", "Command1");
        ASSERT_TRUE(Reach("CrossOption2"));
        Click("CrossOption2", "Command1"); // let me choose the words
        ASSERT_TRUE(Reach("PickWords"));
        auto* words = Control<QListWidget>("PickWords", "TheWords");
        // A count other than 26 means that the list was not read as written, and the selection
        // below would then prove nothing.
        ASSERT_EQ(words->count(), kWordCount);
        for (int i = 0; i < words->count(); ++i)
            words->item(i)->setSelected(true);
        Click("PickWords", "Command2");
    }

    void ExpectTheGiveUpBox() {
        // Exactly one box must have been shown. The assertion also keeps the index below from
        // reaching into an empty list.
        ASSERT_EQ(desktop().messages.size(), 1u);
        const auto& box = desktop().messages[0];
        EXPECT_EQ(box.text.toStdString(), kCrosswordFailText);
        EXPECT_EQ(box.caption, "Lexiquill");
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_EQ(box.named, "Use the Best Layout");
        // The wording is spelled out rather than taken from the program's constant, so a change to
        // the text shows up here.
        EXPECT_EQ(box.informative.toStdString(),
                  "Use the Best Layout keeps the words that fit and lists the ones left out.");
        EXPECT_EQ(box.defaultAnswer, Answer::Ok);
    }
};

TEST_F(BestLayoutTest, OkOnTheGiveUpBoxLeadsToTheTitleScreen) {
    BuildEveryWord(Answer::Ok);
    ASSERT_TRUE(Reach("Title"));
    // The title screen can be reached while the others are still closing, so their end is waited
    // for.
    EXPECT_TRUE(WaitFor([] { return !FindScreen("CrossPrint") && !FindScreen("WizBack"); }));
    ExpectTheGiveUpBox();
    EXPECT_EQ(FindScreen("FormatForm"), nullptr);
    // After giving up, the word banks must be empty, so nothing of the failed puzzle carries over.
    EXPECT_TRUE(Lists().WBank1.empty() && Lists().WBank2.empty());
}

// The boxes of a crossword page (main page: numbers; key: letters), row by
// row; "" where there is no letter box.
std::vector<std::string> Boxes(const std::string& page, const std::string& open,
                               const std::string& close) {
    // Steps through the page by looking for the nearest empty cell and the nearest letter cell and
    // taking whichever comes first. The list can come out shorter than the grid, so callers check
    // its size before indexing.
    std::vector<std::string> boxes;
    std::size_t at = 0;
    const std::string empty = "<td width=\"4%\"></td>";
    const std::string letter = "    <td width=\"4%\"><div align=\"center\"><center>";
    // 625 is 25 rows of 25 boxes.
    while (boxes.size() < 625) {
        const std::size_t e = page.find("\r\n" + empty + "\r\n", at);
        const std::size_t l = page.find("\r\n" + letter + "\r\n", at);
        if (e == std::string::npos && l == std::string::npos)
            break;
        if (l == std::string::npos || (e != std::string::npos && e < l)) {
            boxes.push_back("");
            // The match begins at the line break before the cell. Adding the cell's length and 2
            // stops on the line break after it, which the next search needs as its own leading
            // one; adding 4 would step over a neighbouring cell.
            at = e + empty.size() + 2;
            continue;
        }
        // The text between the two marks is the box's content: a letter on the key, a number or a
        // blank on the main page.
        const std::size_t from = page.find(open, l) + open.size();
        boxes.push_back(page.substr(from, page.find(close, from) - from));
        at = from;
    }
    return boxes;
}

// The clue lines under a heading of the main page.
std::vector<std::string> Clues(const std::string& page, const std::string& heading) {
    std::vector<std::string> out;
    // A heading that is not on the page gives an empty list, which equals the expected one when no
    // word runs in that direction.
    std::size_t at = page.find(heading + "\r\n<small>\r\n");
    if (at == std::string::npos)
        return out;
    // 11 is the length of the text searched for after the heading: two line breaks of 2 and the 7
    // characters of the small tag.
    at += heading.size() + 11;
    for (;;) {
        const std::size_t end = page.find("\r\n", at);
        const std::string line = page.substr(at, end - at);
        // The list ends at a line that is exactly the closing tag; every line before it is a clue,
        // returned without its line break.
        if (line == "</small>")
            return out;
        out.push_back(line);
        at = end + 2;
    }
}

TEST_F(BestLayoutTest, UseTheBestLayoutShowsTheResultsWithTheWordsLeftOutNamed) {
    BuildEveryWord(Answer::Named);
    ASSERT_TRUE(Reach("FormatForm"));
    EXPECT_TRUE(WaitFor([] {
        return !FindScreen("WizBack") && !FindScreen("PleaseWait2") && !FindScreen("CrossPrint");
    }));
    ExpectTheGiveUpBox();

    // Saved as any activity.
    const fs::path web = appFolder().parent_path() / "web";
    fs::create_directories(web);
    Click("FormatForm", "Command2");
    ASSERT_TRUE(Reach("SaveSteps"));
    // The folder is queued before the click, so the answer is there when the program asks for one.
    desktop().folders.push_back(PathToQString(web));
    Click("SaveSteps", "Command1");
    Click("SaveSteps", "Command4");
    // The pages are read only after the screen has closed, so the save is over by then.
    ASSERT_TRUE(WaitFor([] { return FindScreen("SaveSteps") == nullptr; }));
    const fs::path saved = web / kDefaultFolderName;
    const std::string page = *ReadFileBytes(saved / "temp.htm");
    const std::string key = *ReadFileBytes(saved / "tempanswer.htm");

    const std::vector<std::string> letters = Boxes(key, "<big>", "</big>");
    const std::vector<std::string> numbers =
        Boxes(page, "<small><small><small>", "</strong></small></small></small>");
    // Fatal, because letterAt below indexes up to 24 * 25 + 24 = 624.
    ASSERT_EQ(letters.size(), 625u);
    ASSERT_EQ(numbers.size(), 625u);
    // Squares beyond the edge count as empty, so words that touch the border begin and end like
    // any other and the loops below need no bounds of their own.
    auto letterAt = [&](int r, int c) {
        return r < 0 || c < 0 || r > 24 || c > 24 ? std::string() : letters[r * 25 + c];
    };

    // The words of the key: every run of letters, numbered in reading order
    // on its first square, with its clue under its direction.
    std::set<std::string> placed;
    std::vector<std::string> down, across;
    int expectedNumber = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 25; ++c) {
            // A letter box where no word starts holds this blank instead of a number.
            std::string number = "&nbsp;";
            // Down comes before across, so a square that started both would give the lower number
            // to the down word.
            for (const bool isDown : {true, false}) {
                // The bool becomes a step: down moves by row (1, 0), across by column (0, 1).
                const int dr = isDown, dc = !isDown;
                // A word starts where there is a letter here, none before it and one after it. The
                // last condition keeps a single square of a down word from counting as an across
                // word of one letter.
                if (letterAt(r, c).empty() || !letterAt(r - dr, c - dc).empty() ||
                    letterAt(r + dr, c + dc).empty())
                    continue;
                std::string word;
                for (int i = 0; !letterAt(r + i * dr, c + i * dc).empty(); ++i)
                    word += letterAt(r + i * dr, c + i * dc);
                EXPECT_TRUE(placed.insert(word).second) << word;
                number = std::to_string(++expectedNumber);
                // Numbers below 10 get a leading space. If the word of c's is third, its line is "
                // 3) meaning of c<br>".
                const std::string clue = (expectedNumber < 10 ? " " : "") + number +
                                         ") meaning of " + word.substr(0, 1) + "<br>";
                (isDown ? down : across).push_back(clue);
            }
            // Three cases: no letter expects "", the first square of a word its number, and any
            // other letter the blank.
            EXPECT_EQ(numbers[r * 25 + c], letterAt(r, c).empty() ? "" : number)
                << "box " << r + 1 << "," << c + 1;
        }
    // Whole lists are compared, so a missing, extra or misplaced clue fails, not only a wrong one.
    EXPECT_EQ(Clues(page, "<strong><u>Down:</strong></u><br>"), down);
    EXPECT_EQ(Clues(page, "<strong><u>Across:</strong></u><br>"), across);

    // Only the words chosen, each whole; the others are named on the screen.
    std::vector<std::string> leftOut;
    for (int i = 0; i < kWordCount; ++i)
        if (!placed.count(WordOf(i)))
            leftOut.push_back(WordOf(i));
    // Holds only when every run on the key is a chosen word. A run such as "aaab" would count as
    // placed while no word left the other list, and the sum would pass 26.
    EXPECT_EQ(placed.size() + leftOut.size(), static_cast<std::size_t>(kWordCount));
    // Both lists must have something in them, or the notice would not be tested with words kept
    // and words dropped.
    ASSERT_FALSE(leftOut.empty());
    ASSERT_FALSE(placed.empty());
    std::string named;
    // Joined in the order of the word list, which is the order the notice must use.
    for (const auto& w : leftOut)
        named += (named.empty() ? "" : ", ") + w;
    auto* notice = Control<QLabel>("FormatForm", "LeftOutNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text().toStdString(), "This crossword holds " +
                                                std::to_string(placed.size()) +
                                                " of your 26 words. " + "Left out: " + named + ".");
    // The whole text is there to read: wrapped, and scrolled where it is taller.
    auto* area = Control<QScrollArea>("FormatForm", "LeftOutArea");
    // heightForWidth is the height the wrapped text needs at the label's width; a smaller label
    // would cut off lines.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    // The scroll range must equal the hidden part: a notice of 200 in a viewport of 60 gives 140,
    // and one that fits gives 0.
    EXPECT_EQ(area->verticalScrollBar()->maximum(),
              std::max(0, notice->height() - area->viewport()->height()));
}

// The best puzzle of a list whose words share no letter holds the first
// word alone and names the others.
TEST_F(BestLayoutTest, TheBestPuzzleOfTheListNamesTheWordsLeftOut) {
    OpenTitle();
    ASSERT_TRUE(Reach("Title"));
    Click("Title", "Command1_1");
    ASSERT_TRUE(Reach("ChooseList"));
    Control<QListWidget>("ChooseList", "TheLists")->setCurrentRow(0);
    Click("ChooseList", "Command1");
    ASSERT_TRUE(Reach("CrossOption1"));
    Click("CrossOption1", "Command1");
    ASSERT_TRUE(Reach("CrossOption2"));
    Click("CrossOption2", "Command2"); // the best puzzle of the list
    ASSERT_TRUE(Reach("FormatForm"));
    // This way through the program keeps what fits without asking, so no box may have appeared.
    EXPECT_TRUE(desktop().messages.empty());
    auto* notice = Control<QLabel>("FormatForm", "LeftOutNotice");
    ASSERT_NE(notice, nullptr);
    const std::string text = notice->text().toStdString();
    // rfind with position 0 can match only at the start, so this tests how the text begins.
    EXPECT_EQ(text.rfind("This crossword holds 1 of your 26 words. Left out: ", 0), 0u) << text;
    int named = 0;
    // Each bool adds 0 or 1. No word can be found inside another, as each is made of its own
    // letter.
    for (int i = 0; i < kWordCount; ++i)
        named += text.find(WordOf(i)) != std::string::npos;
    // One word is placed and 25 are named; the check does not depend on which one was placed.
    EXPECT_EQ(named, kWordCount - 1) << text;
}

TEST_F(BestLayoutTest, TheListOfWordsLeftOutScrollsWhenItIsLong) {
    // The state is filled in by hand and the form opened directly, so the length of the notice
    // does not depend on a puzzle being built.
    ActivityState& s = State();
    s.ActivityKind = kCrossword;
    s.BestPuzzle = 0;
    s.MarkedCount = 75;
    // The words are counted from 1, and every one is marked and given a place in the order.
    for (int p = 1; p <= 75; ++p) {
        s.Words[p] = "longestwordinlist" + std::to_string(p);
        s.PlacementOrder[p] = static_cast<std::int16_t>(p);
    }
    // Word 1 is the only one given a record here, and the notice below must count it as the one
    // word held and leave 74 out.
    s.WordRecords[1] = {1, 2};
    OpenFormatForm();
    ASSERT_TRUE(Reach("FormatForm"));
    QWidget* form = FindScreen("FormatForm");
    // A maximized window would not keep the size set next. The height is asserted after settling,
    // because the layout could force a taller form.
    form->showNormal();
    form->resize(800, 600);
    Settle();
    ASSERT_EQ(form->height(), 600);
    auto* notice = Control<QLabel>("FormatForm", "LeftOutNotice");
    auto* area = Control<QScrollArea>("FormatForm", "LeftOutArea");
    // The names are in text order, not number order: "longestwordinlist10" comes before
    // "longestwordinlist2". The word ending in 1 is absent because it is placed.
    EXPECT_TRUE(notice->text().startsWith("This crossword holds 1 of your 75 words. Left out: "
                                          "longestwordinlist10, longestwordinlist11, "));
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    // Reached by Tab before the options, and scrolled by the arrow keys.
    EXPECT_EQ(area->focusPolicy(), Qt::StrongFocus);
    // The key presses below test the keyboard alone, so the area needs the focus first.
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Down);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");
    // The options below stay clear of it.
    auto* command1 = Control<QPushButton>("FormatForm", "Command1");
    EXPECT_LE(area->geometry().bottom(), command1->geometry().top());
}

TEST_F(BestLayoutTest, TheProgramsBoxHasBothButtonsAndOkAnswersEnterEscapeAndClose) {
    SetDesktop(nullptr); // the program's own box, answered by key presses
    // One way of closing the box and the answer it must give; act runs while the box is open.
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        Answer answer;
    };
    const Case cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, Answer::Ok},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::Ok},
        {"close box", [](QMessageBox* box) { box->close(); }, Answer::Ok},
        {"Use the Best Layout",
         [](QMessageBox* box) {
             for (QAbstractButton* b : box->buttons())
                 if (b->text() == "Use the Best Layout") {
                     // Space presses the button that has the focus, so the second button is
                     // reached without the mouse.
                     b->setFocus();
                     QTest::keyClick(b, Qt::Key_Space);
                 }
         },
         Answer::Named},
    };
    // A small panel where the wait screen stands, behind the box.
    QWidget panel;
    panel.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    panel.resize(420, 140);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of 420 by 140 is 210 by 70, so this puts the panel in the middle of the screen, where a
    // centred box would cover it.
    panel.move(screen.center() - QPoint(210, 70));
    panel.show();
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList buttons;
        QString defaultButton, title, informative;
        QRect boxFrame;
        QTimer act;
        // MessageOrNamed does not return until the box is closed, so the box has to be handled
        // from a timer that runs in its event loop. The timer fires every 20 ms and does nothing
        // until the box is the active modal window.
        QObject::connect(&act, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before acting, so that the same box is not handled twice.
            act.stop();
            // Everything is copied while the box is open; the expectations run after it has
            // closed.
            title = box->windowTitle();
            informative = box->informativeText();
            boxFrame = box->frameGeometry();
            // 0x26 is the ampersand that marks a shortcut letter, so "&OK" is compared as "OK".
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QChar(0x26));
            defaultButton =
                box->defaultButton() ? box->defaultButton()->text().remove(QChar(0x26)) : QString();
            c.act(box);
        });
        act.start(20);
        const Answer answer = Desktop().MessageOrNamed(kCrosswordFailText, kUseBestLayoutButton,
                                                       QString(), kUseBestLayoutInformative);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(informative, kUseBestLayoutInformative);
        // An empty rectangle intersects nothing, so without this check the next one would pass
        // even if the frame had never been recorded.
        EXPECT_FALSE(boxFrame.isEmpty());
        EXPECT_FALSE(boxFrame.intersects(panel.frameGeometry()))
            << boxFrame.y() << " " << boxFrame.height() << " / " << panel.frameGeometry().y();
        // The order of the buttons in a box differs between platforms, so they are sorted before
        // comparing.
        buttons.sort();
        EXPECT_EQ(buttons.join("|").toStdString(), "OK|Use the Best Layout");
        EXPECT_EQ(defaultButton, "OK");
        EXPECT_EQ(title, "Lexiquill");
    }
}

} // namespace
} // namespace lq::test
