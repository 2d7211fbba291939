#include "puzzles/Builders.h"
#include "puzzles/PuzzleGrids.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lq {

namespace {

// The builder's own view of the grid, made from CrossLetters when a build or
// a single step starts and kept in step by every letter the builder writes.
// Rows are padded to 32 so that whole-table loops have a fixed length.
struct CrossTables {
    ActivityState& state;
    // Character code per square (0 = empty) and, per row, a bit per filled column.
    std::array<std::array<char, 32>, 27> codes{};
    std::array<std::uint32_t, 32> filled{};
    std::uint32_t filledRows = 0; // a bit per row with a filled square
    // Per character code and row, a bit per column holding that code.
    std::array<std::array<std::uint32_t, 32>, 256> letterRows{};
    // Per character code, bit r for letter r of the word being searched;
    // all 0 between searches.
    std::array<std::uint32_t, 256> positions{};
    // Per row, a bit per column written since the last clearing. The
    // letters reach CrossLetters when the layout is handed back (Flush).
    std::array<std::uint32_t, 27> written{};
    bool allWritten = true; // CrossLetters as handed in: clear every square
    bool flushed = false;   // CrossLetters holds the written squares

    // Squares filled since the layout began, in order (row * 32 + column).
    // A word that crosses nothing on a grid can cross it later only along a
    // square filled since then, so its next search looks there alone.
    std::array<std::uint16_t, 1024> filledSquares{};
    int filledCount = 0;
    // Per position: filledCount + 1 when its crossing search last found
    // nothing; 0 when unknown.
    std::array<std::int16_t, kMaxWords + 1> noCrossingSince{};

    explicit CrossTables(ActivityState& s) : state(s) {
        for (int row = 0; row <= kCrossSize + 1; ++row)
            for (int col = 0; col <= kCrossSize + 1; ++col) {
                const std::string& cell = s.CrossLetters[row][col];
                const char ch = cell.empty() ? 0 : cell[0];
                codes[row][col] = ch;
                if (ch != 0 && row >= 1 && row <= kCrossSize && col >= 1 && col <= kCrossSize) {
                    letterRows[static_cast<unsigned char>(ch)][row] |= std::uint32_t{1} << col;
                    filled[row] |= std::uint32_t{1} << col;
                    filledRows |= std::uint32_t{1} << row;
                }
            }
    }
};

// The draws an engine output can give, by its top 10 bits: a draw grows with
// the number, so the two ends of a bucket bound it, and for n up to 1000 a
// bucket holds at most two draws. Loops that reject most draws look here
// before converting a number.
struct DrawBounds {
    static constexpr int kBuckets = 1024;
    static int BucketOf(std::uint64_t bits) { return static_cast<int>(bits >> 54); }
    std::array<std::uint16_t, kBuckets> low{}, high{};
    std::array<std::uint32_t, kBuckets> bits{};   // bit low | bit high
    std::array<std::uint16_t, kBuckets> single{}; // the one draw of the bucket, else 0
    // Per draw v, the first bucket that can give it (kBuckets: none).
    std::array<std::uint16_t, kMaxWords + 2> firstBucket{};
    explicit DrawBounds(int n) {
        firstBucket.fill(kBuckets);
        for (int k = 0; k < kBuckets; ++k) {
            const auto first = static_cast<std::uint64_t>(k) << 54;
            const std::uint64_t last = first | ((std::uint64_t{1} << 54) - 1);
            low[k] = static_cast<std::uint16_t>(Random::DrawOf(first, n));
            high[k] = static_cast<std::uint16_t>(Random::DrawOf(last, n));
            for (int v = k == 0 ? 0 : high[k - 1] + 1; v <= high[k] && v <= kMaxWords + 1; ++v)
                firstBucket[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(k);
            single[k] = low[k] == high[k] ? low[k] : 0;
            // Larger draws get every bit, which no set of tries holds.
            bits[k] = high[k] < 32 ? (std::uint32_t{1} << low[k]) | (std::uint32_t{1} << high[k])
                                   : ~std::uint32_t{0};
        }
    }
};

// n from 1 to kMaxWords; made once per n and thread.
const DrawBounds& DrawBoundsOf(int n) {
    thread_local std::array<std::unique_ptr<DrawBounds>, kMaxWords + 1> made;
    auto& bounds = made[static_cast<std::size_t>(n)];
    if (!bounds)
        bounds = std::make_unique<DrawBounds>(n);
    return *bounds;
}

int PositionCount(const ActivityState& state) {
    return std::clamp<int>(state.MarkedCount, 0, kMaxWords);
}

const std::string& WordAt(const ActivityState& state, int p) {
    return state.Words[state.PlacementOrder[p]];
}

bool IsPlaced(const ActivityState& state, int p) {
    return state.WordRecords[p].NumberKey != 0;
}

std::uint32_t Bit(int i) {
    return std::uint32_t{1} << i;
}

// Bits lo..hi, from bit 0 at the lowest (empty when hi < lo).
std::uint32_t BitRange(int lo, int hi) {
    lo = std::max(lo, 0);
    if (hi < lo)
        return 0;
    return (hi >= 31 ? ~std::uint32_t{0} : (Bit(hi + 1) - 1)) & ~(Bit(lo) - 1);
}

// A cell holds at most one character; compared by code.
bool Holds(const CrossTables& t, int row, int col, char ch) {
    return ch != 0 && t.codes[row][col] == ch;
}

// Writes one letter into the tables.
void SetCell(CrossTables& t, int row, int col, char ch) {
    t.written[row] |= Bit(col);
    const char before = t.codes[row][col];
    t.codes[row][col] = ch;
    if (before != 0 && ch != before)
        t.noCrossingSince.fill(0); // a letter taken back: earlier failures may not hold
    if (ch != 0 && ch != before) {
        if (t.filledCount == static_cast<int>(t.filledSquares.size())) {
            // Only a grid refilled without clearing gets here: forget the failures.
            t.filledCount = 0;
            t.noCrossingSince.fill(0);
        }
        t.filledSquares[static_cast<std::size_t>(t.filledCount++)] =
            static_cast<std::uint16_t>(row * 32 + col);
    }
    // The bits follow the codes: a square whose code is 0 counts as empty.
    if (row >= 1 && row <= kCrossSize && col >= 1 && col <= kCrossSize) {
        if (before != 0)
            t.letterRows[static_cast<unsigned char>(before)][row] &= ~Bit(col);
        if (ch != 0)
            t.letterRows[static_cast<unsigned char>(ch)][row] |= Bit(col);
        if (ch != 0)
            t.filled[row] |= Bit(col);
        else
            t.filled[row] &= ~Bit(col);
        if (t.filled[row] != 0)
            t.filledRows |= Bit(row);
        else
            t.filledRows &= ~Bit(row);
    }
}

// Direction, number key and start square of a word just written.
void MarkStart(ActivityState& state, int p, int row, int col, int direction) {
    WordRecord& rec = state.WordRecords[p];
    rec.Direction = static_cast<std::int16_t>(direction);
    std::int16_t& start = state.CrossNumbers[row][col];
    if (start != 0) {
        rec.NumberKey = start;
    } else {
        start = static_cast<std::int16_t>(p);
        rec.NumberKey = static_cast<std::int16_t>(p);
    }
}

// Empties the grid, its numbers and the word records; only the squares
// written since the last clearing need it.
void ClearLayout(CrossTables& t) {
    ActivityState& state = t.state;
    for (int row = 0; row <= kCrossSize + 1; ++row) {
        if (t.allWritten) {
            for (auto& cell : state.CrossLetters[row])
                cell.clear();
        } else if (t.flushed) {
            for (std::uint32_t m = t.written[row]; m != 0; m &= m - 1)
                state.CrossLetters[row][std::countr_zero(m)].clear();
        }
        for (std::uint32_t m = t.filled[row]; m != 0; m &= m - 1)
            t.letterRows[static_cast<unsigned char>(t.codes[row][std::countr_zero(m)])][row] = 0;
    }
    t.allWritten = false;
    t.flushed = false;
    t.written.fill(0);
    for (auto& row : t.codes)
        row.fill(0);
    t.filled.fill(0);
    t.filledRows = 0;
    t.filledCount = 0;
    t.noCrossingSince.fill(0);
    for (auto& row : state.CrossNumbers)
        row.fill(0);
    state.WordRecords.fill(WordRecord{});
}

bool GridHasLetter(const CrossTables& t) {
    // A character code 0 leaves no filled bit; it still counts as written.
    for (int row = 1; row <= kCrossSize; ++row)
        if ((t.filled[row] | (t.written[row] & BitRange(1, kCrossSize))) != 0)
            return true;
    if (t.allWritten) // the grid as handed in
        for (int row = 1; row <= kCrossSize; ++row)
            for (int col = 1; col <= kCrossSize; ++col)
                if (!t.state.CrossLetters[row][col].empty())
                    return true;
    return false;
}

// Hands the written squares over to CrossLetters.
void Flush(CrossTables& t) {
    for (int row = 0; row <= kCrossSize + 1; ++row)
        for (std::uint32_t m = t.written[row]; m != 0; m &= m - 1) {
            const int col = std::countr_zero(m);
            t.state.CrossLetters[row][col].assign(1, t.codes[row][col]);
        }
    t.flushed = true;
}

// Whether word, crossing square (s, c) with its letter r, fits down there:
// in rows 2..24, running along no word, touching none side by side, its
// letters equal to those it meets. The square itself is known to match.
bool DownFits(const CrossTables& t, const std::string& word, int r, int s, int c) {
    const int len = static_cast<int>(word.size());
    const int top = s - r + 1;
    const int bottom = s + (len - r);
    if (s - r < 1 || bottom >= 25)
        return false;
    const auto& filled = t.filled;
    if (((filled[top - 1] | filled[bottom + 1]) & Bit(c)) != 0)
        return false;
    bool lastFilled = false;
    for (int row = top; row <= bottom; ++row) {
        const std::uint32_t around = filled[row] >> (c - 1); // left, self, right
        const bool here = (around & 2) != 0;
        if (here) {
            if (lastFilled)
                return false; // would run along a word of the same direction
            if (row != s && t.codes[row][c] != word[row - top])
                return false;
        } else if ((around & 5) != 0) {
            return false;
        }
        lastFilled = here;
    }
    return true;
}

// The same across, in columns 2..23.
bool AcrossFits(const CrossTables& t, const std::string& word, int r, int s, int c) {
    const int len = static_cast<int>(word.size());
    const int left = c - r + 1;
    const int right = c + (len - r);
    if (c - r < 1 || right >= 24)
        return false;
    const std::uint32_t row = t.filled[s];
    const std::uint32_t span = BitRange(left, right);
    const std::uint32_t inWord = row & span;
    if ((row & (Bit(left - 1) | Bit(right + 1))) != 0 || (inWord & (inWord << 1)) != 0 ||
        (span & ~row & (t.filled[s - 1] | t.filled[s + 1])) != 0)
        return false;
    for (std::uint32_t m = inWord & ~Bit(c); m != 0; m &= m - 1) {
        const int col = std::countr_zero(m);
        if (t.codes[s][col] != word[col - left])
            return false;
    }
    return true;
}

void WriteDown(CrossTables& t, int p, const std::string& word, int top, int s, int c) {
    const int len = static_cast<int>(word.size());
    for (int i = 0; i < len; ++i)
        if (top + i != s)
            SetCell(t, top + i, c, word[i]);
    MarkStart(t.state, p, top, c, kDownWord);
}

void WriteAcross(CrossTables& t, int p, const std::string& word, int left, int s, int c) {
    const int len = static_cast<int>(word.size());
    for (int i = 0; i < len; ++i)
        if (left + i != c)
            SetCell(t, s, left + i, word[i]);
    MarkStart(t.state, p, s, left, kAcrossWord);
}

// The crossing tries of one square in the order of the plain scan: letter
// positions r ascending, down before across; only tries that can succeed.
inline bool TryCrossingsAt(CrossTables& t, int p, const std::string& word, std::uint32_t positions,
                           bool down, bool across, int row, int col) {
    const int len = static_cast<int>(word.size());
    // Down needs row - r >= 1 and row + len - r <= 24; across col - r >= 1 and col + len - r <= 23.
    const std::uint32_t downs = down ? positions & BitRange(row + len - 24, row - 1) : 0;
    const std::uint32_t acrosses = across ? positions & BitRange(col + len - 23, col - 1) : 0;
    for (std::uint32_t m = downs | acrosses; m != 0; m &= m - 1) {
        const int r = std::countr_zero(m);
        if ((downs & Bit(r)) != 0 && DownFits(t, word, r, row, col)) {
            WriteDown(t, p, word, row - r + 1, row, col);
            return true;
        }
        if ((acrosses & Bit(r)) != 0 && AcrossFits(t, word, r, row, col)) {
            WriteAcross(t, p, word, col - r + 1, row, col);
            return true;
        }
    }
    return false;
}

bool PlaceFirstWordIn(CrossTables& t, Random& random) {
    ActivityState& state = t.state;
    const std::string& word = WordAt(state, 1);
    const int len = static_cast<int>(word.size());
    if (len < 1 || len > kCrossSize)
        return false; // nothing to show, or wider than the grid
    const int row = 10 + random.Draw(10);
    const int col = (kCrossSize - len) / 2 + 1;
    for (int i = 0; i < len; ++i)
        SetCell(t, row, col + i, word[i]);
    MarkStart(state, 1, row, col, kAcrossWord);
    return true;
}

bool FindCrossingIn(CrossTables& t, Random& random, int p) {
    ActivityState& state = t.state;
    const std::string& word = WordAt(state, p);
    const bool forward = random.Draw(2) == 1;
    const int len = static_cast<int>(word.size());
    // A crossing word lies within rows 2..24 down or columns 2..23 across.
    if (len < 1 || len > 23)
        return false;

    // After a search that found nothing, a try can succeed only if its word
    // would cover a square filled since: every other try fails as before,
    // so leaving those out changes neither the outcome nor its place.
    // Padded to 32 rows like the letter tables; rows 26.. stay 0 in those.
    std::array<std::uint32_t, 32> downAt, acrossAt;
    const int since = t.noCrossingSince[static_cast<std::size_t>(p)] - 1;
    if (since >= 0 && since <= t.filledCount && t.filledCount - since <= 48) {
        if (since == t.filledCount)
            return false;
        downAt.fill(0);
        acrossAt.fill(0);
        // The new squares by row first: an across word adds a whole row at once.
        std::array<std::uint32_t, 27> added{};
        std::uint32_t addedRows = 0;
        for (int i = since; i < t.filledCount; ++i) {
            const int row = t.filledSquares[static_cast<std::size_t>(i)] / 32;
            const int col = t.filledSquares[static_cast<std::size_t>(i)] % 32;
            added[row] |= Bit(col);
            addedRows |= Bit(row);
        }
        for (std::uint32_t m = addedRows; m != 0;) {
            const int row = std::countr_zero(m);
            const std::uint32_t cols = added[row];
            // Following rows with the same squares (a down word's) share
            // one sweep of the down starts.
            int last = row;
            do {
                for (std::uint32_t c = cols; c != 0; c &= c - 1) {
                    const int col = std::countr_zero(c);
                    acrossAt[last] |= BitRange(col - len + 1, col + len - 1);
                }
                m &= m - 1;
            } while ((m & Bit(last + 1)) != 0 && added[++last] == cols);
            if ((m & Bit(last)) != 0)
                --last; // the row that ended the run starts the next one
            for (int r = std::max(1, row - len + 1); r <= std::min(kCrossSize, last + len - 1); ++r)
                downAt[r] |= cols;
        }
    } else {
        downAt.fill(~std::uint32_t{0});
        acrossAt.fill(~std::uint32_t{0});
    }

    // Where each letter stands in the word: bit r for letter r (1-based). A
    // grid square holding no letter of the word cannot be crossed by it.
    auto& positions = t.positions;
    for (int i = 0; i < len; ++i)
        if (word[i] != 0)
            positions[static_cast<unsigned char>(word[i])] |= Bit(i + 1);
    // Per row, the squares holding a letter of the word: whole rows of the
    // letter tables at a time, once per distinct letter.
    using Rows4 = std::uint32_t __attribute__((vector_size(16)));
    constexpr int kVectors = 32 / 4;
    Rows4 holding[kVectors] = {};
    for (int i = 0; i < len; ++i) {
        const auto ch = static_cast<unsigned char>(word[i]);
        if (std::countr_zero(positions[ch]) != i + 1)
            continue; // no letter, or not its first place in the word
        Rows4 rows[kVectors];
        std::memcpy(rows, t.letterRows[ch].data(), sizeof rows);
        [&]<std::size_t... V>(std::index_sequence<V...>) {
            ((holding[V] |= rows[V]), ...);
        }
        (std::make_index_sequence<kVectors>());
    }
    std::uint32_t holdingAt[32];
    std::memcpy(holdingAt, holding, sizeof holdingAt);
    // Rows with a square that could be crossed at all (only filled rows can).
    // Whole vectors of rows at a time: a lane that holds a try sets its row's bit.
    Rows4 downs[kVectors], acrosses[kVectors];
    std::memcpy(downs, downAt.data(), sizeof downs);
    std::memcpy(acrosses, acrossAt.data(), sizeof acrosses);
    Rows4 seen = {};
    [&]<std::size_t... V>(std::index_sequence<V...>) {
        ((seen |= reinterpret_cast<Rows4>((holding[V] & (downs[V] | acrosses[V])) != 0) &
                  Rows4{1u << (4 * V), 2u << (4 * V), 4u << (4 * V), 8u << (4 * V)}),
         ...);
    }
    (std::make_index_sequence<kVectors>());
    std::uint32_t rows = (seen[0] | seen[1] | seen[2] | seen[3]) & t.filledRows;

    const auto& filled = t.filled;
    // Reading order, or its reverse; only filled squares can be crossed. A
    // square with a letter above or below already lies in a down word, so a
    // down word through it would run along that word or touch its end;
    // likewise across. Skipping those tries changes no outcome.
    bool found = false;
    while (rows != 0 && !found) {
        const int row = forward ? std::countr_zero(rows) : 31 - std::countl_zero(rows);
        rows ^= Bit(row);
        const std::uint32_t here = filled[row];
        const std::uint32_t downOk = here & ~filled[row - 1] & ~filled[row + 1] & downAt[row];
        const std::uint32_t acrossOk = here & ~(here << 1) & ~(here >> 1) & acrossAt[row];
        for (std::uint32_t mask = (downOk | acrossOk) & holdingAt[row]; mask != 0;) {
            const int col = forward ? std::countr_zero(mask) : 31 - std::countl_zero(mask);
            mask ^= Bit(col);
            const std::uint32_t at = positions[static_cast<unsigned char>(t.codes[row][col])];
            if (at != 0 && TryCrossingsAt(t, p, word, at, (downOk & Bit(col)) != 0,
                                          (acrossOk & Bit(col)) != 0, row, col)) {
                found = true;
                break;
            }
        }
    }
    for (int i = 0; i < len; ++i)
        positions[static_cast<unsigned char>(word[i])] = 0;
    t.noCrossingSince[static_cast<std::size_t>(p)] =
        static_cast<std::int16_t>(found ? 0 : t.filledCount + 1);
    return found;
}

// Per start square along the word (row down, column across) a bit per
// square across it (column down, row across) where the word, of length len,
// touches nothing: its squares, their side neighbours and the squares before
// and after are empty.
std::array<std::uint32_t, 32> FreeStarts(const CrossTables& t, int len, int direction) {
    const auto& filled = t.filled;
    const int span = kCrossSize - len;
    std::array<std::uint32_t, 32> starts{};
    const std::uint32_t squares = BitRange(1, kCrossSize);
    if (direction == kDownWord) {
        for (int row = 1; row <= span; ++row) {
            std::uint32_t blocked = filled[row - 1] | filled[row + len];
            for (int r = row; r < row + len; ++r)
                blocked |= filled[r] | (filled[r] << 1) | (filled[r] >> 1);
            starts[row] = ~blocked & squares;
        }
        return starts;
    }
    // Across: a bit per start column first, then turned to a bit per row.
    const std::uint32_t columns = BitRange(1, span);
    for (int row = 1; row <= kCrossSize; ++row) {
        const std::uint32_t open = ~(filled[row - 1] | filled[row] | filled[row + 1]);
        std::uint32_t run = open;
        for (int i = 1; i < len; ++i)
            run &= open >> i;
        run &= ~(filled[row] << 1) & ~(filled[row] >> len) & columns;
        for (std::uint32_t m = run; m != 0; m &= m - 1)
            starts[std::countr_zero(m)] |= Bit(row);
    }
    return starts;
}

bool PlaceFreeInDirection(CrossTables& t, Random& random, int p, int direction) {
    ActivityState& state = t.state;
    const std::string& word = WordAt(state, p);
    const int len = static_cast<int>(word.size());
    const int span = kCrossSize - len; // start row (down) or column (across): 1 .. 25 - L
    if (span < 1)
        return false;
    // The squares that fit are known beforehand; the draws are made as ever:
    // pairs until an untried fitting one comes up, or every pair was tried.
    const std::array<std::uint32_t, 32> fits = FreeStarts(t, len, direction);
    // A bit per square not tried yet; entry 0, where a bucket of two alongs
    // looks, stays full so that such a pair is never passed over.
    std::array<std::uint32_t, 32> untried;
    untried.fill(~std::uint32_t{0});
    int left = span * kCrossSize;
    int along = 0, other = 0;
    bool found = false;
    const DrawBounds& alongs = DrawBoundsOf(span);
    const DrawBounds& others = DrawBoundsOf(kCrossSize);
    random.OutputPairsUntil([&](std::uint64_t bitsA, std::uint64_t bitsB) {
        // Most late pairs were tried already: seen from the numbers' top
        // bits, without converting them, such a pair is passed over as the
        // plain loop would.
        const int ka = DrawBounds::BucketOf(bitsA), kb = DrawBounds::BucketOf(bitsB);
        const int singleA = alongs.single[ka];
        if ((untried[singleA] & others.bits[kb]) == 0)
            return false;
        // A bucket of a single draw gives it without converting.
        const int singleB = others.single[kb];
        const int a = singleA != 0 ? singleA : Random::DrawOf(bitsA, span);
        const int b = singleB != 0 ? singleB : Random::DrawOf(bitsB, kCrossSize);
        const std::uint32_t bit = Bit(b);
        if ((untried[a] & bit) == 0)
            return false;
        if ((fits[a] & bit) != 0) {
            along = a;
            other = b;
            found = true;
            return true;
        }
        untried[a] &= ~bit;
        return --left == 0;
    });
    if (!found)
        return false;
    const int row = direction == kDownWord ? along : other;
    const int col = direction == kDownWord ? other : along;
    const int dr = direction == kDownWord ? 1 : 0;
    for (int i = 0; i < len; ++i)
        SetCell(t, row + i * dr, col + i * (1 - dr), word[i]);
    MarkStart(state, p, row, col, direction);
    return true;
}

bool PlaceFreeStandingIn(CrossTables& t, Random& random, int p) {
    if (WordAt(t.state, p).empty())
        return false; // a word without letters has nothing to show
    const int first = random.Draw(2) == 1 ? kDownWord : kAcrossWord;
    if (PlaceFreeInDirection(t, random, p, first))
        return true;
    return PlaceFreeInDirection(t, random, p, first == kDownWord ? kAcrossWord : kDownWord);
}

SweepOutcome SweepUnplacedWordsIn(CrossTables& t, Random& random, double& k) {
    ActivityState& state = t.state;
    SweepOutcome out;
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p) {
        if (IsPlaced(state, p))
            continue;
        if (FindCrossingIn(t, random, p)) {
            k += 1;
            continue;
        }
        out.LastFailure = p;
        if (k == 2 && state.WordCount > 30 && !PlaceFreeStandingIn(t, random, p)) {
            out.Abandoned = true;
            return out;
        }
    }
    return out;
}

int FloorDiv(int a, int b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

bool TooManyRestartsForAcceptance(const ActivityState& state) {
    // Required linked share: int(int(100 - (A - Q/3) / 2) * M / 100) + 1,
    // tested while int(Q/3 - 1) < A < 0.8 Q; kept in whole numbers.
    const int q = state.CrosswordQuality;
    const int a = state.AttemptCount;
    const int m = PositionCount(state);
    if (!(a > FloorDiv(q - 3, 3) && 5 * a < 4 * q))
        return false;
    const int percent = FloorDiv(600 - 3 * a + q, 6); // 100 - (A - Q/3) / 2
    const int needed = FloorDiv(percent * m, 100) + 1;
    return m - state.UnlinkedCount < needed;
}

AttemptOutcome LayOutChooseMode(CrossTables& t, Random& random) {
    ActivityState& state = t.state;
    const int m = PositionCount(state);
    const int limit = static_cast<int>(state.LayoutLimit);
    for (int p = 1; p <= limit && p <= m; ++p) {
        const bool placed = p == 1 ? PlaceFirstWordIn(t, random) : FindCrossingIn(t, random, p);
        if (placed)
            continue;
        if (3 * state.AttemptCount <= state.CrosswordQuality)
            return AttemptOutcome::Restart;
        state.LeftoverWords[++state.LeftoverCount] = static_cast<std::int16_t>(p);
    }

    // Leftover phase: passes of crossing tries; when a pass places nothing,
    // the last word still out stands alone.
    state.UnlinkedCount = state.LeftoverCount;
    int unplaced = state.LeftoverCount;
    bool freeStanding = false;
    while (unplaced > 0) {
        int lastFailure = 0;
        bool placedAny = false;
        for (int i = 1; i <= state.LeftoverCount; ++i) {
            const int p = state.LeftoverWords[i];
            if (IsPlaced(state, p))
                continue;
            if (FindCrossingIn(t, random, p)) {
                placedAny = true;
                --unplaced;
                --state.UnlinkedCount;
                if (freeStanding) {
                    --state.UnlinkedCount;
                    freeStanding = false;
                }
            } else {
                lastFailure = p;
            }
        }
        if (placedAny || unplaced == 0)
            continue;
        if (!PlaceFreeStandingIn(t, random, lastFailure))
            return AttemptOutcome::Restart;
        --unplaced;
        freeStanding = true;
    }

    if (TooManyRestartsForAcceptance(state))
        return AttemptOutcome::Restart;
    return GridHasLetter(t) ? AttemptOutcome::Accepted : AttemptOutcome::Restart;
}

AttemptOutcome LayOutBestMode(CrossTables& t, Random& random) {
    // k = 1: the first word; then k counts sweeps and crossings.
    PlaceFirstWordIn(t, random);
    double k = 2;
    while (k <= t.state.LayoutLimit) {
        const SweepOutcome sweep = SweepUnplacedWordsIn(t, random, k);
        if (sweep.Abandoned)
            return AttemptOutcome::Restart;
        if (sweep.LastFailure != 0 && !IsPlaced(t.state, sweep.LastFailure))
            FindCrossingIn(t, random, sweep.LastFailure);
        k += 1;
    }
    return GridHasLetter(t) ? AttemptOutcome::Accepted : AttemptOutcome::Restart;
}

AttemptOutcome LayOut(CrossTables& t, Random& random) {
    t.state.LeftoverCount = 0;
    t.state.UnlinkedCount = 0;
    ClearLayout(t);
    return t.state.BestPuzzle == 1 ? LayOutBestMode(t, random) : LayOutChooseMode(t, random);
}

bool Restart(CrossTables& t, Random& random) {
    ActivityState& state = t.state;
    ++state.AttemptCount;
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p)
        if (state.PlacementOrder[p] > 0)
            state.WordState[state.PlacementOrder[p]] = 1;
    ClearLayout(t);
    if (state.BestPuzzle == 1) {
        if (state.AttemptCount > state.CrosswordQuality / 5) {
            state.AttemptCount = 0;
            state.LayoutLimit -= 1;
        }
        // Below 1 not even the first word would be laid; stop here.
        return state.LayoutLimit >= 1;
    }
    MakePlacementOrder(state, random);
    return state.AttemptCount < state.CrosswordQuality;
}

// ------------------------------------------------------------ best attempt

struct LayoutRank {
    int Positions = 0, Placed = 0, FreeStanding = 0, Crossings = 0;
};

// The ranking of the layout in the state, from its numbers, order and
// records: each placed word's squares from its start square, then the
// squares that an across and a down word share.
LayoutRank RankLayout(const ActivityState& state) {
    const int m = PositionCount(state);
    std::array<std::uint16_t, kMaxWords + 1> startOfKey;
    for (int k = 1; k <= m; ++k)
        startOfKey[static_cast<std::size_t>(k)] = 0;
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            const int key = state.CrossNumbers[row][col];
            if (key >= 1 && key <= m)
                startOfKey[static_cast<std::size_t>(key)] =
                    static_cast<std::uint16_t>(row * 32 + col);
        }
    std::array<std::uint32_t, 64> across{}, down{};
    // Calls f(row, columns) for every row of the word of position p.
    const auto eachRow = [&](int p, auto f) {
        const WordRecord& rec = state.WordRecords[p];
        const int start = startOfKey[static_cast<std::size_t>(rec.NumberKey)];
        const int row = start / 32, col = start % 32;
        const int len = static_cast<int>(WordAt(state, p).size());
        if (rec.Direction == kDownWord) {
            for (int i = 0; i < len && row + i < 64; ++i)
                f(row + i, Bit(col), true);
        } else {
            f(row, BitRange(col, col + len - 1), false);
        }
    };
    int placed = 0;
    for (int p = 1; p <= m; ++p) {
        const int key = state.WordRecords[p].NumberKey;
        if (key < 1 || key > m || startOfKey[static_cast<std::size_t>(key)] == 0)
            continue;
        ++placed;
        eachRow(p, [&](int row, std::uint32_t cols, bool isDown) {
            (isDown ? down : across)[static_cast<std::size_t>(row)] |= cols;
        });
    }
    int crossings = 0;
    for (int row = 0; row < 64; ++row) {
        across[static_cast<std::size_t>(row)] &= down[static_cast<std::size_t>(row)];
        crossings += std::popcount(across[static_cast<std::size_t>(row)]);
    }
    int freeStanding = 0;
    for (int p = 1; p <= m; ++p) {
        const int key = state.WordRecords[p].NumberKey;
        if (key < 1 || key > m || startOfKey[static_cast<std::size_t>(key)] == 0)
            continue;
        bool crossed = false;
        eachRow(p, [&](int row, std::uint32_t cols, bool) {
            crossed = crossed || (across[static_cast<std::size_t>(row)] & cols) != 0;
        });
        freeStanding += !crossed;
    }
    return {m, placed, freeStanding, crossings};
}

void SetRank(CrosswordLayout& layout, const LayoutRank& rank) {
    layout.Positions = rank.Positions;
    layout.Placed = rank.Placed;
    layout.FreeStanding = rank.FreeStanding;
    layout.Crossings = rank.Crossings;
}

// Most words, then fewest free-standing, then most crossings; a tie keeps
// the earlier.
bool Outranks(const LayoutRank& a, const CrosswordLayout& b) {
    if (a.Placed != b.Placed)
        return a.Placed > b.Placed;
    if (a.FreeStanding != b.FreeStanding)
        return a.FreeStanding < b.FreeStanding;
    return a.Crossings > b.Crossings;
}

void CopyLayout(const ActivityState& state, CrosswordLayout& to) {
    const auto m = static_cast<std::size_t>(to.Positions);
    to.CrossNumbers = state.CrossNumbers;
    std::copy_n(state.PlacementOrder.begin(), m + 1, to.PlacementOrder.begin());
    std::fill(to.PlacementOrder.begin() + static_cast<std::ptrdiff_t>(m) + 1,
              to.PlacementOrder.end(), 0);
    std::copy_n(state.WordRecords.begin(), m + 1, to.WordRecords.begin());
    std::fill(to.WordRecords.begin() + static_cast<std::ptrdiff_t>(m) + 1, to.WordRecords.end(),
              WordRecord{});
}

// Keeps the attempt in the tables when it outranks `best`. The words placed
// are counted first: most attempts hold fewer than the best and end there.
void RememberAttempt(const CrossTables& t, CrosswordLayout& best) {
    const ActivityState& state = t.state;
    const int m = PositionCount(state);
    int placed = 0;
    for (int p = 1; p <= m; ++p)
        placed += IsPlaced(state, p);
    if (placed == 0 || placed < best.Placed)
        return;
    const LayoutRank seen = RankLayout(state);
    if (!Outranks(seen, best))
        return;
    SetRank(best, seen);
    for (int row = 0; row <= kCrossSize + 1; ++row)
        std::copy_n(t.codes[row].begin(), kCrossSize + 2, best.Letters[row].begin());
    CopyLayout(state, best);
}

// ------------------------------------------------------------- improvement

// Fit tests one improvement may make: a count, never a clock, so that the
// same layout always improves the same way; it also bounds the step's time.
constexpr int kImproveTries = 400000;

// Squares of the span already holding a letter: the crossings a word there makes.
int FilledAlong(const CrossTables& t, int top, int left, int len, int direction) {
    if (direction == kAcrossWord)
        return std::popcount(t.filled[top] & BitRange(left, left + len - 1));
    int n = 0;
    for (int i = 0; i < len; ++i)
        n += (t.filled[top + i] & Bit(left)) != 0;
    return n;
}

// Every crossing the fit rules allow for position p's word; places it at the
// one sharing most squares (the first in reading order, down before across,
// among equals).
bool PlaceBestCrossing(CrossTables& t, int p, int& tries) {
    const std::string& word = WordAt(t.state, p);
    const int len = static_cast<int>(word.size());
    if (len < 1 || len > 23)
        return false;
    int best = 0, bestRow = 0, bestCol = 0, bestR = 0, bestDir = 0;
    for (int row = 1; row <= kCrossSize && tries > 0; ++row)
        for (std::uint32_t m = t.filled[row] & BitRange(1, kCrossSize); m != 0 && tries > 0;
             m &= m - 1) {
            const int col = std::countr_zero(m);
            for (int r = 1; r <= len && tries > 0; ++r) {
                if (word[r - 1] != t.codes[row][col])
                    continue;
                --tries;
                if (DownFits(t, word, r, row, col)) {
                    const int n = FilledAlong(t, row - r + 1, col, len, kDownWord);
                    if (n > best)
                        best = n, bestRow = row, bestCol = col, bestR = r, bestDir = kDownWord;
                }
                --tries;
                if (AcrossFits(t, word, r, row, col)) {
                    const int n = FilledAlong(t, row, col - r + 1, len, kAcrossWord);
                    if (n > best)
                        best = n, bestRow = row, bestCol = col, bestR = r, bestDir = kAcrossWord;
                }
            }
        }
    if (best == 0)
        return false;
    if (bestDir == kDownWord)
        WriteDown(t, p, word, bestRow - bestR + 1, bestRow, bestCol);
    else
        WriteAcross(t, p, word, bestCol - bestR + 1, bestRow, bestCol);
    return true;
}

// Position p's word where it touches nothing: the first such start square in
// reading order, down before across.
bool PlaceFirstFree(CrossTables& t, int p, int& tries) {
    const std::string& word = WordAt(t.state, p);
    const int len = static_cast<int>(word.size());
    const int span = kCrossSize - len;
    if (len < 1 || span < 1)
        return false;
    const std::array<std::uint32_t, 32> downs = FreeStarts(t, len, kDownWord);
    const std::array<std::uint32_t, 32> acrosses = FreeStarts(t, len, kAcrossWord);
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            if (--tries < 0)
                return false;
            int direction = 0;
            if (row <= span && (downs[row] & Bit(col)) != 0)
                direction = kDownWord;
            else if (col <= span && (acrosses[col] & Bit(row)) != 0)
                direction = kAcrossWord;
            if (direction == 0)
                continue;
            const int dr = direction == kDownWord ? 1 : 0;
            for (int i = 0; i < len; ++i)
                SetCell(t, row + i * dr, col + i * (1 - dr), word[i]);
            MarkStart(t.state, p, row, col, direction);
            return true;
        }
    return false;
}

// The words left out, placed by crossing while any crosses, then the longest
// free-standing, and again; the number placed.
int PlaceLeftOut(CrossTables& t, int& tries) {
    ActivityState& state = t.state;
    const int m = PositionCount(state);
    int added = 0;
    std::vector<int> out;
    for (;;) {
        bool crossed = false;
        for (int p = 1; p <= m && tries > 0; ++p)
            if (!IsPlaced(state, p) && state.PlacementOrder[p] > 0 &&
                PlaceBestCrossing(t, p, tries)) {
                crossed = true;
                ++added;
            }
        if (crossed)
            continue;
        // Nothing crosses any more: the longest word left out stands alone,
        // and the others may cross it.
        out.clear();
        for (int p = 1; p <= m; ++p)
            if (!IsPlaced(state, p) && state.PlacementOrder[p] > 0)
                out.push_back(p);
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
            return WordAt(state, a).size() > WordAt(state, b).size();
        });
        bool stood = false;
        for (const int p : out)
            if (tries > 0 && PlaceFirstFree(t, p, tries)) {
                stood = true;
                ++added;
                break;
            }
        if (!stood)
            return added;
    }
}

// The tables and the layout's numbers and records, to go back to.
struct LayoutCopy {
    std::array<std::array<char, 32>, 27> codes;
    std::array<std::uint32_t, 32> filled;
    std::uint32_t filledRows;
    std::array<std::array<std::uint32_t, 32>, 256> letterRows;
    std::array<std::array<std::int16_t, kCrossSize + 1>, kCrossSize + 1> numbers;
    std::array<WordRecord, kMaxWords + 1> records;

    void Take(const CrossTables& t, int m) {
        codes = t.codes;
        filled = t.filled;
        filledRows = t.filledRows;
        letterRows = t.letterRows;
        numbers = t.state.CrossNumbers;
        std::copy_n(t.state.WordRecords.begin(), m + 1, records.begin());
    }
    void Give(CrossTables& t, int m) const {
        t.codes = codes;
        t.filled = filled;
        t.filledRows = filledRows;
        t.letterRows = letterRows;
        t.noCrossingSince.fill(0);
        t.state.CrossNumbers = numbers;
        std::copy_n(records.begin(), m + 1, t.state.WordRecords.begin());
    }
};

// Takes position p's word out of the grid, keeping the squares it shares
// with words of the other direction. Refused (false, nothing changed) when
// two kept squares would stand side by side along it.
bool RemoveWord(CrossTables& t, int p) {
    ActivityState& state = t.state;
    WordRecord& rec = state.WordRecords[p];
    const std::string& word = WordAt(state, p);
    const int len = static_cast<int>(word.size());
    int row = 0, col = 0;
    for (int r = 1; r <= kCrossSize && row == 0; ++r)
        for (int c = 1; c <= kCrossSize; ++c)
            if (state.CrossNumbers[r][c] == rec.NumberKey) {
                row = r, col = c;
                break;
            }
    if (row == 0 || len < 2)
        return false;
    const bool isDown = rec.Direction == kDownWord;
    const int dr = isDown ? 1 : 0, dc = isDown ? 0 : 1;
    // A square of the word is shared when a letter stands beside it across
    // the word's axis: the rules allow no other letter there.
    std::array<bool, 32> kept{};
    for (int i = 0; i < len; ++i) {
        const int r = row + i * dr, c = col + i * dc;
        kept[static_cast<std::size_t>(i)] =
            isDown ? (t.filled[r] & (Bit(c - 1) | Bit(c + 1))) != 0
                   : ((t.filled[r - 1] | t.filled[r + 1]) & Bit(c)) != 0;
        if (i > 0 && kept[static_cast<std::size_t>(i)] && kept[static_cast<std::size_t>(i - 1)])
            return false;
    }
    for (int i = 0; i < len; ++i)
        if (!kept[static_cast<std::size_t>(i)])
            SetCell(t, row + i * dr, col + i * dc, 0);
    // Its start square: handed to a word of the other direction starting
    // there, or emptied.
    const int key = rec.NumberKey;
    rec = WordRecord{};
    if (key == p) {
        const int m = PositionCount(state);
        int heir = 0;
        for (int q = 1; q <= m; ++q)
            if (state.WordRecords[q].NumberKey == key) {
                if (heir == 0)
                    heir = q;
                state.WordRecords[q].NumberKey = static_cast<std::int16_t>(heir);
            }
        state.CrossNumbers[row][col] = static_cast<std::int16_t>(heir);
    }
    return true;
}

int PlacedCount(const ActivityState& state) {
    const int m = PositionCount(state);
    int n = 0;
    for (int p = 1; p <= m; ++p)
        n += IsPlaced(state, p);
    return n;
}

int ImproveIn(CrossTables& t) {
    ActivityState& state = t.state;
    const int m = PositionCount(state);
    int tries = kImproveTries;
    const int before = PlacedCount(state);
    PlaceLeftOut(t, tries);

    // Then a local search: a word in the grid makes way for one left out,
    // and is kept out only when the words placed grow in number. One-letter
    // words are squares that others run through: none are moved then.
    for (int p = 1; p <= m; ++p)
        if (state.PlacementOrder[p] > 0 && WordAt(state, p).size() < 2)
            return PlacedCount(state) - before;
    auto copy = std::make_unique<LayoutCopy>();
    bool better = true;
    while (better && tries > 0) {
        better = false;
        const int placed = PlacedCount(state);
        for (int w = 1; w <= m && !better && tries > 0; ++w) {
            if (IsPlaced(state, w) || state.PlacementOrder[w] <= 0)
                continue;
            for (int v = 1; v <= m && !better && tries > 0; ++v) {
                if (!IsPlaced(state, v))
                    continue;
                copy->Take(t, m);
                tries -= 1;
                if (RemoveWord(t, v) &&
                    (PlaceBestCrossing(t, w, tries) || PlaceFirstFree(t, w, tries))) {
                    PlaceLeftOut(t, tries);
                    better = PlacedCount(state) > placed;
                }
                if (!better)
                    copy->Give(t, m);
            }
        }
    }
    return PlacedCount(state) - before;
}

// The steps on their own work on tables made from the grid as it stands.
// A build keeps one set of tables from its start to its end.
template <typename Step> auto WithTables(ActivityState& state, Step step) {
    auto tables = std::make_unique<CrossTables>(state);
    auto result = step(*tables);
    Flush(*tables);
    return result;
}

} // namespace

void MakePlacementOrder(ActivityState& state, Random& random) {
    const int m = PositionCount(state);
    const int count = std::clamp<int>(state.WordCount, 0, kMaxWords);
    auto isAvailable = [&](int v) { return state.WordState[v] == 1; };
    if (state.BestPuzzle == 1) {
        const int first = random.DrawUntil(count, isAvailable);
        state.PlacementOrder.fill(0);
        state.PlacementOrder[1] = static_cast<std::int16_t>(first);
        int p = 2;
        for (int i = 1; i <= count && p <= m; ++i) {
            if (i != first && state.WordState[i] == 1)
                state.PlacementOrder[p++] = static_cast<std::int16_t>(i);
        }
        for (int q = 1; q < p; ++q)
            state.WordState[state.PlacementOrder[q]] = 0;
        return;
    }
    for (int i = 1; i <= count; ++i)
        if (state.WordMarks[i] == 1)
            state.WordState[i] = 1;
    for (int p = 1; p <= m; ++p)
        if (state.PlacementOrder[p] > 0)
            state.WordState[state.PlacementOrder[p]] = 1;
    state.PlacementOrder.fill(0);
    if (m < 1)
        return;
    // Most numbers fall on words already taken or not marked. A table by
    // the numbers' top bits tells which buckets can still give an available
    // word; the others are passed over unconverted, as the plain loop would
    // reject them.
    const DrawBounds& bounds = DrawBoundsOf(std::max(count, 1));
    std::array<bool, DrawBounds::kBuckets> open{};
    auto refresh = [&](int k) {
        open[static_cast<std::size_t>(k)] =
            bounds.high[k] > count || isAvailable(bounds.low[k]) || isAvailable(bounds.high[k]);
    };
    // Open: the buckets of the available words, and any beyond the last word.
    auto openBucketsOf = [&](int v) {
        for (int k = bounds.firstBucket[v]; k < DrawBounds::kBuckets && bounds.low[k] <= v; ++k)
            open[static_cast<std::size_t>(k)] = true;
    };
    for (int v = 1; v <= count; ++v)
        if (isAvailable(v))
            openBucketsOf(v);
    for (int k = bounds.firstBucket[count + 1]; k < DrawBounds::kBuckets; ++k)
        open[static_cast<std::size_t>(k)] = true;
    for (int p = 1; p <= m; ++p) {
        int v = 0;
        random.OutputsUntil([&](std::uint64_t bits) {
            if (!open[static_cast<std::size_t>(DrawBounds::BucketOf(bits))])
                return false;
            v = Random::DrawOf(bits, count);
            return isAvailable(v);
        });
        state.PlacementOrder[p] = static_cast<std::int16_t>(v);
        state.WordState[v] = 0;
        for (int k = bounds.firstBucket[v]; k < DrawBounds::kBuckets && bounds.low[k] <= v; ++k)
            refresh(k);
    }
}

bool PlaceFirstWord(ActivityState& state, Random& random) {
    return WithTables(state, [&](CrossTables& t) { return PlaceFirstWordIn(t, random); });
}

bool FitDown(ActivityState& state, int p, int r, int s, int c) {
    return WithTables(state, [&](CrossTables& t) {
        const std::string& word = WordAt(state, p);
        const int len = static_cast<int>(word.size());
        if (r < 1 || r > len || !Holds(t, s, c, word[r - 1]) || !DownFits(t, word, r, s, c))
            return false;
        WriteDown(t, p, word, s - r + 1, s, c);
        return true;
    });
}

bool FitAcross(ActivityState& state, int p, int r, int s, int c) {
    return WithTables(state, [&](CrossTables& t) {
        const std::string& word = WordAt(state, p);
        const int len = static_cast<int>(word.size());
        if (r < 1 || r > len || !Holds(t, s, c, word[r - 1]) || !AcrossFits(t, word, r, s, c))
            return false;
        WriteAcross(t, p, word, c - r + 1, s, c);
        return true;
    });
}

bool FindCrossing(ActivityState& state, Random& random, int p) {
    return WithTables(state, [&](CrossTables& t) { return FindCrossingIn(t, random, p); });
}

bool PlaceFreeStanding(ActivityState& state, Random& random, int p) {
    return WithTables(state, [&](CrossTables& t) { return PlaceFreeStandingIn(t, random, p); });
}

SweepOutcome SweepUnplacedWords(ActivityState& state, Random& random, double& k) {
    return WithTables(state, [&](CrossTables& t) { return SweepUnplacedWordsIn(t, random, k); });
}

AttemptOutcome LayOutCrossword(ActivityState& state, Random& random) {
    return WithTables(state, [&](CrossTables& t) { return LayOut(t, random); });
}

bool RestartCrossword(ActivityState& state, Random& random) {
    return WithTables(state, [&](CrossTables& t) { return Restart(t, random); });
}

void NumberSquares(ActivityState& state) {
    // Keys are placement positions (1..1000); any number of start squares is numbered.
    std::vector<std::int16_t> numberOfKey(kMaxWords + 1, 0);
    std::int16_t next = 0;
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col) {
            std::int16_t& square = state.CrossNumbers[row][col];
            if (square > 0 && square <= kMaxWords) {
                numberOfKey[square] = ++next;
                square = next;
            }
        }
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p) {
        std::int16_t& key = state.WordRecords[p].NumberKey;
        if (key > 0 && key <= kMaxWords)
            key = numberOfKey[key];
    }
}

void WriteClueLists(const ActivityState& state, HandOverLists& lists) {
    const int m = PositionCount(state);
    for (const int direction : {kDownWord, kAcrossWord}) {
        std::vector<std::string> used{"-----"};
        std::vector<std::pair<int, std::string>> clues;
        for (int p = 1; p <= m; ++p) {
            const WordRecord& rec = state.WordRecords[p];
            if (rec.Direction != direction || rec.NumberKey <= 0)
                continue;
            const std::string& meaning = state.Definitions[state.PlacementOrder[p]];
            if (std::find(used.begin(), used.end(), meaning) != used.end())
                continue;
            used.push_back(meaning);
            const int n = rec.NumberKey;
            clues.emplace_back(n, (n < 10 ? "  " : " ") + std::to_string(n) + ") " + meaning);
        }
        // Number first: the padded texts sort the same way up to 99, and
        // three-digit numbers stay in order too.
        std::sort(clues.begin(), clues.end());
        auto& out = direction == kDownWord ? lists.WBank1 : lists.WBank2;
        for (const auto& clue : clues)
            out.push_back(clue.second[0] == ' ' ? clue.second.substr(1) : clue.second);
    }
}

BuildResult BuildCrossword(ActivityState& state, HandOverLists& lists, Random& random) {
    lists.Clear();
    const bool best = state.BestPuzzle == 1;
    const BuildResult gaveUp{false, best ? kBestCrosswordFailText : kCrosswordFailText,
                             kProgramCaption, nullptr};

    // An order left by an earlier build belongs to other words; it must not
    // put them back into this one.
    state.PlacementOrder.fill(0);

    // The order draws among the available words, so there must be enough.
    const int count = std::clamp<int>(state.WordCount, 0, kMaxWords);
    int available = 0;
    for (int i = 1; i <= count; ++i)
        available += (best ? state.WordState[i] : state.WordMarks[i]) == 1;
    state.MarkedCount = static_cast<std::int16_t>(std::min<int>(state.MarkedCount, available));
    if (state.MarkedCount < 1)
        return gaveUp;

    state.AttemptCount = 0;
    state.LayoutLimit = best ? state.CrosswordQuality / 4.0 : state.MarkedCount;
    MakePlacementOrder(state, random);
    auto tables = std::make_unique<CrossTables>(state);
    // Choose mode keeps its best attempt, whole, for a give-up to offer.
    std::shared_ptr<CrosswordLayout> bestAttempt;
    if (!best)
        bestAttempt = std::make_shared<CrosswordLayout>();
    while (LayOut(*tables, random) != AttemptOutcome::Accepted) {
        if (bestAttempt)
            RememberAttempt(*tables, *bestAttempt);
        if (!Restart(*tables, random)) {
            BuildResult result = gaveUp;
            if (bestAttempt && bestAttempt->Placed > 0)
                result.BestLayout = std::move(bestAttempt);
            return result;
        }
    }
    Flush(*tables);
    NumberSquares(state);
    WriteClueLists(state, lists);
    return {true, "", "", nullptr};
}

CrosswordLayout CaptureLayout(const ActivityState& state) {
    CrosswordLayout layout;
    SetRank(layout, RankLayout(state));
    for (int row = 0; row <= kCrossSize + 1; ++row)
        for (int col = 0; col <= kCrossSize + 1; ++col) {
            const std::string& cell = state.CrossLetters[row][col];
            layout.Letters[row][col] = cell.empty() ? 0 : cell[0];
        }
    CopyLayout(state, layout);
    return layout;
}

void RestoreLayout(ActivityState& state, const CrosswordLayout& layout) {
    for (int row = 0; row <= kCrossSize + 1; ++row)
        for (int col = 0; col <= kCrossSize + 1; ++col) {
            const char ch = layout.Letters[row][col];
            std::string& cell = state.CrossLetters[row][col];
            if (ch == 0)
                cell.clear();
            else
                cell.assign(1, ch);
        }
    state.CrossNumbers = layout.CrossNumbers;
    state.PlacementOrder = layout.PlacementOrder;
    state.WordRecords = layout.WordRecords;
}

int ImproveLayout(ActivityState& state) {
    auto tables = std::make_unique<CrossTables>(state);
    const int added = ImproveIn(*tables);
    // Squares may have been emptied again: every square goes back.
    for (int row = 0; row <= kCrossSize + 1; ++row)
        for (int col = 0; col <= kCrossSize + 1; ++col) {
            const char ch = tables->codes[row][col];
            std::string& cell = state.CrossLetters[row][col];
            if (ch == 0)
                cell.clear();
            else
                cell.assign(1, ch);
        }
    return added;
}

void UseBestLayout(ActivityState& state, HandOverLists& lists, const CrosswordLayout& best) {
    lists.Clear();
    RestoreLayout(state, best);
    SearchLayout(state);
    NumberSquares(state);
    WriteClueLists(state, lists);
}

std::vector<std::string> LeftOutWords(const ActivityState& state) {
    std::vector<std::string> out;
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p)
        if (!IsPlaced(state, p) && state.PlacementOrder[p] > 0)
            out.push_back(WordAt(state, p));
    return out;
}

} // namespace lq
