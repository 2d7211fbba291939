// Bringing a list in through the title screen's "Import List" and its
// preview, making an activity of it, and taking a list out again.
#include "PagesScreenSupport.h"

#include "base/TextFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Runs list import and export through the title screen and compares the resulting files byte for
// byte. SetUp leaves one list, Animals, with the single pair Hund and dog, so that name is taken
// and an export has one pair to write. Files to import and export targets live in a sibling
// folder, since the program refuses to export into its own. Dialog answers, file choices and save
// targets are queued on desktop() before the click or key that uses them, and shown messages are
// read back from it.
class ImportListScreen : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc)
            << "Animals\r\nHund\r\ndog\r\n";
        elsewhere_ = appFolder().parent_path() / "files";
        fs::create_directories(elsewhere_);
    }
    void TearDown() override {
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }

    // Gives the window the keyboard, as a click on it would.
    static void Activate(QWidget* window) {
        // Qt gives a widget keyboard focus only while its window is active, so a window is
        // activated before keys and focus are tested on it.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        Settle(0);
    }

    fs::path elsewhere_;
};

TEST_F(ImportListScreen, ImportThroughThePreviewThenMakeAnActivity) {
    // A spreadsheet's semicolon CSV with a header row, a pair a list cannot
    // store and a quoted field with a line break.
    const fs::path file = elsewhere_ / "Animals.csv";
    // The literal is split after \xa4 because a hex escape takes in all following hex digits: the
    // c of "chle" would otherwise become part of it. The bytes C3 A4 are an a with umlaut in
    // UTF-8; C2 98 is the control character U+0098.
    std::ofstream(file, std::ios::binary) << "German;English\r\n"
                                             "Katze;cat\r\n"
                                             "L\xc3\xa4"
                                             "chle \xc2\x98;smile\r\n"
                                             "\"Maus\r\nchen\";little mouse\r\n"
                                             "Vogel;bird\r\n";
    OpenTitle();
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    auto* importButton = Control<QToolButton>("Title", "ImportList");
    ASSERT_NE(importButton, nullptr);
    EXPECT_EQ(importButton->text(), "Import List");
    EXPECT_EQ(importButton->toolTip(), "Bring in a list from a file");
    // The two commands stand right after "Delete List".
    QStringList captions;
    // Separators are actions too, so they are dropped before positions are counted.
    for (QAction* action : importButton->parentWidget()->actions())
        if (!action->isSeparator())
            captions << action->text();
    // mid(2, 4) takes the captions at positions 2 to 5, which pins both new commands and their
    // neighbours on either side.
    EXPECT_EQ(captions.mid(2, 4),
              (QStringList{"Delete List", "Import List", "Export List", "Options"}));
    desktop().files.push_back(PathToQString(file));
    importButton->click();

    ASSERT_TRUE(WaitFor([] { return FindScreen("ImportPreview") != nullptr; }));
    QWidget* preview = Screen("ImportPreview");
    Activate(preview);
    EXPECT_EQ(desktop().dialogs, QStringList{"Import List"});
    auto* separator = Control<QComboBox>("ImportPreview", "Separator");
    auto* name = Control<QLineEdit>("ImportPreview", "ListName");
    auto* pairs = Control<QTableWidget>("ImportPreview", "Pairs");
    auto* skipped = Control<QPlainTextEdit>("ImportPreview", "Skipped");
    auto* header = Control<QCheckBox>("ImportPreview", "SkipHeader");
    auto* swap = Control<QCheckBox>("ImportPreview", "Swap");
    // All six pointers are checked at once, before the first is dereferenced; a missing control
    // ends the test instead of crashing it.
    ASSERT_TRUE(separator && name && pairs && skipped && header && swap);
    EXPECT_EQ(separator->currentText(), "Semicolon");
    // The file's name is taken: the next free one is proposed.
    EXPECT_EQ(name->text(), "Animals (2)");
    EXPECT_TRUE(Control<QLabel>("ImportPreview", "NameNote")->text().contains("already exists"));
    // Five rows from six line breaks: the header, three plain pairs and the quoted one, whose
    // inner break does not start a new row.
    ASSERT_EQ(pairs->rowCount(), 5);
    EXPECT_EQ(pairs->item(0, 1)->text(), "German");
    // The line break inside the quoted field has become a single space, since a list file keeps
    // each entry on one line.
    EXPECT_EQ(pairs->item(3, 1)->text(), "Maus chen");
    // The pair that cannot be stored stays in the table, with the reason in column 3 naming the
    // character and its code.
    EXPECT_TRUE(pairs->item(2, 3)->text().contains("\"\u0098\" (U+0098)"));

    // By keyboard: the header row is skipped and the columns swapped.
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Space);
    swap->setFocus();
    QTest::keyClick(swap, Qt::Key_Space);
    // Ticking the header box removes one of the five rows at once; the table is rebuilt without
    // reopening the preview.
    ASSERT_EQ(pairs->rowCount(), 4);
    EXPECT_EQ(pairs->item(0, 1)->text(), "cat");
    EXPECT_EQ(pairs->item(0, 2)->text(), "Katze");
    // A skipped row is not dropped silently: it is listed with its line number and its text as
    // read, before the swap.
    EXPECT_TRUE(skipped->toPlainText().contains("Line 1: header row: German;English"));

    // Enter imports; the pair that cannot be stored is skipped when asked.
    desktop().answers.push_back(Answer::Ok);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([] { return FindScreen("ImportPreview") == nullptr; }));
    // Two messages: the question about the pair that cannot be stored, then the report of the
    // import.
    ASSERT_EQ(desktop().messages.size(), 2u);
    EXPECT_EQ(desktop().messages[0].buttons, Buttons::OkCancel);
    // Cancel is the default, so a stray Enter at the question does not drop pairs.
    EXPECT_EQ(desktop().messages[0].defaultAnswer, Answer::Cancel);
    EXPECT_TRUE(desktop().messages[0].text.startsWith("1 pair cannot be stored: on line 3"));
    // Four rows were left after the header; less the one bad pair, that makes 3.
    EXPECT_EQ(desktop().messages[1].text, "The list \"Animals (2)\" was imported with 3 pairs.");
    // The new list is appended after a separator line and the old list's bytes stay as they were.
    // Swapping put the English word first in each pair.
    EXPECT_EQ(*ReadFileBytes(appFolder() / "TheLists.dat"),
              "Animals\r\nHund\r\ndog\r\n<New List>\r\nAnimals (2)\r\ncat\r\nKatze\r\n"
              "little mouse\r\nMaus chen\r\nbird\r\nVogel\r\n");

    // A study guide of the new list.
    Click("Title", "Command1_3");
    ASSERT_TRUE(WaitFor([] { return FindScreen("ChooseList") != nullptr; }));
    auto* lists = Control<QListWidget>("ChooseList", "TheLists");
    // A prefix match allows the entry to carry more text after the name. The older list, plain
    // "Animals", does not start with "Animals (2)", so one match is expected.
    const auto found = lists->findItems("Animals (2)", Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    lists->setCurrentItem(found.first());
    Click("ChooseList", "Command1");
    ASSERT_TRUE(WaitFor([] { return FindScreen("PickWords") != nullptr; }));
    auto* words = Control<QListWidget>("PickWords", "TheWords");
    // Three words again confirm that the header and the bad pair never reached the list file.
    ASSERT_EQ(words->count(), 3);
    for (int i = 0; i < words->count(); ++i)
        words->item(i)->setSelected(true);
    Click("PickWords", "Command2");
    ASSERT_TRUE(WaitFor([] { return FindScreen("FormatForm") != nullptr; }, 20000));
    Click("FormatForm", "Command1");
    const std::string page = *ReadFileBytes(TempFolder() / "temp.htm");
    EXPECT_NE(page.find("little mouse"), std::string::npos);
    EXPECT_NE(page.find("Maus chen"), std::string::npos);
}

TEST_F(ImportListScreen, RefusedFilesWriteNothing) {
    // The bytes are kept to prove at the end that neither the refusal nor the cancelled import
    // touched the file.
    const std::string lists = *ReadFileBytes(appFolder() / "TheLists.dat");
    const fs::path binary = elsewhere_ / "picture.png";
    // The length 16 is given because the data holds zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    std::ofstream(binary, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    OpenTitle();
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    desktop().files.push_back(PathToQString(binary));
    Click("Title", "ImportList");
    // No waiting here: the refusal has to come within the click itself, before any preview opens.
    EXPECT_EQ(FindScreen("ImportPreview"), nullptr);
    EXPECT_EQ(desktop().MessageTexts(),
              QStringList{"The file \"picture.png\" is not a text file. Nothing was imported."});

    // A name taken by hand, then a pair Cancelled away: nothing is written.
    const fs::path text = elsewhere_ / "words.txt";
    // Three lines for three cases: a pair with a character that cannot be stored, a good pair, and
    // a line without a tab that becomes a pair when split at w.
    std::ofstream(text, std::ios::binary) << "Smile \xc2\x98\thappy\nHund\tdog\n"
                                          << "x" << std::string(4100, 'w') << "\n";
    desktop().files.push_back(PathToQString(text));
    Click("Title", "ImportList");
    ASSERT_TRUE(WaitFor([] { return FindScreen("ImportPreview") != nullptr; }));
    auto* name = Control<QLineEdit>("ImportPreview", "ListName");
    auto* import = Control<QPushButton>("ImportPreview", "ImportButton");
    EXPECT_EQ(name->text(), "words");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Animals");
    // Typing the taken name disables the import at once, and the note offers the next free one.
    // The next keys extend the name to "Animals too", which is free.
    EXPECT_FALSE(import->isEnabled());
    EXPECT_TRUE(Control<QLabel>("ImportPreview", "NameNote")->text().contains("Animals (2)"));
    QTest::keyClicks(name, " too");
    EXPECT_TRUE(import->isEnabled());
    // A meaning longer than a line of the list file holds: the pair is
    // marked with its reason, to be skipped as any pair that cannot be stored.
    auto* separator = Control<QComboBox>("ImportPreview", "Separator");
    auto* custom = Control<QLineEdit>("ImportPreview", "CustomSeparator");
    // Entry 3 of the separators makes the custom field count. It is chosen before typing into that
    // field.
    separator->setCurrentIndex(3);
    custom->setFocus();
    QTest::keyClicks(custom, "w");
    auto* pairs = Control<QTableWidget>("ImportPreview", "Pairs");
    // With w as separator only the long line splits, as the other two contain no w. Its first w is
    // used up, so 4099 of the 4100 remain as the meaning, over the limit of 4096.
    ASSERT_EQ(pairs->rowCount(), 1);
    EXPECT_TRUE(pairs->item(0, 3)->text().contains("at most 4096")) << pairs->item(0, 3)->text().toStdString();
    // Back to the first separator, where Hund and dog can be imported but the first line still
    // cannot, so the click below must ask.
    separator->setCurrentIndex(0);
    EXPECT_TRUE(import->isEnabled());

    desktop().answers.push_back(Answer::Cancel);
    import->click();
    EXPECT_NE(FindScreen("ImportPreview"), nullptr) << "Cancel goes back to the preview";
    // Cancelling the question left the preview open, so it has to be closed separately.
    QTest::keyClick(Screen("ImportPreview"), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return FindScreen("ImportPreview") == nullptr; }));
    EXPECT_EQ(*ReadFileBytes(appFolder() / "TheLists.dat"), lists);
}

TEST_F(ImportListScreen, TheListFileItselfAndWhatIsNoFileAreRefused) {
    // A reader waiting on a FIFO ends the run instead of hanging it.
    ::alarm(120);
    const fs::path list = appFolder() / "TheLists.dat";
    const std::string lists = *ReadFileBytes(list);
    // The link has another name and folder than the list file, so the refusal must come from
    // seeing that both are the same file, not from comparing paths.
    fs::create_symlink(list, elsewhere_ / "mine.txt");
    // Opening a FIFO for reading blocks until someone writes to it, so the program has to look at
    // the file's type before opening it.
    ASSERT_EQ(::mkfifo((elsewhere_ / "pipe.txt").c_str(), 0644), 0);
    OpenTitle();
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    const struct {
        const char* file;
        const char* says;
    } rows[] = {
        {"mine.txt", "The file \"mine.txt\" is the list file Lexiquill itself uses; its lists "
                     "are already there. Nothing was imported."},
        {"pipe.txt", "\"pipe.txt\" is a FIFO (named pipe), not a file. Nothing was imported."},
    };
    // Both refusals share the same steps. The trace names the file in a failure, as the checks
    // stand on the same lines for both rows.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        // Messages pile up from one round to the next; clearing them lets the exact comparison
        // below see this row's message alone.
        desktop().messages.clear();
        desktop().files.push_back(PathToQString(elsewhere_ / r.file));
        Click("Title", "ImportList");
        EXPECT_EQ(FindScreen("ImportPreview"), nullptr);
        EXPECT_EQ(desktop().MessageTexts(), QStringList{r.says});
    }
    // This must come before the list file is replaced below: reading it afterwards would wait on
    // the FIFO.
    EXPECT_EQ(*ReadFileBytes(list), lists);

    // The list file itself a FIFO: the preview says so and imports nothing.
    fs::remove(list);
    ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
    // The pair itself is good, so the disabled button can be put down to the list file alone.
    std::ofstream(elsewhere_ / "words.txt", std::ios::binary) << "Hund\tdog\n";
    desktop().files.push_back(PathToQString(elsewhere_ / "words.txt"));
    Click("Title", "ImportList");
    ASSERT_TRUE(WaitFor([] { return FindScreen("ImportPreview") != nullptr; }));
    // The reason stands in the preview's note, not in a message box, and the button stays
    // disabled.
    EXPECT_EQ(Control<QLabel>("ImportPreview", "NameNote")->text().toStdString(),
              "\"" + list.string() + "\" is a FIFO (named pipe), not a file.");
    EXPECT_FALSE(Control<QPushButton>("ImportPreview", "ImportButton")->isEnabled());
    QTest::keyClick(Screen("ImportPreview"), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return FindScreen("ImportPreview") == nullptr; }));
    ::alarm(0);
}

TEST_F(ImportListScreen, ExportThroughTheDialog) {
    OpenTitle();
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    auto* exportButton = Control<QToolButton>("Title", "ExportList");
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->toolTip(), "Save a list to a file");
    exportButton->click();
    ASSERT_TRUE(WaitFor([] { return FindScreen("ExportList") != nullptr; }));
    auto* format = Control<QComboBox>("ExportList", "Format");
    format->setFocus();
    // One step down from the first format reaches CSV.
    QTest::keyClick(format, Qt::Key_Down); // CSV

    // The program's own folder is refused, another is written.
    desktop().saveFiles.push_back(PathToQString(appFolder() / "out.csv"));
    Click("ExportList", "ExportButton");
    // The refusal leaves the export window open with its format kept, so the second try below
    // needs no new choice.
    EXPECT_TRUE(desktop().MessageTexts().last().contains("own folders"));
    EXPECT_FALSE(fs::exists(appFolder() / "out.csv"));

    const fs::path target = elsewhere_ / "out.csv";
    desktop().saveFiles.push_back(PathToQString(target));
    // Return in the format box has to start the export, as pressing the button does.
    QTest::keyClick(format, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([] { return FindScreen("ExportList") == nullptr; }));
    // The CSV begins with the UTF-8 byte order mark, has no header row and ends its line with CR
    // LF.
    EXPECT_EQ(*ReadFileBytes(target), "\xEF\xBB\xBFHund,dog\r\n");
}

TEST_F(ImportListScreen, ExportQuizQuestionsThroughTheDialogWithTheReverseBox) {
    OpenTitle();
    ASSERT_TRUE(WaitFor([] { return FindScreen("Title") != nullptr; }));
    Click("Title", "ExportList");
    ASSERT_TRUE(WaitFor([] { return FindScreen("ExportList") != nullptr; }));
    Activate(Screen("ExportList"));
    auto* format = Control<QComboBox>("ExportList", "Format");
    auto* reverse = Control<QCheckBox>("ExportList", "Reverse");
    EXPECT_FALSE(reverse->isEnabled()); // a list file has no direction
    format->setFocus();
    // Three steps down from the first entry, checked by its caption so that a changed order of
    // formats is noticed.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(format, Qt::Key_Down);
    EXPECT_EQ(format->currentText(), "Quiz questions for Moodle: GIFT (UTF-8)");
    // The box becomes available with a quiz format, where a question can be asked either way
    // round.
    ASSERT_TRUE(reverse->isEnabled());
    // Tab must lead from the format straight to the box, so the whole export works without a
    // mouse.
    QTest::keyClick(format, Qt::Key_Tab);
    ASSERT_TRUE(reverse->hasFocus());
    QTest::keyClick(reverse, Qt::Key_Space);
    EXPECT_TRUE(reverse->isChecked());

    const fs::path target = elsewhere_ / "animals.txt";
    desktop().saveFiles.push_back(PathToQString(target));
    QTest::keyClick(reverse, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([] { return FindScreen("ExportList") == nullptr; }));
    // With the box ticked, Hund is the question and dog the answer. Lines end in a bare LF here,
    // unlike in the CSV, and one pair yields one short-answer question.
    EXPECT_EQ(*ReadFileBytes(target),
              "$CATEGORY: Animals\n\n::Animals 1 short answer::[plain]Hund {=dog}\n");
    // One word cannot make a multiple-choice question: the teacher is told.
    EXPECT_EQ(desktop().MessageTexts().last(),
              "The list \"Animals\" was saved to \"" + PathToQString(target) +
                  "\".\n\nThe list \"Animals\" has fewer than five different meanings: a "
                  "multiple-choice question needs its answer and three other choices, so only "
                  "short-answer questions were written.");
}

} // namespace
} // namespace lq::test
