// From the title screen to a saved folder, formatting every part of the page
// on the way: a crossword and a multiple-choice quiz.
#include "PagesScreenSupport.h"

#include "base/TextFile.h"
#include "publish/SaveActivity.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include <fstream>

namespace lq::test {
namespace {
namespace fs = std::filesystem;

// Drives the real screens by clicks and typing, from the title screen through word picking and
// formatting to a folder saved on disk. SetUp writes a ten-word list and makes two folders beside
// the application folder: one for source pictures, one to save into. Each test runs Generate, then
// FormatHeadingAndLink, then its own background and colour steps, and ends with Save, whose
// returned folder it inspects. Answers for file, folder and colour dialogs are queued on desktop()
// before the clicks that ask for them, so the order of pushes and clicks matters.
class FormatRoadTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const char* pairs[][2] = {
            {"cat", "a pet that purrs"},      {"dog", "a pet that barks"},
            {"cow", "it gives milk"},         {"hen", "it lays eggs"},
            {"horse", "you can ride it"},     {"sheep", "it gives wool"},
            {"goat", "it climbs rocks"},      {"duck", "it swims and quacks"},
            {"mouse", "a small grey animal"}, {"owl", "a bird of the night"},
        };
        // The list file is plain lines: the list's name, then a word and its meaning on
        // alternating lines, each ended by CR LF.
        std::string file = "Farm\r\n";
        for (const auto& p : pairs)
            file += std::string(p[0]) + "\r\n" + p[1] + "\r\n";
        // Binary mode keeps each CR LF as written on any platform. The stream is a temporary, so
        // the file is flushed and closed at the end of this statement, before a screen can read
        // it.
        std::ofstream(appFolder() / "TheLists.dat", std::ios::binary | std::ios::trunc) << file;
        pictures = appFolder().parent_path() / "class pictures";
        fs::create_directories(pictures);
        saveDirectory = appFolder().parent_path() / "web";
        fs::create_directories(saveDirectory);
    }
    void TearDown() override {
        // The results screens go first, while the fixture they were opened under still stands.
        CloseResultsQuietly();
        ScreenFixture::TearDown();
    }
    bool Gone(const char* screen) {
        return WaitFor([screen] { return FindScreen(screen) == nullptr; });
    }
    // The format is passed to save() explicitly, so the file's extension does not decide it. A
    // failed write is reported, but the path is still returned.
    fs::path Picture(const char* name, QColor color) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(PathToQString(pictures / name), "BMP"));
        return pictures / name;
    }
    void ChooseFile(const fs::path& path) { desktop().files.push_back(PathToQString(path)); }

    // Title screen to the results screen with every word of the list.
    void Generate(std::int16_t kind) {
        // The ASSERTs below need a function returning void, and a failing one leaves this helper
        // but not the test that called it.
        OpenTitle();
        ASSERT_TRUE(Reach("Title"));
        // The title button's name is built from the kind's number: kind 3, for example, would
        // press Command1_3.
        Click("Title", ("Command1_" + std::to_string(kind)).c_str());
        ASSERT_TRUE(Reach("ChooseList"));
        Control<QListWidget>("ChooseList", "TheLists")->setCurrentRow(0);
        Click("ChooseList", "Command1");
        // The two kinds branch at different points: a crossword shows two option screens before
        // the words are picked, a quiz two after.
        if (kind == kCrossword) {
            ASSERT_TRUE(Reach("CrossOption1"));
            Click("CrossOption1", "Command1");
            ASSERT_TRUE(Reach("CrossOption2"));
            Click("CrossOption2", "Command1");
        }
        ASSERT_TRUE(Reach("PickWords"));
        auto* words = Control<QListWidget>("PickWords", "TheWords");
        // Selecting item by item adds each word to the selection, so all ten words go into the
        // activity.
        for (int i = 0; i < words->count(); ++i)
            words->item(i)->setSelected(true);
        Click("PickWords", "Command2");
        if (kind == kMultipleChoice) {
            ASSERT_TRUE(Reach("GetQuizType"));
            Click("GetQuizType", "Command1");
            ASSERT_TRUE(Reach("GetEmailOptions"));
            Click("GetEmailOptions", "Command1");
        }
        ASSERT_TRUE(Reach("FormatForm"));
        // FormatForm can be there while earlier or progress screens still are. Waiting for these
        // three to go keeps later clicks from racing them; one check serves both kinds.
        EXPECT_TRUE(WaitFor([] {
            return !FindScreen("WizBack") && !FindScreen("PleaseWait2") &&
                   !FindScreen("CrossPrint");
        }));
    }

    void FormatHeadingAndLink() {
        Click("FormatForm", "Command3");
        ASSERT_TRUE(Reach("FormatHeading"));
        auto* box = Control<QTextEdit>("FormatHeading", "PrevBox");
        // Selecting everything first makes the typed text replace what the box holds. The angle
        // brackets are there to be escaped: the page must show &lt;Friends&gt;.
        box->selectAll();
        QTest::keyClicks(box, "Farm <Friends>");
        // Rows count from 0, so row 5 is the sixth entry; in the crossword's page it comes out as
        // six nested big tags.
        Control<QListWidget>("FormatHeading", "List1")->setCurrentRow(5); // size 6
        // Red sits in the lowest byte of these colour numbers: 0x000080 has red 0x80 and no green
        // or blue, which the page writes as #800000.
        desktop().colors.push_back(0x000080);                             // maroon
        Click("FormatHeading", "Command1");
        Click("FormatHeading", "Command2");
        ASSERT_TRUE(Gone("FormatHeading"));

        Click("FormatForm", "Command6");
        ASSERT_TRUE(Reach("AddLink"));
        Click("AddLink", "Option2");
        QTest::keyClicks(Control<QLineEdit>("AddLink", "Text1"), "Farm home");
        auto* address = Control<QLineEdit>("AddLink", "Text2");
        // Without clearing, the typed address would be added to whatever text the field already
        // holds.
        address->clear();
        QTest::keyClicks(address, "https://farm.example/");
        Click("AddLink", "Command2");
        ASSERT_TRUE(Gone("AddLink"));

        Click("FormatForm", "Command5");
        ASSERT_TRUE(Reach("FormatClipArt"));
        // The picture is written and its path queued before the clicks that lead to the file
        // dialog.
        ChooseFile(Picture("cow.bmp", Qt::darkYellow));
        Click("FormatClipArt", "Option2");
        Click("FormatClipArt", "Command2");
        ASSERT_TRUE(Gone("FormatClipArt"));
    }

    // Saves through the save screen; the saved folder.
    fs::path Save() {
        // This helper returns a path, so it has to use EXPECT: ASSERT compiles only in functions
        // returning void. After a failure it still goes on and returns the expected path.
        Click("FormatForm", "Command2");
        EXPECT_TRUE(Reach("SaveSteps"));
        desktop().folders.push_back(PathToQString(saveDirectory));
        Click("SaveSteps", "Command1");
        Click("SaveSteps", "Command4");
        EXPECT_TRUE(Gone("SaveSteps"));
        // The chosen folder is the parent; the activity is saved in a new folder of the default
        // name inside it.
        return saveDirectory / kDefaultFolderName;
    }

    // Source pictures live outside the save folder, so finding them there proves that the save
    // copied them.
    fs::path pictures;
    fs::path saveDirectory;
};

void ExpectShows(const std::string& page, const std::vector<std::string>& parts) {
    // Each part may stand anywhere in the page; their order is not checked. A missing part is
    // printed and the rest are still tried.
    for (const auto& part : parts)
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

TEST_F(FormatRoadTest, CrosswordFormattedEverywhereAndSaved) {
    Generate(kCrossword);
    FormatHeadingAndLink();

    Click("FormatForm", "Command4");
    ASSERT_TRUE(Reach("FormatBackground"));
    ChooseFile(Picture("field.bmp", Qt::green));
    Click("FormatBackground", "Option3");
    Click("FormatBackground", "Command2");
    ASSERT_TRUE(Gone("FormatBackground"));

    Click("FormatForm", "Command7");
    ASSERT_TRUE(Reach("FormatPuzzColor"));
    // 255 is 0x0000FF, red alone in the low byte, so the border is expected as #FF0000.
    desktop().colors.push_back(255);
    Click("FormatPuzzColor", "Command4");
    ChooseFile(Picture("grass.bmp", Qt::darkGreen));
    Click("FormatPuzzColor", "Option3");
    Click("FormatPuzzColor", "Command2");
    ASSERT_TRUE(Gone("FormatPuzzColor"));

    const fs::path saved = Save();
    // The comparison is exact: the three chosen pictures, the page and its answer page. A stray or
    // missing file fails it.
    EXPECT_EQ(ListOrdinaryFiles(saved),
              (std::vector<std::string>{"cow.bmp", "field.bmp", "grass.bmp", "temp.htm",
                                        "tempanswer.htm"}));
    const std::string page = *ReadFileBytes(saved / "temp.htm");
    ExpectShows(page, {
                          "<title>Farm &lt;Friends&gt;</title>",
                          "<Body background=\"field.bmp\">",
                          "<img src =\"cow.bmp\"width=\"48\"height=\"48\">",
                          "<big><big><big><big><big><big><font face=\"Times New Roman\" "
                          "color=\"#800000\" > Farm &lt;Friends&gt; ",
                          "bordercolor=\"#FF0000\" bgcolor=\"white\" background=\"grass.bmp\" >",
                          "<a href=\"https://farm.example/\"><strong>Farm home</strong></a>",
                      });
    // The picture must arrive byte for byte, not decoded and written again.
    EXPECT_EQ(*ReadFileBytes(saved / "grass.bmp"), *ReadFileBytes(pictures / "grass.bmp"));
    // The whole message list is compared, so any extra message on the way from the title screen
    // fails too.
    EXPECT_EQ(desktop().MessageTexts(), QStringList{"The folder was successfully saved!"});
}

TEST_F(FormatRoadTest, MultipleChoiceQuizFormattedEverywhereAndSaved) {
    Generate(kMultipleChoice);
    FormatHeadingAndLink();

    Click("FormatForm", "Command4");
    ASSERT_TRUE(Reach("FormatBackground"));
    desktop().colors.push_back(0x80FFFF); // #FFFF80
    Click("FormatBackground", "Option2");
    Click("FormatBackground", "Command2");
    ASSERT_TRUE(Gone("FormatBackground"));

    Click("FormatForm", "Command7");
    ASSERT_TRUE(Reach("FormatPuzzColor"));
    // 16711680 is 0xFF0000. The high byte is blue in this order, so the page turns it round to
    // #0000FF.
    desktop().colors.push_back(16711680); // blue
    Click("FormatPuzzColor", "Command1");
    auto* fonts = Control<QListWidget>("FormatPuzzColor", "List3");
    // The font is found by name, as its row depends on the list's contents. value(0) gives null
    // rather than reading past the end when nothing matches.
    fonts->setCurrentItem(fonts->findItems("Verdana", Qt::MatchExactly).value(0));
    Click("FormatPuzzColor", "Command2");
    ASSERT_TRUE(Gone("FormatPuzzColor"));

    // The preview already shows it; the save writes the same.
    Click("FormatForm", "Command1");
    const fs::path saved = Save();
    // The background is a colour this time, so cow.bmp is the one picture expected beside the two
    // pages.
    EXPECT_EQ(ListOrdinaryFiles(saved),
              (std::vector<std::string>{"cow.bmp", "temp.htm", "tempanswer.htm"}));
    const std::string page = *ReadFileBytes(saved / "temp.htm");
    ExpectShows(page, {
                          "<body bgcolor=\"#FFFF80\">",
                          "<img src =\"cow.bmp\"width=\"48\"height=\"48\">",
                          "color=\"#800000\" > Farm &lt;Friends&gt; ",
                          "<font color=\"#0000FF\" face=\"Verdana\" >",
                          "<a href=\"https://farm.example/\"><strong>Farm home</strong></a>",
                      });
    EXPECT_EQ(desktop().MessageTexts(), QStringList{"The folder was successfully saved!"});
}

} // namespace
} // namespace lq::test
