#pragma once
// Reading word lists from the files teachers already have (separated text,
// spreadsheet CSV, Anki's plain-text notes, KVTML) and writing a list out to
// those formats. The list itself is stored only through ListStore.
#include "lists/ImportRules.h"
#include "lists/ListStore.h"
#include "lists/StorableText.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace lq {

struct DecodedFile {
    QByteArray bytes; // as read
    QString text;     // decoded
    QString encoding; // "UTF-8", "UTF-8 with byte-order mark", "UTF-16", "Windows-1252"
    bool kvtml = false;
};

// Decodes a file's bytes: UTF-8 with or without a byte-order mark, UTF-16
// with one, else Windows-1252. Refuses, naming `fileName`, bytes larger than
// kImportMaxFileBytes, bytes that are not text, and XML that is not KVTML.
Result<DecodedFile> DecodeImportBytes(const QByteArray& bytes, const QString& fileName);
// Reads and decodes a file, opened as OpenRegularFile does: refuses what is
// no regular file, saying what it is, a file too large before reading it,
// and the list file `listFile` itself (when given), under any name or link.
Result<DecodedFile> ReadImportFile(const QString& path, const std::filesystem::path& listFile = {});

struct ImportChoices {
    std::string separator;     // UTF-8; "" takes the one found in the file
    std::string pairSeparator; // "" is line breaks
    bool swap = false;
    bool skipHeader = false;
    // Reading stops, refusing the file, once it holds more pairs than this.
    std::size_t maxPairs = kImportMaxPairs;
};

struct ImportedPair {
    int line = 0;
    QString word;
    QString meaning;
    std::string wordBytes; // Windows-1252, when storable
    std::string meaningBytes;
    QString problem; // why the pair cannot be stored, "" when it can
};

struct ImportSkip {
    int line = 0;
    bool kept = false; // the pair is imported; only part of the line is left out
    QString reason;
    QString text;
};

struct ImportPreview {
    QString format;        // "KVTML", "Anki notes", "CSV", "text"
    std::string separator; // the separator used (UTF-8); "" for KVTML
    std::string detectedSeparator;
    bool quotes = false; // fields may be quoted
    bool html = false;   // Anki's #html:true: fields reduced to text
    // A KVTML file that could not be read or declares an external entity, or
    // a file with more pairs than a list can have; no pairs then.
    QString error;
    std::vector<ImportedPair> pairs;
    std::vector<ImportSkip> skipped; // the first of them, in file order
    std::size_t moreSkipped = 0;     // skipped too, beyond those kept

    int UnstorableCount() const;
    // The pairs that can be stored, in file order.
    std::vector<WordPair> StorablePairs() const;
};

ImportPreview ReadPairs(const DecodedFile& file, const ImportChoices& choices);

// Why `text` cannot be stored in the list file as a `use`, or "" with `bytes`
// set: a character Windows-1252 cannot hold (named with its code), a line
// break, or a text the file reserves.
QString UnstorableProblem(const QString& text, std::string& bytes, TextUse use = TextUse::Word);

// "1 pair", "2 pairs".
QString PairCount(std::size_t count);

// The file's name without its folder and last extension.
QString ListNameFromFile(const QString& path);

// Why `name` cannot be the name of a new list, or "" with `bytes` set: empty,
// unstorable, or already taken (every operation works on the first list of a
// name, so a second one could never be reached).
QString NewListNameProblem(const QString& name, const std::vector<std::string>& taken,
                           std::string& bytes);

// Appends the list through `store` after checking it fits the list file's
// limits; nothing is written when it does not. The name is checked again
// under the list lock, on the lists the change rewrites: a name another copy
// took since the caller's check refuses the import (NewListNameProblem's
// message; `nameTaken`, when given, is set then).
Status ImportIntoStore(const ListStore& store, const std::string& name,
                       const std::vector<WordPair>& pairs, bool* nameTaken = nullptr);

enum class ExportFormat { Tsv, Csv, Kvtml };

// The format of a name ("tsv", "csv", "kvtml"); false when unknown.
bool ExportFormatFromName(const QString& name, ExportFormat& format);
QString ExportFormatFilter(ExportFormat format); // for the save dialog

// The bytes of a list in `format`, or the reason the list cannot be written
// so that it reads back the same: a line break in any format, a tab in
// tab-separated text, a control character XML cannot hold in KVTML.
Result<QByteArray> ExportBytes(ExportFormat format, const std::string& name,
                               const std::vector<WordPair>& pairs);

// Why the export file `target` may not be written, or "": OutputTargetProblem,
// the check of every output file.
QString ExportTargetProblem(const std::filesystem::path& target,
                            const std::vector<std::filesystem::path>& own,
                            const std::filesystem::path& listFile);

// Writes the bytes through WriteFileAtomic: an existing file is replaced
// whole, keeping its mode.
Status WriteExportFile(const QString& path, const QByteArray& bytes);

} // namespace lq
