#include "puzzles/Builders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <utility>
#include <vector>

namespace lq {

namespace {

constexpr int kDownWord = 1;
constexpr int kAcrossWord = 2;

int PositionCount(const ActivityState& state) {
    return std::clamp<int>(state.MarkedCount, 0, kMaxWords);
}

const std::string& WordAt(const ActivityState& state, int p) {
    return state.Words[state.PlacementOrder[p]];
}

bool IsPlaced(const ActivityState& state, int p) { return state.WordRecords[p].NumberKey != 0; }

// A cell holds at most one character; compared by code.
bool Holds(const ActivityState& state, int row, int col, char ch) {
    return ch != 0 && state.LetterCodes[row][col] == ch;
}

void SetCell(ActivityState& state, int row, int col, char ch) { SetCrossLetter(state, row, col, ch); }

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

void ClearLayout(ActivityState& state) {
    for (auto& row : state.CrossLetters)
        for (auto& cell : row)
            cell.clear();
    for (int row = 1; row <= kCrossSize; ++row)
        for (std::uint32_t m = state.FilledColumns[row]; m != 0; m &= m - 1)
            state.LetterRows[static_cast<unsigned char>(state.LetterCodes[row][std::countr_zero(m)])][row] = 0;
    for (auto& row : state.LetterCodes)
        row.fill(0);
    state.FilledColumns.fill(0);
    state.FilledCount = 0;
    state.NoCrossingSince.fill(0);
    for (auto& row : state.CrossNumbers)
        row.fill(0);
    state.WordRecords.fill(WordRecord{});
}

bool GridHasLetter(const ActivityState& state) {
    for (int row = 1; row <= kCrossSize; ++row)
        if (state.FilledColumns[row] != 0)
            return true;
    // A character code 0 leaves no bit; it still counts as written.
    for (int row = 1; row <= kCrossSize; ++row)
        for (int col = 1; col <= kCrossSize; ++col)
            if (!state.CrossLetters[row][col].empty())
                return true;
    return false;
}

std::uint32_t Bit(int i) { return std::uint32_t{1} << i; }

// Bits lo..hi, from bit 0 at the lowest (empty when hi < lo).
std::uint32_t BitRange(int lo, int hi) {
    lo = std::max(lo, 0);
    if (hi < lo)
        return 0;
    return (hi >= 31 ? ~std::uint32_t{0} : (Bit(hi + 1) - 1)) & ~(Bit(lo) - 1);
}

// Whether word, crossing square (s, c) with its letter r, fits down there:
// in rows 2..24, running along no word, touching none side by side, its
// letters equal to those it meets. The square itself is known to match.
bool DownFits(const ActivityState& state, const std::string& word, int r, int s, int c) {
    const int len = static_cast<int>(word.size());
    const int top = s - r + 1;
    const int bottom = s + (len - r);
    if (s - r < 1 || bottom >= 25)
        return false;
    const auto& filled = state.FilledColumns;
    if (((filled[top - 1] | filled[bottom + 1]) & Bit(c)) != 0)
        return false;
    bool lastFilled = false;
    for (int row = top; row <= bottom; ++row) {
        const std::uint32_t around = filled[row] >> (c - 1); // left, self, right
        const bool here = (around & 2) != 0;
        if (here) {
            if (lastFilled)
                return false; // would run along a word of the same direction
            if (row != s && state.LetterCodes[row][c] != word[row - top])
                return false;
        } else if ((around & 5) != 0) {
            return false;
        }
        lastFilled = here;
    }
    return true;
}

// The same across, in columns 2..23.
bool AcrossFits(const ActivityState& state, const std::string& word, int r, int s, int c) {
    const int len = static_cast<int>(word.size());
    const int left = c - r + 1;
    const int right = c + (len - r);
    if (c - r < 1 || right >= 24)
        return false;
    const std::uint32_t row = state.FilledColumns[s];
    const std::uint32_t span = BitRange(left, right);
    const std::uint32_t inWord = row & span;
    if ((row & (Bit(left - 1) | Bit(right + 1))) != 0 || (inWord & (inWord << 1)) != 0 ||
        (span & ~row & (state.FilledColumns[s - 1] | state.FilledColumns[s + 1])) != 0)
        return false;
    for (std::uint32_t m = inWord & ~Bit(c); m != 0; m &= m - 1) {
        const int col = std::countr_zero(m);
        if (state.LetterCodes[s][col] != word[col - left])
            return false;
    }
    return true;
}

void WriteDown(ActivityState& state, int p, const std::string& word, int top, int s, int c) {
    const int len = static_cast<int>(word.size());
    for (int i = 0; i < len; ++i)
        if (top + i != s)
            SetCell(state, top + i, c, word[i]);
    MarkStart(state, p, top, c, kDownWord);
}

void WriteAcross(ActivityState& state, int p, const std::string& word, int left, int s, int c) {
    const int len = static_cast<int>(word.size());
    for (int i = 0; i < len; ++i)
        if (left + i != c)
            SetCell(state, s, left + i, word[i]);
    MarkStart(state, p, s, left, kAcrossWord);
}

// Where each letter stands in a word: bit r for letter r (1-based). A grid
// square holding no letter of the word cannot be crossed by it.
struct LetterPositions {
    std::array<std::uint32_t, 256> bits{};
    explicit LetterPositions(const std::string& word) {
        for (std::size_t i = 0; i < word.size(); ++i)
            if (word[i] != 0)
                bits[static_cast<unsigned char>(word[i])] |= Bit(static_cast<int>(i) + 1);
    }
};

// The crossing tries of one square in the order of the plain scan: letter
// positions r ascending, down before across; only tries that can succeed.
bool TryCrossingsAt(ActivityState& state, int p, const std::string& word, std::uint32_t positions,
                    bool down, bool across, int row, int col) {
    const int len = static_cast<int>(word.size());
    // Down needs row - r >= 1 and row + len - r <= 24; across col - r >= 1 and col + len - r <= 23.
    const std::uint32_t downs = down ? positions & BitRange(row + len - 24, row - 1) : 0;
    const std::uint32_t acrosses = across ? positions & BitRange(col + len - 23, col - 1) : 0;
    for (std::uint32_t m = downs | acrosses; m != 0; m &= m - 1) {
        const int r = std::countr_zero(m);
        if ((downs & Bit(r)) != 0 && DownFits(state, word, r, row, col)) {
            WriteDown(state, p, word, row - r + 1, row, col);
            return true;
        }
        if ((acrosses & Bit(r)) != 0 && AcrossFits(state, word, r, row, col)) {
            WriteAcross(state, p, word, col - r + 1, row, col);
            return true;
        }
    }
    return false;
}

// Free-standing fit of a word starting at (row, col) running down or across:
// its squares, their side neighbours and the squares before and after empty.
bool FreeFits(const ActivityState& state, int len, int row, int col, int direction) {
    const auto& filled = state.FilledColumns;
    if (direction == kDownWord) {
        if (((filled[row - 1] | filled[row + len]) & Bit(col)) != 0)
            return false;
        for (int r = row; r < row + len; ++r)
            if (((filled[r] >> (col - 1)) & 7) != 0)
                return false;
        return true;
    }
    const std::uint32_t span = BitRange(col, col + len - 1);
    return ((filled[row - 1] | filled[row] | filled[row + 1]) & span) == 0 &&
           (filled[row] & (Bit(col - 1) | Bit(col + len))) == 0;
}

bool PlaceFreeInDirection(ActivityState& state, Random& random, int p, int direction) {
    const std::string& word = WordAt(state, p);
    const int len = static_cast<int>(word.size());
    const int span = kCrossSize - len; // start row (down) or column (across): 1 .. 25 - L
    if (span < 1)
        return false;
    const int total = span * kCrossSize;
    std::array<bool, kCrossSize * kCrossSize> tried{};
    for (int left = total; left > 0;) {
        const int along = random.Draw(span);
        const int other = random.Draw(kCrossSize);
        const std::size_t key = static_cast<std::size_t>((along - 1) * kCrossSize + other - 1);
        if (tried[key])
            continue;
        tried[key] = true;
        --left;
        const int row = direction == kDownWord ? along : other;
        const int col = direction == kDownWord ? other : along;
        if (FreeFits(state, len, row, col, direction)) {
            const int dr = direction == kDownWord ? 1 : 0;
            for (int i = 0; i < len; ++i)
                SetCell(state, row + i * dr, col + i * (1 - dr), word[i]);
            MarkStart(state, p, row, col, direction);
            return true;
        }
    }
    return false;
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

AttemptOutcome LayOutChooseMode(ActivityState& state, Random& random) {
    const int m = PositionCount(state);
    const int limit = static_cast<int>(state.LayoutLimit);
    for (int p = 1; p <= limit && p <= m; ++p) {
        const bool placed = p == 1 ? PlaceFirstWord(state, random) : FindCrossing(state, random, p);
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
            if (FindCrossing(state, random, p)) {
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
        if (!PlaceFreeStanding(state, random, lastFailure))
            return AttemptOutcome::Restart;
        --unplaced;
        freeStanding = true;
    }

    if (TooManyRestartsForAcceptance(state))
        return AttemptOutcome::Restart;
    return GridHasLetter(state) ? AttemptOutcome::Accepted : AttemptOutcome::Restart;
}

AttemptOutcome LayOutBestMode(ActivityState& state, Random& random) {
    // k = 1: the first word; then k counts sweeps and crossings.
    PlaceFirstWord(state, random);
    double k = 2;
    while (k <= state.LayoutLimit) {
        const SweepOutcome sweep = SweepUnplacedWords(state, random, k);
        if (sweep.Abandoned)
            return AttemptOutcome::Restart;
        if (sweep.LastFailure != 0 && !IsPlaced(state, sweep.LastFailure))
            FindCrossing(state, random, sweep.LastFailure);
        k += 1;
    }
    return GridHasLetter(state) ? AttemptOutcome::Accepted : AttemptOutcome::Restart;
}

} // namespace

void MakePlacementOrder(ActivityState& state, Random& random) {
    const int m = PositionCount(state);
    const int count = std::clamp<int>(state.WordCount, 0, kMaxWords);
    auto drawAvailable = [&] {
        for (;;) {
            const int v = random.Draw(count);
            if (state.WordState[v] == 1)
                return v;
        }
    };
    if (state.BestPuzzle == 1) {
        const int first = drawAvailable();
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
    for (int p = 1; p <= m; ++p) {
        const int v = drawAvailable();
        state.PlacementOrder[p] = static_cast<std::int16_t>(v);
        state.WordState[v] = 0;
    }
}

void SetCrossLetter(ActivityState& state, int row, int col, char ch) {
    state.CrossLetters[row][col].assign(1, ch);
    const char before = state.LetterCodes[row][col];
    state.LetterCodes[row][col] = ch;
    if (before != 0 && ch != before)
        state.NoCrossingSince.fill(0); // a letter taken back: earlier failures may not hold
    if (ch != 0 && ch != before) {
        if (state.FilledCount == static_cast<int>(state.FilledSquares.size())) {
            // Only a grid refilled without clearing gets here: forget the failures.
            state.FilledCount = 0;
            state.NoCrossingSince.fill(0);
        }
        state.FilledSquares[state.FilledCount++] = static_cast<std::uint16_t>(row * 32 + col);
    }
    // The bits follow the codes: a square whose code is 0 counts as empty.
    if (row >= 1 && row <= kCrossSize && col >= 1 && col <= kCrossSize) {
        if (before != 0)
            state.LetterRows[static_cast<unsigned char>(before)][row] &= ~(std::uint32_t{1} << col);
        if (ch != 0)
            state.LetterRows[static_cast<unsigned char>(ch)][row] |= std::uint32_t{1} << col;
        if (ch != 0)
            state.FilledColumns[row] |= std::uint32_t{1} << col;
        else
            state.FilledColumns[row] &= ~(std::uint32_t{1} << col);
    }
}

bool PlaceFirstWord(ActivityState& state, Random& random) {
    const std::string& word = WordAt(state, 1);
    const int len = static_cast<int>(word.size());
    if (len < 1 || len > kCrossSize)
        return false; // nothing to show, or wider than the grid
    const int row = 10 + random.Draw(10);
    const int col = (kCrossSize - len) / 2 + 1;
    for (int i = 0; i < len; ++i)
        SetCell(state, row, col + i, word[i]);
    MarkStart(state, 1, row, col, kAcrossWord);
    return true;
}

bool FitDown(ActivityState& state, int p, int r, int s, int c) {
    const std::string& word = WordAt(state, p);
    const int len = static_cast<int>(word.size());
    if (r < 1 || r > len || !Holds(state, s, c, word[r - 1]) || !DownFits(state, word, r, s, c))
        return false;
    WriteDown(state, p, word, s - r + 1, s, c);
    return true;
}

bool FitAcross(ActivityState& state, int p, int r, int s, int c) {
    const std::string& word = WordAt(state, p);
    const int len = static_cast<int>(word.size());
    if (r < 1 || r > len || !Holds(state, s, c, word[r - 1]) || !AcrossFits(state, word, r, s, c))
        return false;
    WriteAcross(state, p, word, c - r + 1, s, c);
    return true;
}

bool FindCrossing(ActivityState& state, Random& random, int p) {
    const std::string& word = WordAt(state, p);
    const bool forward = random.Draw(2) == 1;
    const int len = static_cast<int>(word.size());
    // A crossing word lies within rows 2..24 down or columns 2..23 across.
    if (len < 1 || len > 23)
        return false;

    // After a search that found nothing, a try can succeed only if its word
    // would cover a square filled since: every other try fails as before,
    // so leaving those out changes neither the outcome nor its place.
    std::array<std::uint32_t, 27> downAt, acrossAt;
    const int since = state.NoCrossingSince[p] - 1;
    if (since >= 0 && since <= state.FilledCount && state.FilledCount - since <= 48) {
        if (since == state.FilledCount)
            return false;
        downAt.fill(0);
        acrossAt.fill(0);
        for (int i = since; i < state.FilledCount; ++i) {
            const int row = state.FilledSquares[i] / 32, col = state.FilledSquares[i] % 32;
            for (int r = std::max(1, row - len + 1); r <= std::min(kCrossSize, row + len - 1); ++r)
                downAt[r] |= Bit(col);
            acrossAt[row] |= BitRange(col - len + 1, col + len - 1);
        }
    } else {
        downAt.fill(~std::uint32_t{0});
        acrossAt.fill(~std::uint32_t{0});
    }

    const LetterPositions letters(word);
    // Per row, the squares holding a letter of the word.
    std::array<std::uint32_t, 27> holding{};
    for (int i = 0; i < len; ++i) {
        const auto ch = static_cast<unsigned char>(word[i]);
        if (std::countr_zero(letters.bits[ch]) != i + 1)
            continue; // no letter, or not its first place in the word
        for (int row = 1; row <= kCrossSize; ++row)
            holding[row] |= state.LetterRows[ch][row];
    }
    const auto& filled = state.FilledColumns;
    // Reading order, or its reverse; only filled squares can be crossed. A
    // square with a letter above or below already lies in a down word, so a
    // down word through it would run along that word or touch its end;
    // likewise across. Skipping those tries changes no outcome.
    auto tryRow = [&](int row, bool ascending) {
        const std::uint32_t here = filled[row];
        const std::uint32_t downOk = here & ~filled[row - 1] & ~filled[row + 1] & downAt[row];
        const std::uint32_t acrossOk = here & ~(here << 1) & ~(here >> 1) & acrossAt[row];
        for (std::uint32_t mask = (downOk | acrossOk) & holding[row]; mask != 0;) {
            const int col = ascending ? std::countr_zero(mask) : 31 - std::countl_zero(mask);
            mask &= ~Bit(col);
            const std::uint32_t positions =
                letters.bits[static_cast<unsigned char>(state.LetterCodes[row][col])];
            if (positions != 0 && TryCrossingsAt(state, p, word, positions, (downOk & Bit(col)) != 0,
                                                 (acrossOk & Bit(col)) != 0, row, col))
                return true;
        }
        return false;
    };
    bool found = false;
    if (forward) {
        for (int row = 1; row <= kCrossSize && !found; ++row)
            found = tryRow(row, true);
    } else {
        for (int row = kCrossSize; row >= 1 && !found; --row)
            found = tryRow(row, false);
    }
    state.NoCrossingSince[p] = static_cast<std::int16_t>(found ? 0 : state.FilledCount + 1);
    return found;
}

bool PlaceFreeStanding(ActivityState& state, Random& random, int p) {
    if (WordAt(state, p).empty())
        return false; // a word without letters has nothing to show
    const int first = random.Draw(2) == 1 ? kDownWord : kAcrossWord;
    if (PlaceFreeInDirection(state, random, p, first))
        return true;
    return PlaceFreeInDirection(state, random, p, first == kDownWord ? kAcrossWord : kDownWord);
}

SweepOutcome SweepUnplacedWords(ActivityState& state, Random& random, double& k) {
    SweepOutcome out;
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p) {
        if (IsPlaced(state, p))
            continue;
        if (FindCrossing(state, random, p)) {
            k += 1;
            continue;
        }
        out.LastFailure = p;
        if (k == 2 && state.WordCount > 30 && !PlaceFreeStanding(state, random, p)) {
            out.Abandoned = true;
            return out;
        }
    }
    return out;
}

AttemptOutcome LayOutCrossword(ActivityState& state, Random& random) {
    state.LeftoverCount = 0;
    state.UnlinkedCount = 0;
    ClearLayout(state);
    return state.BestPuzzle == 1 ? LayOutBestMode(state, random) : LayOutChooseMode(state, random);
}

bool RestartCrossword(ActivityState& state, Random& random) {
    ++state.AttemptCount;
    const int m = PositionCount(state);
    for (int p = 1; p <= m; ++p)
        if (state.PlacementOrder[p] > 0)
            state.WordState[state.PlacementOrder[p]] = 1;
    ClearLayout(state);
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
                             kProgramCaption};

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
    while (LayOutCrossword(state, random) != AttemptOutcome::Accepted) {
        if (!RestartCrossword(state, random))
            return gaveUp;
    }
    NumberSquares(state);
    WriteClueLists(state, lists);
    return {true, "", ""};
}

} // namespace lq
