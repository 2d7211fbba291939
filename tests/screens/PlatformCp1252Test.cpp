/*
 * Checks the conversion between Windows-1252 bytes and Unicode text, and the screen helpers built
 * on it, along with twips, opening documents and background pictures. The conversion is tested
 * directly, first in both directions and then with characters it must refuse. The fixture tests
 * then follow a refusal to the user, where the scripted desktop supplies the typed answers and
 * records the messages.
 */
#include "ScreenFixture.h"

#include "platform/Picture.h"

#include <fstream>

namespace lq {
namespace {

TEST(PlatformCp1252, HighBytesMapBothWays) {
    struct Row {
        unsigned char byte;
        char16_t code;
    };
    const Row rows[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x41, 0x0041}, {0x7F, 0x007F},
        // Undefined in Windows-1252: kept as the C1 control so bytes survive.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const Row& r : rows) {
        // Goes through char because bytes from 0x80 up may be negative there; the table keeps them
        // unsigned so they print and compare as written.
        std::string byte(1, static_cast<char>(r.byte));
        QString text = FromCp1252(byte);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), r.code) << "byte " << int(r.byte);
        std::string back;
        EXPECT_TRUE(ToCp1252(text, back));
        EXPECT_EQ(back, byte) << "code " << int(r.code);
    }
}

// Includes the zero byte, so neither direction may treat the text as ending there.
TEST(PlatformCp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::string back;
    ASSERT_TRUE(ToCp1252(FromCp1252(all), back));
    EXPECT_EQ(back, all);
}

TEST(PlatformCp1252, RefusesAndNamesFirstUnstorableCharacter) {
    struct Row {
        QString text;
        QString bad;
    };
    const Row rows[] = {
        {QString::fromUtf8("caf\u00e9 \u0142\u0105ka"), QString::fromUtf8("\u0142")},
        {QString::fromUtf8("\u65e5\u672c"), QString::fromUtf8("\u65e5")},
        {QString::fromUtf8("smile \U0001F600 end"), QString::fromUtf8("\U0001F600")},
        {QString::fromUtf8("\u20ac ok \u2212"), QString::fromUtf8("\u2212")},
    };
    for (const Row& r : rows) {
        // A refused conversion must leave the caller's bytes alone, which a recognisable starting
        // value makes visible.
        std::string bytes = "untouched";
        QString bad;
        EXPECT_FALSE(ToCp1252(r.text, bytes, &bad)) << r.text.toStdString();
        EXPECT_EQ(bad, r.bad);
        EXPECT_EQ(bytes, "untouched");
    }
    // One question mark for each lost character, not for each UTF-16 unit: the emoji has two units
    // and still gives one.
    EXPECT_EQ(ToCp1252Lossy(QString::fromUtf8("\u20ac\u0142\U0001F600x")), "\x80??x");
}

TEST(PlatformTwips, FifteenTwipsPerPixel) {
    EXPECT_EQ(TwipsToPixels(12000), 800);
    // 4300 / 15 is 286.67, so the result is rounded and not cut off.
    EXPECT_EQ(TwipsToPixels(4300), 287);
    EXPECT_EQ(TwipsToPixels(600), 40);
    EXPECT_EQ(PixelsToTwips(1024), 15360);
}

class PlatformScripted : public test::ScreenFixture {};

TEST_F(PlatformScripted, TextBoxRefusesUnstorableCharacterWithMessage) {
    std::string bytes;
    // The ï and œ both exist in Windows-1252; only the snowman does not, and the message has to
    // quote it.
    EXPECT_FALSE(AcceptCp1252(QString::fromUtf8("na\u00efve \u0153uvre \u2603"), bytes));
    ASSERT_EQ(desktop().messages.size(), 1u);
    EXPECT_TRUE(desktop().messages[0].text.contains(QString::fromUtf8("\"\u2603\"")));
    EXPECT_EQ(desktop().messages[0].caption, "Lexiquill");

    // The input box asks again with the typed text until it can be stored.
    desktop().inputs = {QString::fromUtf8("\u2603man"), QString::fromUtf8("sn\u00f6wman")};
    EXPECT_TRUE(InputBoxCp1252("Name?", "New List", bytes));
    EXPECT_EQ(bytes, "sn\xF6wman");
    ASSERT_EQ(desktop().inputBoxes.size(), 2u);
    EXPECT_EQ(desktop().inputBoxes[1].initial, QString::fromUtf8("\u2603man"));
}

TEST_F(PlatformScripted, OpenDocumentFindsMissingFiles) {
    std::filesystem::path page = appFolder() / "page.htm";
    EXPECT_EQ(desktop().OpenDocument(PathToQString(page)), kShellFileNotFound);
    { std::ofstream(page) << "x"; }
    EXPECT_EQ(desktop().OpenDocument(PathToQString(page)), kShellOk);
}

TEST_F(PlatformScripted, MissingPictureWidgetStillPaints) {
    QWidget window;
    window.resize(200, 100);
    // The file does not exist, yet a widget must come back that can be asked, resized and painted.
    StretchedPicture* pic = SetBackgroundPicture(&window, appFolder() / "images" / "nope.jpg");
    EXPECT_FALSE(pic->HasPicture());
    window.show();
    window.resize(300, 150);
    // Lets the pending resize and paint events arrive before the picture's size is compared with
    // the window's.
    QCoreApplication::processEvents();
    EXPECT_EQ(pic->size(), QSize(300, 150));
    EXPECT_FALSE(window.grab().isNull());
}

} // namespace
} // namespace lq
