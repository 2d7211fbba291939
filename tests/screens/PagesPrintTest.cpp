// Printing and saving a PDF from the results screen, driven by the keyboard
// with a scripted desktop.
#include "PagesScreenSupport.h"
#include "print/PrintActivity.h"
#include "publish/SaveActivity.h"
#include "publish/screens/OwnSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

#include <fstream>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Opens the results screen on a prepared activity and works it mostly by key presses, while the
// scripted desktop answers the file dialogs and records the messages. Saved PDFs go to out_, a
// temporary folder of the test's own, and are read back from disk or through command-line tools,
// so the file itself is judged and not only what the screen says.
class PrintTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        fs::create_directories(TempFolder());
        // QTemporaryDir reports a failed creation only through isValid(); without this check Out()
        // would hand out empty paths.
        ASSERT_TRUE(out_.isValid());
    }
    void TearDown() override {
        // Has to come before the base TearDown: the results screen would otherwise answer the
        // closing of its window with a question.
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    // A scramble of two words, as the word picker leaves it (or another
    // activity of the same two words).
    void OpenScramble(const std::string& heading, std::int16_t kind = kScramble) {
        // Words and Definitions are filled from index 1, the vectors in Lists() from 0: Words[1]
        // "cat" belongs to WBank1[0] "tca", WBank2[0] and AnswerList[0]. The entries must stay in
        // step when a word is added, and WordCount with them.
        ActivityState& s = State();
        s.ActivityKind = kind;
        s.HeadingText = heading;
        s.BodyTag = "<Body>";
        s.WordCount = 2;
        s.Words[1] = "cat";
        s.Words[2] = "dog";
        s.Definitions[1] = "a pet that purrs";
        s.Definitions[2] = "a pet that barks";
        Lists().Clear();
        Lists().WBank1 = {"tca", "gdo"};
        Lists().WBank2 = {"a pet that purrs", "a pet that barks"};
        Lists().AnswerList = {"cat", "dog"};
        OpenFormatForm();
        Front("FormatForm");
    }
    // Presses the results screen's button `name` from the keyboard.
    void Press(const char* name) {
        auto* button = Control<QPushButton>("FormatForm", name);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        // The key press below names no widget, so it is only meaningful once the focus has really
        // moved. A hidden or disabled button does not take it and fails here.
        ASSERT_EQ(Focused(), name);
        Key(Qt::Key_Space);
    }
    static QPrintPreviewDialog* Preview() {
        // The list of top-level widgets includes hidden ones, so a preview that is closed but not
        // yet deleted must not count as open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Waits for the preview, checks it shows pages, closes it with Escape.
    void PreviewShownThenEscaped() {
        ASSERT_TRUE(WaitFor([] { return Preview() != nullptr; })) << "no print preview";
        QPrintPreviewDialog* dialog = Preview();
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        // The page count stays 0 until the preview has been laid out, hence the wait instead of a
        // plain comparison.
        EXPECT_TRUE(WaitFor([pages] { return pages->pageCount() >= 1; }));
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        // Sent to the focused widget, as a real key would be. If that widget has no use for
        // Escape, the event climbs through its parents to the dialog, which closes on it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                        Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return Preview() == nullptr; })) << "Escape left it open";
    }
    QString Out(const char* name) const { return out_.filePath(name); }
    // Saves the PDF to `name` from the File menu, by its keys.
    void SavePdfFromMenu(const char* name) {
        // The answer has to be queued before the menu item is triggered, because the save dialog
        // takes it when it asks for a name.
        desktop().saveFiles.push_back(Out(name));
        auto* form = qobject_cast<QMainWindow*>(Front("FormatForm"));
        ASSERT_NE(form, nullptr);
        QMenu* file = form->findChild<QMenu*>("mnuFile");
        Key(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(WaitFor([file] { return file->isVisible(); }, 1000));
        // Walks down until the wanted item is active, which may need no step if opening the menu
        // already selected it. The limit of six keeps a missing item from looping forever; the
        // text check below then fails.
        for (int i = 0;
             i < 6 && (!file->activeAction() || file->activeAction()->objectName() != "mnuSavePdf");
             ++i)
            QTest::keyClick(file, Qt::Key_Down);
        ASSERT_EQ(file->activeAction()->text(), "Save as PDF...");
        QTest::keyClick(file, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(Out(name)); })) << "no PDF written";
    }
    static QString Tool(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // program that is not installed is recorded as a failure here and yields an empty text.
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The height of the first "Page" the PDF prints, in points, and its pages.
    std::pair<double, int> PageLabel(const char* name) {
        // With -bbox, pdftotext writes each word as an element with its box, the text following
        // the closing bracket. The two captures are the top and bottom edges: yMin 50 and yMax 62
        // give a height of 12.
        static const QRegularExpression kWord(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Page<"));
        const QString boxes = Tool("pdftotext", {"-bbox", Out(name), "-"});
        const auto m = kWord.match(boxes);
        // Without a match the height is 0, and a ratio built on it fails its comparison. The pages
        // are counted by their opening tags; the blank after "page" belongs to the search text,
        // and closing tags do not match.
        return {m.hasMatch() ? m.captured(2).toDouble() - m.captured(1).toDouble() : 0,
                int(boxes.count("<page "))};
    }

    // Deleted with everything in it when the fixture object is destroyed, which is after TearDown.
    QTemporaryDir out_;
};

TEST_F(PrintTest, PrintOpensThePreviewOfAFreshRunFromTheButtonAndTheMenu) {
    OpenScramble("Pets");
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "File menu's shortcut" : "button");
        // Removes the page of the previous pass, so that finding it afterwards proves this pass
        // wrote it. Removing a file that does not exist is no error.
        fs::remove(TempFolder() / "temp.htm");
        Front("FormatForm");
        if (fromMenu)
            Key(Qt::Key_P, Qt::ControlModifier);
        else
            Press("PrintButton");
        PreviewShownThenEscaped();
        EXPECT_TRUE(fs::exists(TempFolder() / "temp.htm")) << "the pages were not written";
        EXPECT_NE(FindScreen("FormatForm"), nullptr);
    }
    auto* print = Screen("FormatForm")->findChild<QAction*>("mnuPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), "Print...");
    // Covers both passes, as the messages are not cleared between them.
    EXPECT_TRUE(desktop().messages.empty()) << desktop().MessageTexts().join("|").toStdString();
}

TEST_F(PrintTest, SavesAPdfUnderTheHeadingInTheSaveScreensDirectory) {
    // The save screen's stored default directory is where the file is offered.
    ASSERT_TRUE(StoreSaveDirectory(AppFolder(), out_.path().toStdString()).ok());
    // The colon, slash and question mark cannot stand in every file system's names; each becomes
    // an underscore and the blank stays, giving "Pets_ cats_dogs_".
    OpenScramble("Pets: cats/dogs?");
    // Deliberately another name than the one offered, so the test can tell the chosen name from
    // the suggestion.
    desktop().saveFiles.push_back(Out("pets.pdf"));
    Press("SavePdfButton");

    ASSERT_EQ(desktop().saveStarts.size(), 1);
    EXPECT_EQ(desktop().saveStarts[0], Out("Pets_ cats_dogs_.pdf"));
    EXPECT_EQ(desktop().filters[0], "PDF documents (*.pdf)");
    QFile pdf(Out("pets.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no PDF written";
    EXPECT_EQ(pdf.read(5), "%PDF-");
    EXPECT_EQ(desktop().MessageTexts(),
              QStringList{"The activity was saved as \"" +
                          QDir::toNativeSeparators(Out("pets.pdf")) + "\"."});

    // Without a stored default the save screen proposes the program's own
    // folder here, where no file may go: the home folder is offered instead.
    // A cancelled dialog writes nothing and says nothing.
    ASSERT_TRUE(StoreSaveDirectory(AppFolder(), "").ok());
    desktop().saveFiles.push_back("");
    Press("SavePdfButton");
    ASSERT_EQ(desktop().saveStarts.size(), 2);
    EXPECT_EQ(desktop().saveStarts[1], QDir::home().filePath("Pets_ cats_dogs_.pdf"));
    // Still the one message of the first save.
    EXPECT_EQ(desktop().messages.size(), 1);
}

TEST_F(PrintTest, RefusedOrUnwritableTargetsWriteNothingAndSayWhy) {
    const QString elsewhere = Out("kept.pdf");
    { std::ofstream(elsewhere.toStdString()) << "kept"; }
    const QString link = Out("link.pdf");
    // The link points at an existing file, so a save that followed it would overwrite "kept"; the
    // end of the test looks for that.
    fs::create_symlink(elsewhere.toStdString(), link.toStdString());
    const QString mine = PathToQString(AppFolder() / "mine.pdf");
    const struct {
        const char* what;
        QString target;
        QString said;
    } cases[] = {
        {"a link", link,
         "The file \"" + link + "\" is a link to another place. Choose another name."},
        {"the program's folder", mine,
         "The file \"" + mine +
             "\" lies in one of Lexiquill's own folders. Choose another folder."},
        {"a folder that is not there", Out("missing/sheet.pdf"),
         "The file \"" + Out("missing/sheet.pdf") +
             "\" could not be written: No such file or directory."},
    };
    OpenScramble("Pets");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own messages, so those of the case before must go.
        desktop().messages.clear();
        desktop().saveFiles.push_back(c.target);
        Press("SavePdfButton");
        ASSERT_EQ(desktop().messages.size(), 1);
        EXPECT_EQ(desktop().messages[0].text.toStdString(), c.said.toStdString());
        // exists() follows links and is true for the link because its target is there, so a link
        // that is still a link is excused. One replaced by an ordinary file would fail, as would a
        // file created for the other two cases.
        EXPECT_FALSE(fs::exists(QStringToPath(c.target)) &&
                     !fs::is_symlink(QStringToPath(c.target)));
    }
    std::ifstream kept(elsewhere.toStdString());
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept") << "the file behind the link was written";
}

TEST_F(PrintTest, WhatThePageWriterRefusesIsSaidBeforeAPreviewOrAFile) {
    OpenScramble("Pets", kMultipleChoice); // two words cannot give four choices a question
    Press("PrintButton");
    Press("SavePdfButton");
    // Gives a preview that might open late the time to appear before its absence is checked.
    Settle();
    EXPECT_EQ(Preview(), nullptr);
    // No answer was queued for a save dialog: the refusal has to come before the name is asked
    // for.
    EXPECT_TRUE(desktop().saveStarts.isEmpty()) << "a file was asked for";
    // One message for each of the two buttons.
    ASSERT_EQ(desktop().messages.size(), 2u);
    for (const auto& said : desktop().messages)
        EXPECT_TRUE(said.text.contains("multiple choice")) << said.text.toStdString();
}

TEST_F(PrintTest, ThePreviewFillsTheScreenAtPageWidthWithPrintAndCloseInSight) {
    OpenScramble("Pets");
    Press("PrintButton");
    ASSERT_TRUE(WaitFor([] { return Preview() != nullptr; })) << "no print preview";
    QPrintPreviewDialog* dialog = Preview();
    auto* pages = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_LE(dialog->width(), screen.width()) << "wider than the screen";
    EXPECT_LE(dialog->height(), screen.height()) << "higher than the screen";
    // At least nine tenths of the available width. The multiplication comes first to keep integer
    // division from losing the fraction: 1366 * 9 / 10 is 1229.
    EXPECT_GE(dialog->width(), screen.width() * 9 / 10) << "not fitting the screen";
    QToolButton *print = nullptr, *close = nullptr;
    // The buttons are recognised by the text of their action. If one is not found its pointer
    // stays null and the next loop fails on it.
    for (auto* button : dialog->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->text() == "Print")
            print = button;
        if (button->defaultAction() && button->defaultAction()->text() == "Close")
            close = button;
    }
    for (QToolButton* button : {print, close}) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        // isVisible() is also true for a button cut off by the edge of its window, so its
        // rectangle is converted to the dialog's coordinates and must lie wholly inside.
        const QRect where(button->mapTo(dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog->rect().contains(where)) << button->text().toStdString();
    }
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([] { return Preview() == nullptr; })) << "Close left it open";
}

// The paper the teacher chose in the preview is the next preview's and the
// next PDF's; until then the locale's (LC_PAPER first).
TEST_F(PrintTest, ThePaperChosenInThePreviewIsKeptForTheNextPrintoutAndPdf) {
    qputenv("LC_PAPER", "en_US.UTF-8");
    // The destructor runs on every way out, including the return of a failed ASSERT, so the
    // variable does not leak into later tests.
    const struct Unset {
        ~Unset() { qunsetenv("LC_PAPER"); }
    } unset;
    OpenScramble("Pets");
    ASSERT_FALSE(LoadPrintPaper(AppFolder()).has_value());
    // Each paper differs from the one in force before it: Letter from the locale, then A4, then
    // Letter. The preview must therefore open with something else than `chosen`, and a store that
    // kept only the first choice would be noticed. Ending on A4 also sets the PDF apart from the
    // locale's Letter.
    for (const QPageSize::PageSizeId chosen : {QPageSize::A4, QPageSize::Letter, QPageSize::A4}) {
        Front("FormatForm");
        Press("PrintButton");
        ASSERT_TRUE(WaitFor([] { return Preview() != nullptr; }));
        QPrintPreviewDialog* dialog = Preview();
        EXPECT_NE(dialog->printer()->pageLayout().pageSize().id(), chosen);
        // As the page setup leaves it: the printer's paper, the preview redrawn.
        dialog->printer()->setPageSize(QPageSize(chosen));
        dialog->findChild<QPrintPreviewWidget*>()->updatePreview();
        dialog->close();
        ASSERT_TRUE(WaitFor([] { return Preview() == nullptr; }));
        // With nothing stored, the null page size put in its place matches none of the chosen
        // papers.
        ASSERT_EQ(LoadPrintPaper(AppFolder()).value_or(QPageSize()).id(), chosen);
    }
    SavePdfFromMenu("kept.pdf");
    const QString paper = Tool("pdfinfo", {Out("kept.pdf")});
    EXPECT_TRUE(paper.contains("(A4)")) << paper.toStdString();
}

TEST_F(PrintTest, LargePrintAndFlashCardsAreBoxesBesidePrinting) {
    OpenScramble("Pets");
    EXPECT_EQ(Screen("FormatForm")->findChild<QCheckBox*>("CardsBox"), nullptr)
        << "cards are a study guide's";
    CloseResultsQuietly();
    OpenScramble("Pets", kStudyGuide);
    // Starts from the save button each time and tabs to the box. Command3 ends the search, so a
    // box that cannot be reached fails the check instead of looping.
    const auto tick = [&](const char* box) {
        Control<QWidget>("FormatForm", "SavePdfButton")->setFocus(Qt::TabFocusReason);
        while (Focused() != box && Focused() != "Command3")
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), box);
        Key(Qt::Key_Space);
    };
    desktop().saveFiles.push_back(Out("plain.pdf"));
    Press("SavePdfButton");
    tick("LargePrintBox");
    desktop().saveFiles.push_back(Out("large.pdf"));
    Press("SavePdfButton");
    // The ticks add up: large print is still on here, so cards.pdf is made with both boxes set.
    tick("CardsBox");
    desktop().saveFiles.push_back(Out("cards.pdf"));
    Press("SavePdfButton");
    const auto [plain, plainPages] = PageLabel("plain.pdf");
    const auto [large, largePages] = PageLabel("large.pdf");
    const auto [cards, cardPages] = PageLabel("cards.pdf");
    EXPECT_EQ(plainPages, 1);
    // A label 12 points high should come out at about 18; the tolerance absorbs rounding in the
    // reported boxes.
    EXPECT_NEAR(large / plain, 1.5, 0.05);
    EXPECT_EQ(cardPages, 2) << "the words' page and the meanings'";
    EXPECT_NEAR(cards / plain, 1.5, 0.05) << "large print on the cards too";
}

TEST(PrintPaper, TheLocaleThatNamesThePaper) {
    // The first name that is not empty decides, in the order of the fields: en_US in lcPaper wins
    // over de_DE in both others. Codeset and modifier do not matter, as es_MX.UTF-8@euro shows,
    // and a name without a country gives A4.
    const struct {
        const char *lcPaper, *lcAll, *lang;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {"", "", "en_US.UTF-8", QPageSize::Letter},
        {"en_GB.UTF-8", "", "en_US.UTF-8", QPageSize::A4},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", QPageSize::Letter},
        {"", "fr_CA.UTF-8", "en_GB.UTF-8", QPageSize::Letter},
        {"", "", "es_MX.UTF-8@euro", QPageSize::Letter},
        {"", "", "C", QPageSize::A4},
        {"", "", "", QPageSize::A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperOfLocale(c.lcPaper, c.lcAll, c.lang).id(), c.paper)
            << c.lcPaper << "|" << c.lcAll << "|" << c.lang;
}

TEST(SuggestedPdfName, TheHeadingAsShownWithWhatAFileNameCannotHoldReplaced) {
    // Entities are decoded, but tags are not removed: in "<b>bold</b>" each bracket and the slash
    // turn into an underscore. Blanks and dots at the ends go, and if nothing is left the name is
    // "Activity".
    const struct {
        std::string heading; // as typed, Windows-1252
        QString name;
    } cases[] = {
        {"Pets", "Pets.pdf"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.pdf"},
        {"Caf\xe9 &eacute;t&eacute; &amp; more", "Caf\u00e9 \u00e9t\u00e9 & more.pdf"},
        {"<b>bold</b>", "_b_bold__b_.pdf"},
        // Control and bidirectional formatting characters are dropped: a
        // right-to-left override would show the name other than it is.
        {"bell\x07here", "bellhere.pdf"},
        {"evil&#x202E;fdp.exe", "evilfdp.exe.pdf"},
        {"a&#x2066;b&#x200F;c&#x61C;", "abc.pdf"},
        {"", "Activity.pdf"},
        {"   ", "Activity.pdf"},
        {"..", "Activity.pdf"},
        {".hidden.", "hidden.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedPdfName(c.heading), c.name) << c.heading;
}

// A name the file system can hold: at most 255 bytes as it encodes them, cut
// between characters, never inside one.
TEST(SuggestedPdfName, CutBetweenCharactersWithinTheFileSystemsLimit) {
    const auto bytes = [](const QString& name) { return QFile::encodeName(name).size(); };
    // 100 euro signs, three bytes each.
    const QString euros = SuggestedPdfName(std::string(100, '\x80'));
    EXPECT_LE(bytes(euros), 255) << euros.toStdString();
    // The ending takes 4 of the 255 bytes and leaves 251: 83 signs need 249, an 84th would need
    // 252.
    EXPECT_EQ(euros, QString(83, QChar(0x20AC)) + ".pdf");
    // An emoji is two UTF-16 units; a cut between them leaves half a character.
    std::string faces;
    for (int i = 0; i < 80; ++i)
        faces += "&#128512;";
    const QString cut = SuggestedPdfName("x" + faces);
    EXPECT_LE(bytes(cut), 255);
    // The x takes 1 byte and 62 faces 248, together 249 of the 251; another face would need 253.
    EXPECT_EQ(cut, "x" + QString::fromUcs4(std::u32string(62, U'\U0001F600').data(), 62) + ".pdf");
    // A flag is two characters shown as one: kept whole or not at all.
    std::string flags = std::string(246, 'a');
    for (int i = 0; i < 3; ++i)
        flags += "&#127467;&#127479;";
    // Half a flag is 4 bytes and would fit after the 246 letters, at 250. The whole takes 8 and
    // does not, so none of it may remain.
    EXPECT_EQ(SuggestedPdfName(flags), QString(246, 'a') + ".pdf");
    // The ASCII case keeps every character that fits.
    EXPECT_EQ(SuggestedPdfName(std::string(300, 'b')), QString(251, 'b') + ".pdf");
}

} // namespace
} // namespace lq::test
