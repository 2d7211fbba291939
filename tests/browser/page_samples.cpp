// Writes the sample activities of every kind, ordinary and from a hostile list,
// into <out>/<case>/ (the pages and play.htm of the same run) and a manifest.json (UTF-8) telling
// the browser check what a student should meet.
#include "base/TextDecoding.h"
#include "core/PageSampleCases.h"
#include "format/BasicColors.h"
#include "format/ColorToHtml.h"
#include "format/FormatTags.h"
#include "format/LinkAddress.h"
#include "interactive/PlayPage.h"
#include "pages/WritePages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

namespace fs = std::filesystem;
using namespace lq;

namespace {

// Windows-1252 to UTF-8, for the manifest only.
std::string Utf8(const std::string& cp1252) {
    return Cp1252ToUtf8(cp1252);
}

// Converts to UTF-8 before escaping, so the loop sees UTF-8 bytes. Bytes of a multi-byte character
// are all 0x80 or above and can't be taken for a quote or backslash. A text of a"b comes out as
// "a\"b", with its outer quotes included.
std::string Json(const std::string& cp1252) {
    std::string out = "\"";
    for (const char c : Utf8(cp1252)) {
        if (c == '\n' || c == '\r' || c == '\t') {
            out.push_back(' '); // the page shows any of them as a space
            continue;
        }
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// The comma goes before each item but the first, so an empty list gives [] and two items give
// ["a", "b"].
std::string JsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + Json(items[i]);
    return out + "]";
}

// What each page must show a student, as typed: list texts appear literally
// (escaped markup shows as its characters) and accented letters as themselves.
struct Shown {
    std::vector<std::string> Main, Key, Done;
};

// Works out the expected texts from the state and lists alone, without reading the written pages.
// A new activity kind needs its own case here, or the check will expect little more than its
// heading.
Shown ShownTexts(const ActivityState& state, const HandOverLists& lists) {
    Shown shown;
    const auto add = [](std::vector<std::string>& to, const std::vector<std::string>& items) {
        to.insert(to.end(), items.begin(), items.end());
    };
    shown.Main.push_back(state.HeadingText);
    shown.Key.push_back(state.HeadingText + " (Answer Key)");
    switch (state.ActivityKind) {
    case kStudyGuide:
        add(shown.Main, lists.WBank1);
        add(shown.Main, lists.WBank2);
        break;
    case kScramble:
        add(shown.Main, lists.WBank1);
        // The second bank is expected on the page only when this flag is exactly -1; with any
        // other value those texts are left out.
        if (state.GiveDefinition == -1)
            add(shown.Main, lists.WBank2);
        add(shown.Key, lists.AnswerList);
        break;
    case kFillInQuiz:
        add(shown.Main, lists.WBank1);
        add(shown.Key, lists.AnswerList);
        break;
    case kMultipleChoice:
        add(shown.Main, lists.WBank1);
        add(shown.Main, lists.WBank2);
        break;
    case kWordSearch:
        add(shown.Main, lists.PuzzleList); // the grid
        // Word bank kinds other than 1 and 2 add no words to the expectation, only the grid lines
        // above.
        if (state.WordBankKind == 1 || state.WordBankKind == 2)
            add(shown.Main, lists.WBank1);
        add(shown.Key, lists.AnswerList);
        break;
    case kCrossword:
        add(shown.Main, lists.WBank1);
        add(shown.Main, lists.WBank2);
        // One entry for each filled square, row by row, so a letter standing in five squares is
        // listed five times.
        for (const auto& row : state.CrossLetters)
            for (const auto& letter : row)
                if (!letter.empty())
                    shown.Key.push_back(letter);
        break;
    default:
        break;
    }
    // Without an e-mail address Done stays empty, and the manifest gets an empty list for
    // quizdone.htm.
    if (!state.EmailAddress.empty())
        shown.Done.push_back(state.ConfirmMessage);
    // The link text is expected only when the address is present and IsSafeLinkAddress accepts it;
    // for a refused address none of the three lists mentions it.
    if (!state.LinkUrl.empty() && IsSafeLinkAddress(state.LinkUrl)) {
        shown.Main.push_back(state.LinkText);
        shown.Key.push_back(state.LinkText);
        if (!state.EmailAddress.empty())
            shown.Done.push_back(state.LinkText);
    }
    return shown;
}

// A small picture of one colour, as an uncompressed 24-bit BMP.
void WriteBmp(const fs::path& file, std::uint32_t rgb) {
    const int side = 8;
    // 8 x 8 x 3 = 192 bytes of pixels and 246 in the file. BMP rows must fill a multiple of four
    // bytes; a row of 24 does so without padding, so a side that is not a multiple of four would
    // need padding bytes.
    const std::uint32_t pixels = side * side * 3, size = 54 + pixels;
    unsigned char h[54] = {'B', 'M'};
    // BMP numbers are little-endian: the size 246 is stored as F6 00 00 00, whatever the byte
    // order of the machine.
    const auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(2, size);
    // The pixels begin after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, side);
    put32(22, side);
    // Planes and bits per pixel are two-byte fields; their high bytes are already zero from the
    // array's initialiser.
    h[26] = 1;
    h[28] = 24;
    put32(34, pixels);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(h), sizeof h);
    for (int i = 0; i < side * side; ++i) {
        // BMP stores blue first, so 0x804000 is written as 00 40 80.
        const char bgr[3] = {static_cast<char>(rgb & 0xFF), static_cast<char>((rgb >> 8) & 0xFF),
                             static_cast<char>((rgb >> 16) & 0xFF)};
        out.write(bgr, 3);
    }
}

std::string RgbJson(std::uint32_t rgb) {
    return "[" + std::to_string((rgb >> 16) & 0xFF) + ", " + std::to_string((rgb >> 8) & 0xFF) +
           ", " + std::to_string(rgb & 0xFF) + "]";
}

// Pages formatted as the formatting dialogs store it: one page for each of
// the 48 basic colours, and a page with a picture background, clip art and
// puzzle area colours. Described in formatted.json.
bool WriteFormattedPages(const fs::path& root) {
    // Yields a copy of the case, so it doesn't depend on how long the list from PageCases lives.
    // If no case has this name, the first one stands in.
    const auto wordSearch = [] {
        for (auto& pc : samples::PageCases())
            if (pc.Name == "wordsearch_words")
                return pc;
        return samples::PageCases().front();
    }();
    // Runs format after Setup, so the formatting replaces whatever tags the case set itself. Each
    // call starts with a new state, new lists and the same seed, which keeps one page's formatting
    // from reaching the next.
    const auto write = [&](const fs::path& dir, const std::function<void(ActivityState&)>& format) {
        auto state = std::make_unique<ActivityState>();
        HandOverLists lists;
        Random random(wordSearch.Seed);
        wordSearch.Setup(*state, lists, random);
        format(*state);
        fs::create_directories(dir);
        if (auto s = WritePages(*state, lists, random, dir); !s) {
            std::cerr << dir << ": " << s.message() << "\n";
            return false;
        }
        return true;
    };
    std::string json = "[\n";
    for (std::size_t i = 0; i < kBasicColorsRgb.size(); ++i) {
        const std::uint32_t rgb = kBasicColorsRgb[i];
        const std::int32_t number = ColorNumberFromRgb(rgb);
        const std::string name = "colour_" + std::to_string(i);
        // The same colour goes to the page, heading, table, border and letters, which is why the
        // entry below repeats one RGB value five times.
        const bool ok = write(root / name, [&](ActivityState& s) {
            s.BodyTag = BackgroundColorTag(number);
            s.ClipArtTag.clear();
            s.HeadingColorAttr = HeadingColorAttrFor(number);
            s.PuzzleTableTag =
                PuzzleTableTagFor(kWordSearch, ColorToHtml(number), ColorToHtml(number), "");
            s.PageFontAttr = PageFontAttrFor(kWordSearch, "", ColorToHtml(number), "");
        });
        if (!ok)
            return false;
        // Each colour entry may end with a comma because the "formatted" entry always follows and
        // closes the list.
        json += "  {\"name\": \"" + name + "\", \"page\": " + RgbJson(rgb) +
                ", \"heading\": " + RgbJson(rgb) + ", \"table\": " + RgbJson(rgb) +
                ", \"border\": " + RgbJson(rgb) + ", \"letters\": " + RgbJson(rgb) + "},\n";
    }
    const bool ok = write(root / "formatted", [&](ActivityState& s) {
        s.BodyTag = BackgroundPictureTag("my sky.bmp");
        s.ClipArtTag = ClipArtTagFor("owl.bmp");
        s.HeadingColorAttr = HeadingColorAttrFor(ColorNumberFromRgb(0x800000));
        s.HeadingSizeTags = HeadingSizeTagsFor(5);
        s.HeadingStyleTags = HeadingStyleTagsFor(true, true, false);
        // These are colour numbers with red in the low byte: 255 is the red border and 16711680
        // the blue letters. They must agree with the values typed into the JSON text below.
        s.PuzzleTableTag = PuzzleTableTagFor(kWordSearch, ColorToHtml(255),
                                             ColorToHtml(ColorNumberFromRgb(0xFFFF80)), "dots.bmp");
        s.PageFontAttr = PageFontAttrFor(kWordSearch, "", ColorToHtml(16711680), "");
    });
    if (!ok)
        return false;
    // The pictures come after the page because write creates the folder. Their names must match
    // those given to the tags above.
    WriteBmp(root / "formatted" / "my sky.bmp", 0x80FFFF);
    WriteBmp(root / "formatted" / "owl.bmp", 0x804000);
    WriteBmp(root / "formatted" / "dots.bmp", 0xFF80C0);
    json += "  {\"name\": \"formatted\", \"heading\": [128, 0, 0], \"table\": [255, 255, "
            "128], \"border\": [255, 0, 0], \"letters\": [0, 0, 255], \"pagePicture\": "
            "\"my sky.bmp\", \"tablePicture\": \"dots.bmp\", \"clipArt\": \"owl.bmp\"}\n]\n";
    std::ofstream(root / "formatted.json", std::ios::binary) << json;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page_samples <output folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Deletes the given folder with everything in it, so no page of an earlier run is left; never
    // pass a folder that holds anything else.
    fs::remove_all(root);
    fs::create_directories(root);
    std::string manifest = "[\n";
    bool first = true;
    auto cases = samples::PageCases();
    for (auto& accented : samples::AccentCases())
        cases.push_back(std::move(accented));
    // Must be taken before the hostile cases are appended: from this index on, a case is marked
    // hostile in the manifest.
    const std::size_t ordinary = cases.size();
    for (auto& hostile : samples::HostileCases())
        cases.push_back(std::move(hostile));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& pc = cases[i];
        auto state = std::make_unique<ActivityState>();
        HandOverLists lists;
        // Each case has its own generator and seed, so adding or reordering cases doesn't change
        // the draws of the others.
        Random random(pc.Seed);
        pc.Setup(*state, lists, random);
        const fs::path dir = root / pc.Name;
        fs::create_directories(dir);
        PageDraws draws;
        // WritePages has to run first: it is handed draws, which WritePlayPage then takes so that
        // both come from the same run.
        if (auto s = WritePages(*state, lists, random, dir, &draws); !s) {
            std::cerr << pc.Name << ": " << s.message() << "\n";
            return 1;
        }
        if (auto s = WritePlayPage(*state, lists, draws, dir, dir / kPlayPageName); !s) {
            std::cerr << pc.Name << ": " << s.message() << "\n";
            return 1;
        }
        // Without grid lines the manifest would expect no puzzle at all, so the run stops here
        // instead.
        if (state->ActivityKind == kWordSearch && lists.PuzzleList.empty()) {
            std::cerr << pc.Name << ": the word search was not built\n";
            return 1;
        }
        const Shown shown = ShownTexts(*state, lists);
        manifest += std::string(first ? "" : ",\n") + "  {\"name\": " + Json(pc.Name) +
                    ", \"hostile\": " + (i >= ordinary ? "true" : "false") +
                    ", \"kind\": " + std::to_string(state->ActivityKind) +
                    ", \"email\": " + (state->EmailAddress.empty() ? "false" : "true") +
                    ", \"title\": " + Json(state->HeadingText) +
                    ", \"questions\": " + std::to_string(lists.WBank1.size()) +
                    ", \"rights\": " + JsonList(lists.WBank2) +
                    ", \"shows\": {\"temp.htm\": " + JsonList(shown.Main) +
                    ", \"tempanswer.htm\": " + JsonList(shown.Key) +
                    ", \"quizdone.htm\": " + JsonList(shown.Done) + "}}";
        first = false;
    }
    manifest += "\n]\n";
    // Reached only when every case was written. After an earlier failure the cleared folder holds
    // no manifest.json.
    std::ofstream(root / "manifest.json", std::ios::binary) << manifest;
    return WriteFormattedPages(root) ? 0 : 1;
}
