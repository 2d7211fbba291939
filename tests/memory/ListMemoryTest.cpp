// How much memory reading a list file takes, counted by replacing the global
// allocator of this test program: every byte the reading asks for is seen.
#include "core/TestFolder.h"
#include "lists/ListStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
// Bytes now held through the replaced operators, and the highest value since PeakOf last reset it.
// Both are constant-initialized, so allocations made by static constructors find them ready.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Take(std::size_t size) {
    // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
    // one byte.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    // The block's usable size is counted, not the requested one, because Give can ask for the same
    // figure again; the two then cancel out.
    const std::size_t now = g_live += malloc_usable_size(p);
    std::size_t peak = g_peak;
    // A failed exchange loads the current peak into `peak`. If now is 300 and another thread has
    // just stored 350, the loop ends and keeps 350.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void Give(void* p) {
    if (!p)
        return;
    // The size has to be read before free, while the block is still valid.
    g_live -= malloc_usable_size(p);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
// The size passed in is ignored, since it may be smaller than the usable size that Take added.
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace lq {
namespace {

using testing::TestFolder;

// The most memory `read` takes beyond what was in use before it.
template <typename Read> std::size_t PeakOf(Read read) {
    const std::size_t before = g_live;
    // Lowering the peak to the current use forgets earlier ones. From 1000 bytes, a rise to 5000
    // and a fall to 1200 gives 4000. The value is shared, so calls must not be nested.
    g_peak = before;
    read();
    return g_peak - before;
}

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string out;
    // Whole pieces are appended, so the result may pass `bytes` by up to one piece less a byte:
    // "abc" for 7 bytes gives 9.
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

// Files of about 8 MB in the shapes that cost the most per byte: short
// words, tiny lists, empty lines, and UTF-16, which halves as it decodes.
TEST(ListFileMemory, ReadingTakesAtMostFourTimesTheFileSize) {
    constexpr std::size_t kSize = 8u * 1024 * 1024;
    std::u16string wide = u"Mots\r\n";
    for (int i = 0; i < 20; ++i)
        wide += u"\u00E9t\u00E9\r\nsummer\r\n";
    wide += u"<New List>\r\n";
    std::string utf16 = "\xFF\xFE";
    // Writes the text over and over, low byte first to match the byte order mark FF FE, and may
    // stop in the middle of a line.
    for (std::size_t i = 0; utf16.size() < kSize; i = (i + 1) % wide.size())
        utf16 += {static_cast<char>(wide[i] & 0xFF), static_cast<char>(wide[i] >> 8)};
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each file ends with a one-word list, "Last", behind the bulk. The tiny lists take 15 bytes
    // each, so there are about 559,000 of them. The UTF-16 ending needs its length of 52 given,
    // because its zero bytes would otherwise end the string.
    const Case cases[] = {
        {"ordinary lists", "First\r\n" + Repeat("word\r\nits meaning\r\n", kSize) +
                               "<New List>\r\nLast\r\nw\r\nm\r\n"},
        {"short lines",
         "First\r\n" + Repeat("a\r\nb\r\n", kSize) + "<New List>\r\nLast\r\nw\r\nm\r\n"},
        {"empty lines, lone CR", "First\r" + Repeat("\r", kSize) + "<New List>\rLast\rw\rm\r"},
        {"tiny lists", Repeat("<New List>\r\nL\r\n", kSize) + "<New List>\r\nLast\r\nw\r\nm\r\n"},
        {"UTF-16",
         utf16 + std::string("\r\0\n\0<\0N\0e\0w\0 "
                             "\0L\0i\0s\0t\0>\0\r\0\n\0L\0a\0s\0t\0\r\0\n\0w\0\r\0\n\0m\0\r\0\n\0",
                             52)},
    };
    TestFolder dir;
    const auto file = dir / "TheLists.dat";
    for (const auto& c : cases) {
        TestFolder::Write(file, c.bytes);
        // The case's own bytes are already in use when PeakOf starts, so they do not count towards
        // the limit.
        const std::size_t limit = 4 * c.bytes.size();
        ListStore store(file);
        // A failed ASSERT leaves only the lambda, and the test goes on.
        EXPECT_LE(PeakOf([&] { ASSERT_EQ(store.LoadList("Last")->size(), 1u); }), limit)
            << c.what << " of " << c.bytes.size() << " bytes";
        EXPECT_LE(PeakOf([&] { ASSERT_EQ(*store.CountWords("Last"), 1); }), limit) << c.what;
    }
    // The loop left the UTF-16 case in the file, so the ordinary one is written again; it holds
    // two lists, First and Last.
    TestFolder::Write(file, cases[0].bytes);
    EXPECT_LE(PeakOf([&] { ASSERT_EQ(ListStore(file).Summaries()->Lists.size(), 2u); }),
              4 * cases[0].bytes.size());
}

TEST(ListFileMemory, AnOversizedFileIsRefusedBeforeReading) {
    TestFolder dir;
    const auto file = dir / "TheLists.dat";
    TestFolder::Write(file, "A\r\n");
    // Growing the file gives it 40 MB without building them in memory. The 64 KB allowed is 1/640
    // of that, so loading the contents would exceed it.
    std::filesystem::resize_file(file, 40u * 1024 * 1024);
    EXPECT_LE(PeakOf([&] { ASSERT_FALSE(ListStore(file).Summaries()); }), 64u * 1024);
}

} // namespace
} // namespace lq
