#pragma once
// The list file: every list of the program in one Windows-1252 text file.
// Each operation reads the whole file and, when it changes it, rewrites it
// whole through a temporary file, so a failure leaves the stored lists as
// they were. Nothing is held between operations.
//
// Reading refuses a file over 32 MB (before reading it) or with a line over
// 4096 characters, and takes at most about four times the file's size in
// memory. A file in UTF-8 or UTF-16 (a byte-order mark, or valid UTF-8 with
// characters beyond ASCII), or with LF line ends only, reads as what it is; a
// change then stores it in the program's own form. When some character has
// no Windows-1252 byte it reads as "?", and every change is refused with a
// message naming the lists and characters, so nothing is lost.
//
// A change holds the list lock (see base/FileLock.h) from its re-read to its
// rename and is refused when another copy keeps it; a change that would make
// the file longer than 32767 lines is refused too. Every failure is a message
// for the teacher.
#include "base/Result.h"
#include "base/TextFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lq {

inline constexpr const char* kListSeparator = "<New List>";
inline constexpr const char* kNoListsMarker = "No Lists";

struct WordPair {
    std::string Word;
    std::string Meaning;
    bool operator==(const WordPair&) const = default;
};

struct VocabularyList {
    std::string Name;
    std::vector<WordPair> Words;
};

struct ListSummary {
    std::string Name;
    double Count = 0; // half counts are kept: an odd number of lines gives x.5
};

struct ListSummaries {
    std::vector<ListSummary> Lists;
    double Total = 0;
};

class ListStore {
  public:
    explicit ListStore(std::filesystem::path listFile) : file_(std::move(listFile)) {}
    const std::filesystem::path& File() const { return file_; }

    // Every list name in file order ("No Lists" alone for a file without lists).
    Result<std::vector<std::string>> ListNames() const;
    Result<ListSummaries> Summaries() const;
    // Fail when no list has that name.
    Result<int> CountWords(const std::string& name) const;
    Result<std::vector<WordPair>> LoadList(const std::string& name) const;
    // Change nothing and fail when no list has `loadedName`.
    Status ReplaceList(const std::string& loadedName, const std::string& saveName,
                       const std::vector<WordPair>& words) const;
    // `check`, when given, sees the list names (as ListNames gives them) of the
    // file the change re-read under the list lock, and its failure refuses
    // the change: a name another copy took a moment ago is seen there.
    using NamesCheck = std::function<Status(const std::vector<std::string>& names)>;
    Status AppendList(const std::string& name, const std::vector<WordPair>& words,
                      const NamesCheck& check = {}) const;
    Status RemoveList(const std::string& name) const;
    // RemoveList on the file, mirrored in a screen's own copy of its lines;
    // `copy` follows only when the file was written. Lists the file gained
    // since the copy was read are kept.
    Status RemoveListFrom(Lines& copy, const std::string& name) const;
    // Replaces the whole file with `lines`, uninterpreted (a restored
    // backup), under the list lock.
    Status WriteWholeFile(const Lines& lines) const;

    // Tests: while set, every rewrite fails and leaves the file as it was, as
    // a full disk would (tests run where file modes do not stop a write).
    static void FailWritesForTesting(bool fail);

  private:
    std::filesystem::path file_;
};

} // namespace lq
