// Writes the sample activities of every kind into <out>/<case>/ and a
// manifest.json (UTF-8) telling the browser check what a student should meet.
#include "core/PageSampleCases.h"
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
    for (const auto& pc : samples::PageCases()) {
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
        // What the pages must show: the main text of each page, for the
        // accent check, and the right answers of the quiz questions.
        std::vector<std::string> mainText, keyText = {state->HeadingText + " (Answer Key)"};
        mainText.push_back(state->HeadingText);
        switch (state->ActivityKind) {
        case kStudyGuide:
            mainText.insert(mainText.end(), lists.WBank1.begin(), lists.WBank1.end());
            break;
        case kScramble:
        case kFillInQuiz:
            keyText.insert(keyText.end(), lists.AnswerList.begin(), lists.AnswerList.end());
            break;
        case kMultipleChoice:
            mainText.insert(mainText.end(), lists.WBank1.begin(), lists.WBank1.end());
            break;
        case kWordSearch:
            if (state->WordBankKind == 1 || state->WordBankKind == 2)
                mainText.insert(mainText.end(), lists.WBank1.begin(), lists.WBank1.end());
            break;
        case kCrossword:
            mainText.insert(mainText.end(), lists.WBank2.begin(), lists.WBank2.end());
            keyText.push_back("\xC9");
            break;
        default:
            break;
        }
        manifest += std::string(first ? "" : ",\n") + "  {\"name\": " + Json(pc.Name) +
                    ", \"kind\": " + std::to_string(state->ActivityKind) +
                    ", \"email\": " + (state->EmailAddress.empty() ? "false" : "true") +
                    ", \"title\": " + Json(state->HeadingText) +
                    ", \"questions\": " + std::to_string(lists.WBank1.size()) +
                    ", \"rights\": " + JsonList(lists.WBank2) +
                    ", \"confirm\": " + Json(state->ConfirmMessage) +
                    ", \"mainText\": " + JsonList(mainText) +
                    ", \"keyText\": " + JsonList(keyText) + "}";
        first = false;
    }
    manifest += "\n]\n";
    std::ofstream(root / "manifest.json", std::ios::binary) << manifest;
    return 0;
}
