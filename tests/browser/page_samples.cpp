// Writes the sample activities of every kind, ordinary and from a hostile list,
// into <out>/<case>/ and a manifest.json (UTF-8) telling the browser check
// what a student should meet.
#include "core/PageSampleCases.h"
#include "format/LinkAddress.h"
#include "pages/WritePages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
using namespace lq;

namespace {

// Windows-1252 to UTF-8, for the manifest only.
std::string Utf8(const std::string& cp1252) {
    static const char16_t k80[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    for (const unsigned char c : cp1252) {
        const unsigned u = c < 0x80 ? c : c < 0xA0 ? k80[c - 0x80] : c;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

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
        if (state.WordBankKind == 1 || state.WordBankKind == 2)
            add(shown.Main, lists.WBank1);
        add(shown.Key, lists.AnswerList);
        break;
    case kCrossword:
        add(shown.Main, lists.WBank1);
        add(shown.Main, lists.WBank2);
        for (const auto& row : state.CrossLetters)
            for (const auto& letter : row)
                if (!letter.empty())
                    shown.Key.push_back(letter);
        break;
    default:
        break;
    }
    if (!state.EmailAddress.empty())
        shown.Done.push_back(state.ConfirmMessage);
    if (!state.LinkUrl.empty() && IsSafeLinkAddress(state.LinkUrl)) {
        shown.Main.push_back(state.LinkText);
        shown.Key.push_back(state.LinkText);
        if (!state.EmailAddress.empty())
            shown.Done.push_back(state.LinkText);
    }
    return shown;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page_samples <output folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    fs::remove_all(root);
    fs::create_directories(root);
    std::string manifest = "[\n";
    bool first = true;
    auto cases = samples::PageCases();
    for (auto& accented : samples::AccentCases())
        cases.push_back(std::move(accented));
    const std::size_t ordinary = cases.size();
    for (auto& hostile : samples::HostileCases())
        cases.push_back(std::move(hostile));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& pc = cases[i];
        auto state = std::make_unique<ActivityState>();
        HandOverLists lists;
        Random random(pc.Seed);
        pc.Setup(*state, lists, random);
        const fs::path dir = root / pc.Name;
        fs::create_directories(dir);
        if (auto s = WritePages(*state, lists, random, dir); !s) {
            std::cerr << pc.Name << ": " << s.message() << "\n";
            return 1;
        }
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
    std::ofstream(root / "manifest.json", std::ios::binary) << manifest;
    return 0;
}
