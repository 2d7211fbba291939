// The exact HTML the formatting dialogs store, and the picture copies they
// leave beside the pages.
#include "format/FormatTags.h"
#include "core/TestFolder.h"
#include "format/TempPictures.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace lq;
namespace fs = std::filesystem;

// The count of <big> tags equals the size, except that size 1 gives none, and an empty size text
// gives none either.
TEST(FormatTags, HeadingFragments) {
    const struct {
        const char* size;
        const char* tags;
    } sizes[] = {{"1", ""},
                 {"2", "<big><big>"},
                 {"4", "<big><big><big><big>"},
                 {"10", "<big><big><big><big><big><big><big><big><big><big>"},
                 {"", ""}};
    for (const auto& s : sizes)
        EXPECT_EQ(HeadingSizeTagsFor(SizeNumber(s.size)), s.tags) << s.size;
    EXPECT_EQ(HeadingPreviewPoints(1), 12);
    // The two checks fit 6 points a step: 12 + 9 * 6 = 66 for size 10.
    EXPECT_EQ(HeadingPreviewPoints(10), 66);
    // The trailing space is part of the stored text, so attributes can be put one after another
    // without a separator.
    EXPECT_EQ(HeadingFontAttrFor("Comic Sans MS"), "face=\"Comic Sans MS\" ");
    // Colour numbers carry red in the lowest byte, the reverse of the HTML order: 255 is 0x0000FF
    // and becomes #FF0000, and 0x000080 becomes #800000.
    EXPECT_EQ(HeadingColorAttrFor(255), "color=\"#FF0000\" ");
    EXPECT_EQ(HeadingColorAttrFor(0x000080), "color=\"#800000\" ");

    const struct {
        bool b, i, u;
        const char* tags;
    } styles[] = {{true, true, true, "<strong><em><u>"},
                  {false, false, false, ""},
                  {true, false, true, "<strong><u>"},
                  {false, true, false, "<em>"}};
    for (const auto& s : styles)
        EXPECT_EQ(HeadingStyleTagsFor(s.b, s.i, s.u), s.tags);
}

TEST(FormatTags, BackgroundAndClipArtForms) {
    EXPECT_STREQ(kNoBackgroundTag, "<Body>");
    // 16711680 is 0xFF0000, whose high byte is blue, so the bytes come out swapped as #0000FF.
    // White on the next line reads the same either way and would not show a missing swap.
    EXPECT_EQ(BackgroundColorTag(16711680), "<body bgcolor=\"#0000FF\">");
    EXPECT_EQ(BackgroundColorTag(0xFFFFFF), "<body bgcolor=\"#FFFFFF\">");
    EXPECT_EQ(BackgroundPictureTag("my sky.jpg"), "<Body background=\"my sky.jpg\">");
    // The missing spaces between the attributes are part of the exact text compared here.
    EXPECT_EQ(ClipArtTagFor("owl.gif"), "<img src =\"owl.gif\"width=\"48\"height=\"48\">");
    // A name put into a tag must come back out unchanged, spaces included. A tag with only a
    // colour names no picture and gives an empty text.
    EXPECT_EQ(BackgroundNamedIn("<Body background=\"my sky.jpg\">"), "my sky.jpg");
    EXPECT_EQ(BackgroundNamedIn("<body bgcolor=\"#0000FF\">"), "");
    EXPECT_EQ(ClipArtNamedIn(ClipArtTagFor("owl.gif")), "owl.gif");
    // The lookup is not tied to body tags: the background attribute of a table tag is found too.
    EXPECT_EQ(BackgroundNamedIn(PuzzleTableTagFor(kWordSearch, "", "", "dots.gif")), "dots.gif");
}

// An empty colour or picture leaves its attribute out, and an empty border colour also turns
// border="2" into border="0". Crosswords add width and height before the optional attributes,
// which follow in the order bordercolor, bgcolor, background.
TEST(FormatTags, PuzzleTableTags) {
    const struct {
        std::int16_t kind;
        const char* border;
        const char* back;
        const char* picture;
        const char* tag;
    } cases[] = {
        {kWordSearch, "", "", "", "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" >"},
        {kWordSearch, "#FF0000", "", "",
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#FF0000\" >"},
        {kCrossword, "#000000", "white", "",
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" height=\"20\" "
         "bordercolor=\"#000000\" bgcolor=\"white\" >"},
        {kWordSearch, "", "#FFFF80", "dots.gif",
         "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFF80\" "
         "background=\"dots.gif\" >"},
        {kCrossword, "#800000", "", "dots.gif",
         "<table border=\"2\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" height=\"20\" "
         "bordercolor=\"#800000\" background=\"dots.gif\" >"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PuzzleTableTagFor(c.kind, c.border, c.back, c.picture), c.tag) << c.tag;
}

// Word searches keep the current attributes as they are. Crosswords take only the letter colour,
// with no face, and the text kinds drop the current attributes for the colour, a space and the
// face. With no colour that separating space stays, hence the leading blank in " face=\"Arial\" ".
TEST(FormatTags, PageFontAttributes) {
    const std::string arial = FaceAttrFor("Arial");
    EXPECT_EQ(arial, "face=\"Arial\" ");
    const struct {
        std::int16_t kind;
        const char* current;
        const char* letters;
        const char* attr;
    } cases[] = {
        {kWordSearch, "", "", ""},
        {kWordSearch, "color=\"#0000FF\"", "", "color=\"#0000FF\""}, // unchanged
        {kCrossword, "", "#FF0000", "color=\"#FF0000\""},
        {kStudyGuide, "color=\"#0000FF\" face=\"Verdana\" ", "", " face=\"Arial\" "},
        {kFillInQuiz, "", "#008000", "color=\"#008000\" face=\"Arial\" "},
        {kMultipleChoice, "", "", " face=\"Arial\" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFontAttrFor(c.kind, c.current, c.letters, arial), c.attr) << c.kind;
}

// Both slash kinds end a folder part, whatever the platform, so /home/t/a\b.jpg gives b.jpg. A
// path that ends in a slash has no file name and gives an empty text.
TEST(TempPictures, FileNameAndNamesAPageCanCarry) {
    const struct {
        const char* path;
        const char* name;
    } paths[] = {{"/home/t/My Pictures/owl.gif", "owl.gif"},
                 {"C:\\My Pictures\\sun.jpg", "sun.jpg"},
                 {"/home/t/a\\b.jpg", "b.jpg"},
                 {"plain.bmp", "plain.bmp"},
                 {"/home/t/", ""}};
    for (const auto& p : paths)
        EXPECT_EQ(PictureFileName(p.path), p.name) << p.path;
    for (const char* ok : {"owl.gif", "my sky.jpg", "caf\xC3\xA9.jpg", "a&b.jpg"})
        EXPECT_TRUE(PictureNameFitsPage(ok)) << ok;
    // Picture names are written between quotes inside a tag, so a quote or an angle bracket could
    // break out of it. Control characters and the empty name are refused as well, while spaces, &
    // and UTF-8 bytes pass.
    for (const char* bad : {"", "a\"b.jpg", "<x>.gif", "x>.gif", "tab\t.gif"})
        EXPECT_FALSE(PictureNameFitsPage(bad)) << bad;
}

class TempPicturesCopy : public ::testing::Test {
  protected:
    void Write(const fs::path& p, const std::string& bytes) {
        // The fixture itself does not create temp, so writing a file makes whatever folders its
        // path needs.
        fs::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before the next read.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The result is dereferenced without a check, so the file must exist.
    std::string Read(const fs::path& p) { return *ReadFileBytes(p); }
    lq::testing::TestFolder dir;
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    fs::path temp = dir / "temp";
};

TEST_F(TempPicturesCopy, KeepsItsNameOrTakesAFreeOneNeverOverwriting) {
    Write(temp / "pageback.jpg", "program picture");
    Write(temp / "temp.htm", "page");
    Write(dir / "mine" / "pageback.jpg", "teacher picture");
    Write(dir / "mine" / "temp.htm", "a picture named like the page");
    Write(dir / "mine" / "owl.gif", "owl");
    Write(dir / "other" / "owl.gif", "another owl");

    const struct {
        fs::path source;
        const char* name;
    } steps[] = {
        {dir / "mine" / "owl.gif", "owl.gif"},
        {dir / "mine" / "owl.gif", "owl.gif"},    // the same picture again: reused
        {dir / "other" / "owl.gif", "owl-2.gif"}, // a different owl
        {dir / "mine" / "pageback.jpg", "pageback-2.jpg"},
        {temp / "pageback.jpg", "pageback.jpg"}, // the copy itself
        {dir / "mine" / "temp.htm", "temp-2.htm"},
    };
    // The steps share one folder and depend on their order: the second owl becomes owl-2.gif only
    // because the first step already put a different owl.gif there.
    for (const auto& s : steps) {
        auto copied = CopyPictureToTemp(s.source, temp);
        ASSERT_TRUE(copied) << copied.message();
        EXPECT_EQ(*copied, s.name);
        // Compares contents as well as names, so a reused copy must really hold the bytes of the
        // source.
        EXPECT_EQ(Read(temp / *copied), Read(s.source));
    }
    // The files that were there first must still hold their own bytes after all the steps.
    EXPECT_EQ(Read(temp / "pageback.jpg"), "program picture");
    EXPECT_EQ(Read(temp / "temp.htm"), "page");
    EXPECT_EQ(Read(temp / "owl.gif"), "owl");
    // A page name is never taken, even before the page is written.
    fs::remove(temp / "temp.htm");
    // With both files gone temp.htm is free on disk, so only a rule about the name itself can
    // still lead to temp-2.htm.
    fs::remove(temp / "temp-2.htm");
    auto page = CopyPictureToTemp(dir / "mine" / "temp.htm", temp);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, "temp-2.htm");
}

TEST_F(TempPicturesCopy, UnreadableSourceFailsAndCopiesNothing) {
    auto missing = CopyPictureToTemp(dir / "nowhere.gif", temp);
    EXPECT_FALSE(missing);
    // The message has to name the file, so that the user can tell which picture failed.
    EXPECT_NE(missing.message().find("nowhere.gif"), std::string::npos);
    auto folder = CopyPictureToTemp(dir.path(), temp);
    EXPECT_FALSE(folder);
    // This file exists and can be read, so the refusal below can only come from the quote in its
    // name.
    Write(dir / "q\"uote.gif", "x");
    EXPECT_FALSE(CopyPictureToTemp(dir / "q\"uote.gif", temp));
    // A failed copy may or may not have created the folder. The existence test comes first because
    // is_empty throws on a missing path.
    EXPECT_TRUE(!fs::exists(temp) || fs::is_empty(temp));
}

TEST_F(TempPicturesCopy, RemovalSparesPicturesAnotherChoiceStillNames) {
    for (const char* n : {"sky.jpg", "owl.gif", "dots.gif", "old.gif"})
        Write(temp / n, n);
    // Three choices each name one picture, and old.gif is named by none of them.
    PageFormat f;
    f.BodyTag = BackgroundPictureTag("sky.jpg");
    f.BackgroundPicturePath = (temp / "sky.jpg").string();
    f.ClipArtTag = ClipArtTagFor("owl.gif");
    f.ClipArtPath = (temp / "owl.gif").string();
    f.PuzzlePictureName = "dots.gif";

    // The last argument tells whose picture is being dropped. A file stays when one of the other
    // choices names it, so these first three calls must delete nothing.
    RemoveTempPicture(f, temp, "sky.jpg", PictureOwner::ClipArt);    // the background's
    RemoveTempPicture(f, temp, "owl.gif", PictureOwner::PuzzleArea); // the clip art's
    RemoveTempPicture(f, temp, "dots.gif", PictureOwner::Background);
    RemoveTempPicture(f, temp, "old.gif", PictureOwner::Background);
    RemoveTempPicture(f, temp, "gone.gif", PictureOwner::Background); // not an error
    for (const char* kept : {"sky.jpg", "owl.gif", "dots.gif"})
        EXPECT_TRUE(fs::exists(temp / kept)) << kept;
    EXPECT_FALSE(fs::exists(temp / "old.gif"));
    // The format still names sky.jpg as its background, but the owner's own mention does not
    // protect the file.
    RemoveTempPicture(f, temp, "sky.jpg", PictureOwner::Background); // its own
    EXPECT_FALSE(fs::exists(temp / "sky.jpg"));
}
