#pragma once
// Shared helpers of the puzzle tests: the real 1000-word list and states
// filled from it.
#include "base/ActivityState.h"
#include "base/Random.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace lq::testing {

using WordPairs = std::vector<std::pair<std::string, std::string>>;

inline const WordPairs& Vocabulary() {
    static const WordPairs pairs = [] {
        WordPairs out;
        std::ifstream in(std::string(LEXIQUILL_TEST_DATA) + "/vocab-1000.tsv", std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto tab = line.find('\t');
            if (tab != std::string::npos)
                out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        return out;
    }();
    return pairs;
}

// Loads the pairs as the word picker would and marks the given entries (1-based).
inline void LoadWords(ActivityState& s, const WordPairs& pairs) {
    s.WordCount = static_cast<std::int16_t>(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        s.Words[i + 1] = pairs[i].first;
        s.Definitions[i + 1] = pairs[i].second;
    }
}

inline void Mark(ActivityState& s, const std::vector<int>& entries) {
    s.WordState.fill(0);
    s.WordMarks.fill(0);
    for (int i : entries) {
        s.WordState[i] = 1;
        s.WordMarks[i] = 1;
    }
    s.MarkedCount = static_cast<std::int16_t>(entries.size());
}

// k distinct entries of 1..n in random order.
inline std::vector<int> PickEntries(Random& r, int n, int k) {
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i)
        all[i] = i + 1;
    for (int i = 0; i < k; ++i)
        std::swap(all[i], all[i + r.Draw(n - i) - 1]);
    all.resize(k);
    return all;
}

// FNV-1a over a sequence of texts.
inline std::uint64_t HashTexts(const std::vector<std::string>& texts, std::uint64_t h = 14695981039346656037ull) {
    for (const auto& t : texts) {
        for (unsigned char c : t) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xFF;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace lq::testing
