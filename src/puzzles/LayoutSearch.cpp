// The layout search behind "Use the Best Layout": a ruin-and-recreate local
// search over whole layouts, by the same fit rules as the builder.
//
// A layout is scored, in this order, by the words left out, the words that
// cross nothing, the squares two words share and the area the words span.
// Each step of the search takes some words out (those in the way of a word
// left out or standing alone, or a word and its neighbours), puts the words
// out back in, hardest first, each where it crosses most, and keeps the
// result when it scores no worse. Work is counted in fit tests, never in
// time, and the random source is seeded from the words, so the same layout
// always gives the same result.
#include "puzzles/Builders.h"
#include "puzzles/PuzzleGrids.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lq {

namespace {

constexpr int kSide = kCrossSize;            // rows and columns 1..25
constexpr int kLastFree = kCrossSize - 1;    // a free-standing word ends by 24
constexpr int kLastCrossDown = kCrossSize - 1;   // a crossing down word by row 24
constexpr int kLastCrossAcross = kCrossSize - 2; // a crossing across word by column 23

class Source {
  public:
    explicit Source(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_;
};

struct Spot {
    std::int8_t row = 0, col = 0, dir = 0; // dir 0: not in the grid
};

struct Word {
    std::string text;
    int position = 0;
    std::array<std::uint64_t, 4> letters{}; // a bit per character code
    bool Has(char ch) const {
        const auto u = static_cast<unsigned char>(ch);
        return (letters[u >> 6] >> (u & 63) & 1) != 0;
    }
};

// The grid with its ring, which letters stand where and which word owns them.
struct Grid {
    std::array<std::array<char, kSide + 2>, kSide + 2> cell{};
    std::array<std::array<std::uint8_t, kSide + 2>, kSide + 2> cover{}; // direction bits
    std::array<std::array<std::int16_t, kSide + 2>, kSide + 2> downOwner{}, acrossOwner{};
    std::array<std::uint32_t, kSide + 2> filled{};    // per row, a bit per column
    std::array<std::uint32_t, kSide + 2> filledCol{}; // per column, a bit per row
    std::vector<Spot> spots;
};

struct Score {
    int out = 0, alone = 0, crossings = 0, area = 0;
    // Lower is better.
    bool operator<(const Score& o) const {
        if (out != o.out)
            return out < o.out;
        if (alone != o.alone)
            return alone < o.alone;
        if (crossings != o.crossings)
            return crossings > o.crossings;
        return area < o.area;
    }
    bool operator<=(const Score& o) const { return !(o < *this); }
};

struct Placement {
    int row = 0, col = 0, dir = 0, crossings = -1;
};

class Search {
  public:
    Search(std::uint64_t seed, long budget, std::vector<Word> words)
        : words_(std::move(words)), budget_(budget), total_(static_cast<double>(budget)), random_(seed) {
        grid_.spots.assign(words_.size(), Spot{});
    }

    Grid& grid() { return grid_; }
    const std::vector<Word>& words() const { return words_; }

    void Put(int w, int row, int col, int dir) {
        const std::string& text = words_[static_cast<std::size_t>(w)].text;
        const int dr = dir == kDownWord, dc = dir == kAcrossWord;
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            const int r = row + i * dr, c = col + i * dc;
            grid_.cell[r][c] = text[static_cast<std::size_t>(i)];
            grid_.cover[r][c] |= static_cast<std::uint8_t>(dir);
            (dir == kDownWord ? grid_.downOwner : grid_.acrossOwner)[r][c] =
                static_cast<std::int16_t>(w + 1);
            grid_.filled[r] |= std::uint32_t{1} << c;
            grid_.filledCol[c] |= std::uint32_t{1} << r;
        }
        grid_.spots[static_cast<std::size_t>(w)] = {static_cast<std::int8_t>(row),
                                                    static_cast<std::int8_t>(col),
                                                    static_cast<std::int8_t>(dir)};
    }

    // Takes word w out. Two squares it shared side by side would leave the
    // words crossing there running alongside each other: the second goes too.
    void Take(int w) {
        Spot& spot = grid_.spots[static_cast<std::size_t>(w)];
        if (spot.dir == 0)
            return;
        const int len = static_cast<int>(words_[static_cast<std::size_t>(w)].text.size());
        const int dr = spot.dir == kDownWord, dc = spot.dir == kAcrossWord;
        std::array<std::int16_t, 32> also{};
        int alsoCount = 0;
        for (int i = 1; i < len; ++i) {
            const int r = spot.row + i * dr, c = spot.col + i * dc;
            if (grid_.cover[r][c] == (kDownWord | kAcrossWord) &&
                grid_.cover[r - dr][c - dc] == (kDownWord | kAcrossWord))
                also[static_cast<std::size_t>(alsoCount++)] =
                    static_cast<std::int16_t>((dr ? grid_.acrossOwner : grid_.downOwner)[r][c] - 1);
        }
        for (int i = 0; i < len; ++i) {
            const int r = spot.row + i * dr, c = spot.col + i * dc;
            grid_.cover[r][c] &= static_cast<std::uint8_t>(~spot.dir);
            (spot.dir == kDownWord ? grid_.downOwner : grid_.acrossOwner)[r][c] = 0;
            if (grid_.cover[r][c] == 0) {
                grid_.cell[r][c] = 0;
                grid_.filled[r] &= ~(std::uint32_t{1} << c);
                grid_.filledCol[c] &= ~(std::uint32_t{1} << r);
            }
        }
        spot = Spot{};
        for (int k = 0; k < alsoCount; ++k)
            Take(also[static_cast<std::size_t>(k)]);
    }

    bool Placed(int w) const { return grid_.spots[static_cast<std::size_t>(w)].dir != 0; }

    // The squares the word would share, or -1 when the fit rules refuse it.
    int Fit(int w, int row, int col, int dir) {
        --budget_;
        const std::string& text = words_[static_cast<std::size_t>(w)].text;
        const int len = static_cast<int>(text.size());
        const bool down = dir == kDownWord;
        // Along the word: its line, the two lines beside it, and its span.
        const int line = down ? col : row, start = down ? row : col;
        const int end = start + len - 1;
        if (line < 1 || line > kSide || start < 1 || end > kLastFree)
            return -1;
        const auto& lines = down ? grid_.filledCol : grid_.filled;
        const std::uint32_t span = Bits(start, end);
        const std::uint32_t here = lines[line];
        const std::uint32_t held = here & span;
        // The squares before and after it empty; no two letters in a row on
        // it (that would run along a word); beside each new letter nothing.
        if ((here & (Bits(start - 1, start - 1) | Bits(end + 1, end + 1))) != 0 ||
            (held & (held << 1)) != 0 || (span & ~here & (lines[line - 1] | lines[line + 1])) != 0)
            return -1;
        for (std::uint32_t m = held; m != 0; m &= m - 1) {
            const int at = std::countr_zero(m);
            const int r = down ? at : row, c = down ? col : at;
            if (grid_.cell[r][c] != text[static_cast<std::size_t>(at - start)] ||
                (grid_.cover[r][c] & dir) != 0)
                return -1;
        }
        const int shared = std::popcount(held);
        // A word that crosses keeps the crossing bounds: from row or column
        // 2, down to row 24, across to column 23.
        if (shared > 0 && (start < 2 || end > (down ? kLastCrossDown : kLastCrossAcross)))
            return -1;
        return shared;
    }

    static std::uint32_t Bits(int lo, int hi) {
        return ((std::uint32_t{1} << (hi + 1)) - 1) & ~((std::uint32_t{1} << lo) - 1);
    }

    // Every crossing placement of word w: through each letter of the grid
    // that only one word holds and that the word has.
    template <typename F> void EachCrossing(int w, F f) {
        const Word& word = words_[static_cast<std::size_t>(w)];
        const int len = static_cast<int>(word.text.size());
        for (int r = 1; r <= kSide; ++r)
            for (std::uint32_t m = grid_.filled[r]; m != 0; m &= m - 1) {
                const int c = std::countr_zero(m);
                const char ch = grid_.cell[r][c];
                const int cover = grid_.cover[r][c];
                if (cover == (kDownWord | kAcrossWord) || !word.Has(ch))
                    continue;
                const int dir = cover == kDownWord ? kAcrossWord : kDownWord;
                const int dr = dir == kDownWord, dc = dir == kAcrossWord;
                for (int i = 0; i < len; ++i) {
                    if (word.text[static_cast<std::size_t>(i)] != ch)
                        continue;
                    const int row = r - i * dr, col = c - i * dc;
                    // Found once per shared square: count it at its first.
                    const int shared = Fit(w, row, col, dir);
                    if (shared > 0)
                        f(Placement{row, col, dir, shared});
                }
            }
    }

    // The best crossing of word w and how many there are.
    Placement BestCrossing(int w, int& count) {
        Placement best;
        std::uint64_t bestKey = 0;
        count = 0;
        const int len = static_cast<int>(words_[static_cast<std::size_t>(w)].text.size());
        EachCrossing(w, [&](const Placement& p) {
            ++count;
            // Most squares shared, then nearest the middle, so that the
            // layout grows outwards and keeps room at its edges.
            const int dr = p.dir == kDownWord, dc = p.dir == kAcrossWord;
            const int midR = 2 * p.row + (len - 1) * dr - (kSide + 1);
            const int midC = 2 * p.col + (len - 1) * dc - (kSide + 1);
            const std::uint64_t near = static_cast<std::uint64_t>(
                std::max(0, 5000 - (midR * midR + midC * midC)));
            const std::uint64_t key = (static_cast<std::uint64_t>(p.crossings) << 48) |
                                      (near << 20) | (random_.Next() & 0xfffffU);
            if (best.crossings < 0 || key > bestKey)
                best = p, bestKey = key;
        });
        return best;
    }

    // A place where word w touches nothing, nearest the middle, where later
    // words can cross it.
    Placement FreePlace(int w) {
        const int len = static_cast<int>(words_[static_cast<std::size_t>(w)].text.size());
        Placement best;
        std::uint64_t bestKey = ~std::uint64_t{0};
        const auto bits = [](int lo, int hi) {
            return ((std::uint32_t{1} << (hi + 1)) - 1) & ~((std::uint32_t{1} << lo) - 1);
        };
        for (const int dir : {kDownWord, kAcrossWord}) {
            const bool down = dir == kDownWord;
            // Along the word: its lines and the two beside them.
            const auto& lines = down ? grid_.filledCol : grid_.filled;
            for (int line = 1; line <= kSide; ++line) {
                const std::uint32_t beside = lines[line - 1] | lines[line + 1];
                for (int start = 1; start + len - 1 <= kLastFree; ++start) {
                    --budget_;
                    if ((lines[line] & bits(start - 1, start + len)) != 0 ||
                        (beside & bits(start, start + len - 1)) != 0)
                        continue;
                    const int row = down ? start : line, col = down ? line : start;
                    const int midR = 2 * row + (len - 1) * down - (kSide + 1);
                    const int midC = 2 * col + (len - 1) * !down - (kSide + 1);
                    const std::uint64_t key =
                        (static_cast<std::uint64_t>(midR * midR + midC * midC) << 32) |
                        (random_.Next() & 0xffffffffU);
                    if (key < bestKey)
                        best = {row, col, dir, 0}, bestKey = key;
                }
            }
        }
        return best;
    }

    // Puts the words out back in, pass by pass: in each, the words with the
    // fewest crossing places first, each where it crosses most. When a pass
    // places none, the longest word out stands alone, and again.
    void Recreate() {
        const int n = static_cast<int>(words_.size());
        for (;;) {
            order_.clear();
            for (int w = 0; w < n && budget_ > 0; ++w) {
                if (Placed(w))
                    continue;
                order_.push_back({-static_cast<int>(words_[static_cast<std::size_t>(w)].text.size()), w});
            }
            std::sort(order_.begin(), order_.end());
            bool placed = false;
            for (const auto& [count, w] : order_) {
                int now = 0;
                const Placement p = BestCrossing(w, now);
                if (now > 0) {
                    Put(w, p.row, p.col, p.dir);
                    placed = true;
                }
            }
            if (placed)
                continue;
            int longest = -1;
            for (int w = 0; w < n; ++w)
                if (!Placed(w) && !tried_[static_cast<std::size_t>(w)] &&
                    (longest < 0 || words_[static_cast<std::size_t>(w)].text.size() >
                                        words_[static_cast<std::size_t>(longest)].text.size()))
                    longest = w;
            if (longest < 0 || budget_ <= 0)
                break;
            const Placement p = FreePlace(longest);
            tried_[static_cast<std::size_t>(longest)] = true;
            if (p.dir != 0)
                Put(longest, p.row, p.col, p.dir);
        }
        std::fill(tried_.begin(), tried_.end(), false);
    }

    Score Measure() const {
        Score s;
        int top = kSide + 1, bottom = 0, left = kSide + 1, right = 0;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            const Spot& spot = grid_.spots[w];
            if (spot.dir == 0) {
                ++s.out;
                continue;
            }
            const int len = static_cast<int>(words_[w].text.size());
            const int dr = spot.dir == kDownWord, dc = spot.dir == kAcrossWord;
            bool crossed = false;
            for (int i = 0; i < len && !crossed; ++i)
                crossed = grid_.cover[spot.row + i * dr][spot.col + i * dc] ==
                          (kDownWord | kAcrossWord);
            s.alone += !crossed;
            top = std::min<int>(top, spot.row);
            left = std::min<int>(left, spot.col);
            bottom = std::max(bottom, spot.row + (len - 1) * dr);
            right = std::max(right, spot.col + (len - 1) * dc);
        }
        for (int r = 1; r <= kSide; ++r)
            for (int c = 1; c <= kSide; ++c)
                s.crossings += grid_.cover[r][c] == (kDownWord | kAcrossWord);
        s.area = bottom >= top ? (bottom - top + 1) * (right - left + 1) : 0;
        return s;
    }

    // The words standing in the way of word w at (row, col, dir), or false
    // when the place is outside the grid.
    bool InTheWay(int w, int row, int col, int dir, std::vector<int>& out) const {
        const std::string& text = words_[static_cast<std::size_t>(w)].text;
        const int len = static_cast<int>(text.size());
        const int dr = dir == kDownWord, dc = dir == kAcrossWord;
        const int endRow = row + (len - 1) * dr, endCol = col + (len - 1) * dc;
        if (row < 2 || col < 2 || endRow > (dr ? kLastCrossDown : kSide) ||
            endCol > (dc ? kLastCrossAcross : kSide))
            return false;
        const auto& g = grid_;
        const auto owners = [&](int r, int c) {
            if (g.downOwner[r][c] != 0)
                out.push_back(g.downOwner[r][c] - 1);
            if (g.acrossOwner[r][c] != 0)
                out.push_back(g.acrossOwner[r][c] - 1);
        };
        out.clear();
        owners(row - dr, col - dc);
        owners(endRow + dr, endCol + dc);
        bool last = false;
        for (int i = 0; i < len; ++i) {
            const int r = row + i * dr, c = col + i * dc;
            const char ch = g.cell[r][c];
            if (ch != 0) {
                if (last || ch != text[static_cast<std::size_t>(i)] || (g.cover[r][c] & dir) != 0)
                    owners(r, c);
                last = true;
            } else {
                owners(r - dc, c - dr);
                owners(r + dc, c + dr);
                last = false;
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return true;
    }

    // Takes out what stands in the way of a crossing place of word w (one
    // sharing a letter with the grid), puts w there, and the rest back.
    bool Eject(int w) {
        const Word& word = words_[static_cast<std::size_t>(w)];
        const int len = static_cast<int>(word.text.size());
        // Candidate places: through each letter of the grid that w has.
        candidates_.clear();
        for (int r = 1; r <= kSide; ++r)
            for (std::uint32_t m = grid_.filled[r]; m != 0; m &= m - 1) {
                const int c = std::countr_zero(m);
                const char ch = grid_.cell[r][c];
                const int cover = grid_.cover[r][c];
                if (!word.Has(ch))
                    continue;
                for (const int dir : {kDownWord, kAcrossWord}) {
                    if ((cover & dir) != 0)
                        continue;
                    const int dr = dir == kDownWord, dc = dir == kAcrossWord;
                    for (int i = 0; i < len; ++i) {
                        if (word.text[static_cast<std::size_t>(i)] != ch)
                            continue;
                        --budget_;
                        if (!InTheWay(w, r - i * dr, c - i * dc, dir, way_))
                            continue;
                        // The word that holds the shared square must stay.
                        const int keep = (cover == kDownWord ? grid_.downOwner
                                                             : grid_.acrossOwner)[r][c] - 1;
                        if (std::find(way_.begin(), way_.end(), keep) != way_.end())
                            continue;
                        if (way_.size() <= 3)
                            candidates_.push_back({r - i * dr, c - i * dc, dir,
                                                   static_cast<int>(way_.size())});
                    }
                }
            }
        if (candidates_.empty())
            return false;
        // Fewer words in the way weigh more.
        int total = 0;
        for (const auto& cand : candidates_)
            total += 8 >> cand.blocking;
        int draw = random_.Below(total);
        const Candidate* chosen = &candidates_.front();
        for (const auto& cand : candidates_) {
            draw -= 8 >> cand.blocking;
            if (draw < 0) {
                chosen = &cand;
                break;
            }
        }
        InTheWay(w, chosen->row, chosen->col, chosen->dir, way_);
        for (const int v : way_)
            Take(v);
        if (Fit(w, chosen->row, chosen->col, chosen->dir) < 0)
            return false;
        Put(w, chosen->row, chosen->col, chosen->dir);
        return true;
    }

    // Takes out a placed word and the words that cross it.
    void RuinAround(int w) {
        const Spot spot = grid_.spots[static_cast<std::size_t>(w)];
        if (spot.dir == 0)
            return;
        const int len = static_cast<int>(words_[static_cast<std::size_t>(w)].text.size());
        const int dr = spot.dir == kDownWord, dc = spot.dir == kAcrossWord;
        way_.clear();
        for (int i = 0; i < len; ++i) {
            const int r = spot.row + i * dr, c = spot.col + i * dc;
            const int other = (spot.dir == kDownWord ? grid_.acrossOwner : grid_.downOwner)[r][c];
            if (other != 0 && random_.Below(2) == 0)
                way_.push_back(other - 1);
        }
        Take(w);
        for (const int v : way_)
            Take(v);
    }

    void Run() {
        const int n = static_cast<int>(words_.size());
        tried_.assign(words_.size(), false);
        Recreate();
        Grid best = grid_;
        Score bestScore = Measure();
        // Fresh layouts from an empty grid, the best of them kept.
        for (int k = 0; k < kFreshLayouts; ++k) {
            for (int w = 0; w < n; ++w)
                Take(w);
            Recreate();
            const Score now = Measure();
            if (now < bestScore)
                best = grid_, bestScore = now;
        }
        grid_ = best;
        Score score = bestScore;
        std::vector<int> trouble;
        int still = 0;
        while (budget_ > 0 && n > 1) {
            // Nothing left to gain that a long run of steps has not found.
            if (score.out == 0 && score.alone == 0 && still > kPatience)
                break;
            const Grid before = grid_;
            trouble.clear();
            for (int w = 0; w < n; ++w)
                if (!Placed(w) || Alone(w))
                    trouble.push_back(w);
            if (!trouble.empty() && random_.Below(kTroubleIn) != 0) {
                const int w = trouble[static_cast<std::size_t>(
                    random_.Below(static_cast<int>(trouble.size())))];
                Take(w);
                if (!Eject(w))
                    RuinAround(random_.Below(n));
            } else {
                RuinAround(random_.Below(n));
            }
            Recreate();
            const Score now = Measure();
            const double worse = Cost(now) - Cost(score);
            const double done = 1.0 - static_cast<double>(std::max(budget_, 0L)) / total_;
            const double heat = kHot * std::pow(kCool / kHot, done);
            if (worse <= 0 ||
                static_cast<double>(random_.Next() >> 11) * 0x1.0p-53 < std::exp(-worse / heat)) {
                still = now < score ? 0 : still + 1;
                score = now;
                if (score < bestScore)
                    best = grid_, bestScore = score, still = 0;
            } else {
                grid_ = before;
                ++still;
            }
        }
        grid_ = best;
    }

    bool Alone(int w) const {
        const Spot& spot = grid_.spots[static_cast<std::size_t>(w)];
        const int len = static_cast<int>(words_[static_cast<std::size_t>(w)].text.size());
        const int dr = spot.dir == kDownWord, dc = spot.dir == kAcrossWord;
        for (int i = 0; i < len; ++i)
            if (grid_.cover[spot.row + i * dr][spot.col + i * dc] == (kDownWord | kAcrossWord))
                return false;
        return true;
    }

    static constexpr int kPatience = 400;
    static constexpr int kFreshLayouts = 5;
    // The search takes a word in trouble three times in four, else a word
    // and some of its neighbours.
    static constexpr int kTroubleIn = 4;
    // Annealing: a worse layout is taken with the chance exp(-worse / heat),
    // the heat falling from kHot to kCool as the work is used up. A word
    // left out weighs 8 squares shared, a word alone 3.
    static constexpr double kHot = 2.0, kCool = 0.05;
    static constexpr double kOutW = 8, kAloneW = 3;
    static double Cost(const Score& s) { return kOutW * s.out + kAloneW * s.alone - s.crossings; }

  private:
    std::vector<Word> words_;
    long budget_;
    double total_;
    Source random_;
    Grid grid_;
    std::vector<bool> tried_;
    struct Candidate {
        int row, col, dir, blocking;
    };
    std::vector<Candidate> candidates_;
    std::vector<int> way_;
    std::vector<std::pair<int, int>> order_; // (crossing places, word)
};

std::uint64_t SeedOf(const std::vector<Word>& words) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const Word& w : words) {
        for (const char ch : w.text)
            h = (h ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
        h = (h ^ 0xff) * 0x100000001b3ULL;
    }
    return h;
}

} // namespace

int SearchLayout(ActivityState& state, long work) {
    const int m = std::clamp<int>(state.MarkedCount, 0, kMaxWords);
    std::vector<Word> words;
    std::vector<int> indexOf(static_cast<std::size_t>(m) + 1, -1);
    for (int p = 1; p <= m; ++p) {
        if (state.PlacementOrder[p] <= 0)
            continue;
        Word word;
        word.text = state.Words[state.PlacementOrder[p]];
        // One-letter words are squares that others run through; the search
        // keeps words of two letters and more.
        if (word.text.size() < 2)
            return ImproveLayout(state);
        word.position = p;
        for (const char ch : word.text) {
            const auto u = static_cast<unsigned char>(ch);
            word.letters[u >> 6] |= std::uint64_t{1} << (u & 63);
        }
        indexOf[static_cast<std::size_t>(p)] = static_cast<int>(words.size());
        words.push_back(std::move(word));
    }
    int before = 0;
    auto search = std::make_unique<Search>(SeedOf(words), work, words);
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            const int key = state.CrossNumbers[row][col];
            if (key <= 0)
                continue;
            for (int p = 1; p <= m; ++p)
                if (state.WordRecords[p].NumberKey == key && indexOf[static_cast<std::size_t>(p)] >= 0) {
                    search->Put(indexOf[static_cast<std::size_t>(p)], row, col,
                                state.WordRecords[p].Direction);
                    ++before;
                }
        }
    search->Run();

    // The layout found goes back into the grids and the word records.
    for (auto& row : state.CrossLetters)
        for (auto& cell : row)
            cell.clear();
    for (auto& row : state.CrossNumbers)
        row.fill(0);
    for (int p = 1; p <= m; ++p)
        state.WordRecords[p] = WordRecord{};
    int after = 0;
    const Grid& grid = search->grid();
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col)
            if (grid.cell[row][col] != 0)
                state.CrossLetters[row][col].assign(1, grid.cell[row][col]);
    for (std::size_t w = 0; w < search->words().size(); ++w) {
        const Spot& spot = grid.spots[w];
        if (spot.dir == 0)
            continue;
        ++after;
        const int p = search->words()[w].position;
        WordRecord& rec = state.WordRecords[p];
        rec.Direction = spot.dir;
        std::int16_t& start = state.CrossNumbers[spot.row][spot.col];
        if (start == 0)
            start = static_cast<std::int16_t>(p);
        rec.NumberKey = start;
    }
    return after - before;
}

} // namespace lq
