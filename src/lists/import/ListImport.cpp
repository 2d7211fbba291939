/*
 * Turns a word-list file into pairs ready for the list file, and stored pairs back into files for
 * other programs. Reading goes through ReadImportFile, DecodeImportBytes and ReadPairs, which
 * sends KVTML to an XML reader and everything else to a text splitter; both hand their pairs to
 * AddPair, which fills the ImportPreview. Nothing is stored until a caller passes the storable
 * pairs to ImportIntoStore, which measures the room and has the name checked again during the
 * append. Going out, ExportBytes builds the complete file in memory and WriteExportFile puts it on
 * disk.
 */
#include "lists/import/ListImport.h"

#include "base/OutputTarget.h"
#include "base/TextFile.h"
#include "lists/StorableText.h"
#include "text/CharacterReferences.h"
#include "text/Cp1252Text.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lq {
namespace {

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// `why` continues the sentence after the file name and brings its own full stop, as in "is not a
// text file."
Status Refused(const QString& fileName, const QString& why) {
    return Status::Fail(QStringLiteral("The file %1 %2 Nothing was imported.")
                            .arg(Quoted(fileName), why)
                            .toStdString());
}

// Text has no NUL and few control characters; a picture or a program has.
bool LooksLikeText(const QString& text) {
    // Counted over the whole text; tab, line feed, carriage return, form feed and vertical tab are
    // left out of the count.
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return false;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v')
            ++controls;
    }
    // Allows one control character in twenty: 100 characters may hold 5, while 6 give 120 and
    // fail. Empty text passes.
    return controls * 20 <= text.size();
}

// An XML start; a first line holding a tab is separated text whose first
// word merely starts like XML.
bool IsKvtml(const QString& text) {
    // Trimmed, so blank lines before the XML start do not hide it, and the first line tested below
    // is the first one with text.
    const QString start = text.left(2048).trimmed();
    if (start.section(QLatin1Char('\n'), 0, 0).contains(QLatin1Char('\t')))
        return false;
    return start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<kvtml")) ||
           start.startsWith(QLatin1String("<!DOCTYPE kvtml"));
}

// Anki's HTML fields: <br> becomes a space, entities are decoded, tags go.
QString HtmlToText(const QString& html) {
    // Text without markup or entities skips the parser, which would also collapse its runs of
    // spaces.
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html;
    // Tags go here, before Qt's parser sees them: some of them (pictures,
    // style sheets) make it reach for a GUI application the command line
    // does not have. The parser then only decodes entities.
    static const QRegularExpression kBreak(QStringLiteral("<\\s*(br|div|p|li|tr)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kTag(QStringLiteral("<[^>]*>"));
    QString plain = html;
    // Breaks must be replaced before the other tags are removed: "cat<br>dog" is to end as "cat
    // dog", and removing all tags at once would give "catdog".
    plain.replace(kBreak, QStringLiteral("\n"));
    plain.remove(kTag);
    // A "<" still here has no closing ">", as in "a < b". Escaped, it comes back as itself and
    // does not open a tag for the parser.
    plain.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    QString text = QTextDocumentFragment::fromHtml(plain).toPlainText();
    // Whatever breaks the parser leaves become spaces, because a stored line cannot hold them.
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    text.remove(QChar::ObjectReplacementCharacter); // pictures
    return text;
}

// Expects exactly one character, as one UTF-16 unit or a surrogate pair, and must not be given
// empty text. The number is padded to four hex digits: 1071 gives "U+042F".
QString CodeOf(const QString& character) {
    const char32_t code = character.size() == 2 && character[0].isHighSurrogate()
                              ? QChar::surrogateToUcs4(character[0], character[1])
                              : character[0].unicode();
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
}

// The skipped lines kept for showing; the rest are only counted, so that a
// file of a million lines that are no pairs takes no more room than it is.
constexpr std::size_t kSkipsKept = 1000;

// The first 1000 skips are kept in the order they came; the 1001st only raises moreSkipped.
void Skip(ImportPreview& preview, ImportSkip skip) {
    if (preview.skipped.size() < kSkipsKept)
        preview.skipped.push_back(std::move(skip));
    else
        ++preview.moreSkipped;
}

// False once the pairs are more than a list can have: reading stops there.
bool AddPair(ImportPreview& preview, int line, QString word, QString meaning,
             const ImportChoices& choices) {
    // Swapped before anything is checked, so the reasons speak of the final roles: with swap on,
    // an empty first column is reported as "empty meaning".
    if (choices.swap)
        std::swap(word, meaning);
    // The list screens never store a pair without both; nor does an import.
    // A field of only spaces shows nothing either.
    const bool noWord = word.trimmed().isEmpty();
    // Shows the other field, cut to 80 characters, so the line can be recognised. When both are
    // blank the word is the one reported. Returning true lets reading go on.
    if (noWord || meaning.trimmed().isEmpty()) {
        Skip(preview,
             {line, false, noWord ? QStringLiteral("empty word") : QStringLiteral("empty meaning"),
              (noWord ? meaning : word).left(80)});
        return true;
    }
    ImportedPair pair;
    pair.line = line;
    pair.word = std::move(word);
    pair.meaning = std::move(meaning);
    // The meaning is checked only when the word is fine, so a pair carries one problem at most. A
    // pair with a problem stays in the preview for the report, and StorablePairs leaves it out
    // later.
    pair.problem = UnstorableProblem(pair.word, pair.wordBytes);
    if (pair.problem.isEmpty())
        pair.problem = UnstorableProblem(pair.meaning, pair.meaningBytes);
    preview.pairs.push_back(std::move(pair));
    // Tested after adding, so exactly maxPairs pairs pass and the next one fails. Unstorable pairs
    // count as well.
    if (preview.pairs.size() <= choices.maxPairs)
        return true;
    // A preview with an error must not offer the part read so far as if it were the whole file.
    preview.pairs = {};
    preview.skipped = {};
    preview.moreSkipped = 0;
    preview.error = QStringLiteral("The file holds more than %1, more than one list can have: "
                                   "the list file holds at most %2 lines.")
                        .arg(PairCount(choices.maxPairs))
                        .arg(kListFileMaxLines);
    return false;
}

// Walks the document once, keeping the path of open elements, and passes the first two
// translations of an entry to AddPair as word and meaning.
void ReadKvtml(const DecodedFile& file, const ImportChoices& choices, ImportPreview& preview) {
    preview.format = QStringLiteral("KVTML");
    // Takes the raw bytes and not the decoded text, so that the XML reader follows the file's own
    // encoding declaration.
    QXmlStreamReader xml(file.bytes);
    // Element names from the root down to the current element.
    QStringList path;
    QStringList texts; // the texts of the translations of the current entry
    int entryLine = 0;
    bool full = false;
    while (!xml.atEnd() && !full) {
        const auto token = xml.readNext();
        // Only entities with a system or public identifier are refused. A DOCTYPE that merely
        // names its DTD, like the one ExportBytes writes, declares none and passes.
        if (token == QXmlStreamReader::DTD) {
            // An entity read from elsewhere (a file, a web address) has no
            // place in a word list, and could bring in what the teacher never
            // meant to share.
            for (const QXmlStreamEntityDeclaration& e : xml.entityDeclarations())
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty()) {
                    preview.error = QStringLiteral("The KVTML file declares the external entity "
                                                   "%1, which Lexiquill does not read.")
                                        .arg(Quoted(e.name().toString()));
                    return;
                }
        }
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            // The name alone is not enough: an entry counts only directly below "entries". Its
            // starting line is kept for the reports, which are made at its end.
            if (name == QLatin1String("entry") && path.endsWith(QStringLiteral("entries"))) {
                texts.clear();
                entryLine = static_cast<int>(xml.lineNumber());
            }
            // Only a text directly below a translation of an entry is taken; a text nested deeper
            // is passed over.
            if (name == QLatin1String("text") && path.size() >= 2 &&
                path.last() == QLatin1String("translation") &&
                path[path.size() - 2] == QLatin1String("entry")) {
                QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // The two-character break goes first, so that it becomes one space and not two.
                text.replace(QLatin1String("\r\n"), QLatin1String(" "));
                text.replace(QLatin1Char('\n'), QLatin1Char(' '));
                text.replace(QLatin1Char('\r'), QLatin1Char(' '));
                texts << text;
                continue; // readElementText consumed the end of <text>
            }
            path << name;
        } else if (token == QXmlStreamReader::EndElement) {
            // The closing element leaves the path before the test, so the path ends with "entries"
            // here just as it did when the entry opened.
            if (!path.isEmpty())
                path.removeLast();
            if (xml.name() == QLatin1String("entry") && path.endsWith(QStringLiteral("entries"))) {
                // Order in the document decides: the first text is the word, the second the
                // meaning, and further languages are ignored. AddPair's false ends the loop
                // through `full`.
                if (texts.size() >= 2)
                    full = !AddPair(preview, entryLine, texts[0], texts[1], choices);
                else if (texts.isEmpty() || texts[0].isEmpty())
                    Skip(preview, {entryLine, false, QStringLiteral("empty entry"), QString()});
                else
                    Skip(preview,
                         {entryLine, false, QStringLiteral("no meaning"), texts[0].left(80)});
            }
        }
    }
    // With `full` set AddPair has already written its own error, which must stay. Otherwise a
    // malformed document loses the pairs read before the fault, so that half a list is never
    // imported.
    if (!full && xml.hasError()) {
        preview.pairs.clear();
        preview.skipped.clear();
        preview.error = QStringLiteral("The KVTML file could not be read: %1 (line %2).")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber());
    }
}

void ReadText(const DecodedFile& file, const ImportChoices& choices, ImportPreview& preview) {
    // UTF-8 is read where it lies; only other encodings take a copy.
    std::string converted;
    // Points into file.bytes or into `converted`, so both must outlive every use of it, `body`
    // included.
    std::string_view utf8;
    if (file.encoding == QLatin1String("UTF-8")) {
        utf8 =
            std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size()));
    } else if (file.encoding == QLatin1String("UTF-8 with byte-order mark")) {
        // The mark takes three bytes and would otherwise become part of the first word.
        utf8 = std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size()))
                   .substr(3);
    } else {
        converted = file.text.toStdString();
        utf8 = converted;
    }
    const AnkiHeader anki = ReadAnkiHeader(utf8);
    const std::string_view body = utf8.substr(anki.bytes);
    // Detection also runs when a separator was chosen, so the preview can show both. The user's
    // choice comes first, then the Anki header's, then the detected one.
    preview.detectedSeparator = !anki.separator.empty() ? anki.separator : DetectSeparator(body);
    preview.separator = choices.separator.empty() ? preview.detectedSeparator : choices.separator;
    preview.html = anki.html;
    // Spreadsheets quote fields; Anki quotes fields holding its separator.
    // Plain separated text is taken as it stands.
    preview.quotes = anki.lines > 0 || preview.separator == "," || preview.separator == ";";
    // Named from the same two tests: an Anki header wins, and comma or semicolon text without one
    // is called CSV.
    preview.format = anki.lines > 0   ? QStringLiteral("Anki notes")
                     : preview.quotes ? QStringLiteral("CSV")
                                      : QStringLiteral("text");
    for (std::size_t i = 0; i < anki.directives.size(); ++i)
        Skip(preview, {static_cast<int>(i) + 1, false,
                       QString::fromUtf8(SkipReasonText(SkipReason::Directive)),
                       QString::fromStdString(anki.directives[i])});

    SplitOptions options;
    options.separator = preview.separator;
    options.pairSeparator = choices.pairSeparator;
    options.quotes = preview.quotes;
    options.skipHeader = choices.skipHeader;
    ForEachPair(
        body, options, static_cast<int>(anki.lines) + 1,
        [&](RawPair& p) {
            QString word = QString::fromStdString(p.word);
            QString meaning = QString::fromStdString(p.meaning);
            // Decoded before AddPair looks at the fields, so one that holds nothing but a picture
            // tag counts as empty.
            if (anki.html) {
                word = HtmlToText(word);
                meaning = HtmlToText(meaning);
            }
            return AddPair(preview, p.line, std::move(word), std::move(meaning), choices);
        },
        [&](SkippedLine&& s) {
            // Extra columns do not cost the pair, so such a line is marked as kept; other reasons
            // mark it as left out.
            Skip(preview,
                 {s.line, s.reason == SkipReason::ExtraColumns,
                  QString::fromUtf8(SkipReasonText(s.reason)), QString::fromStdString(s.text)});
        });
}

// Fields go in quotes when they hold what would split or end them, a
// separator a reader could take for the file's own, or start like a header
// directive, or could make the file's start look like XML.
QByteArray CsvField(const QByteArray& field) {
    // Searching bytes is enough, as in UTF-8 an ASCII byte is never part of a longer character.
    if (!field.contains(',') && !field.contains(';') && !field.contains('"') &&
        !field.contains('\t') && !field.contains('\n') && !field.contains('\r') &&
        !field.startsWith('#') && !field.contains('<'))
        return field;
    // Inner quotes are doubled before the outer ones go on: say "hi" becomes "say ""hi""".
    QByteArray quoted = field;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

// XML 1.0 has no way to hold these characters, while a tab is allowed. Line breaks also match, but
// ExportBytes has refused them by then.
bool HasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
}

} // namespace

// Tries the encodings from the most telling to the least: a byte-order mark, then strict UTF-8,
// then Windows-1252. The last must come last, because it accepts any bytes.
Result<DecodedFile> DecodeImportBytes(const QByteArray& bytes, const QString& fileName) {
    // Needed although ReadImportFile tests the size on opening: a file that grew while being read
    // arrives here with one byte more than the limit.
    if (static_cast<std::size_t>(bytes.size()) > kImportMaxFileBytes)
        return Refused(fileName, QStringLiteral("is larger than %1 MB, too large for a word list.")
                                     .arg(kImportMaxFileBytes / (1024 * 1024)));
    DecodedFile file;
    file.bytes = bytes;
    const auto decode = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        // Stateless makes a character cut off at the very end an error instead of something kept
        // for a next call.
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(bytes).sliced(skip));
        return decoder.hasError() ? std::optional<QString>() : std::optional<QString>(text);
    };
    std::optional<QString> text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = decode(QStringConverter::Utf8, 3);
        file.encoding = QStringLiteral("UTF-8 with byte-order mark");
    } else if (bytes.startsWith("\xFF\xFE")) {
        text = decode(QStringConverter::Utf16LE, 2);
        file.encoding = QStringLiteral("UTF-16");
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = decode(QStringConverter::Utf16BE, 2);
        file.encoding = QStringLiteral("UTF-16");
    } else {
        // Accented Windows-1252 text is rarely valid UTF-8: in "café au lait" the byte E9 is
        // followed by a space, which fails here and leads to the fallback. Files with a mark have
        // no fallback and are refused when malformed.
        text = decode(QStringConverter::Utf8, 0);
        file.encoding = QStringLiteral("UTF-8");
        if (!text) {
            text = FromCp1252(bytes.toStdString());
            file.encoding = QStringLiteral("Windows-1252");
        }
    }
    if (!text || !LooksLikeText(*text))
        return Refused(fileName, QStringLiteral("is not a text file."));
    file.text = std::move(*text);
    file.kvtml = IsKvtml(file.text);
    // "<?xml" alone starts many kinds of files, so the root element has to appear within the first
    // 4096 characters.
    if (file.kvtml && !file.text.left(4096).contains(QLatin1String("<kvtml")))
        return Refused(fileName, QStringLiteral("is an XML file but not a KVTML vocabulary file."));
    return file;
}

// Opens the file once and takes identity, size and content from that one handle, so they all
// describe the same file.
Result<DecodedFile> ReadImportFile(const QString& path, const fs::path& listFile) {
    const QString name = QFileInfo(path).fileName();
    const auto opened = OpenRegularFile(fs::path(path.toStdString()), Quoted(name).toStdString());
    if (!opened)
        return Status::Fail(opened.message() + " Nothing was imported.");
    struct stat list {};
    // Device and inode identify the list file even through a link or another spelling of its path.
    // When it cannot be looked up, for instance because it does not exist yet, the test is passed
    // over.
    if (!listFile.empty() && ::stat(listFile.c_str(), &list) == 0 &&
        static_cast<std::uintmax_t>(list.st_dev) == opened->device &&
        static_cast<std::uintmax_t>(list.st_ino) == opened->inode)
        return Refused(name, QStringLiteral("is the list file Lexiquill itself uses; its lists "
                                            "are already there."));
    if (opened->size > kImportMaxFileBytes)
        return Refused(name, QStringLiteral("is larger than %1 MB, too large for a word list.")
                                 .arg(kImportMaxFileBytes / (1024 * 1024)));
    // One byte over the limit is enough to tell a file that grew meanwhile.
    QByteArray bytes(static_cast<qsizetype>(opened->size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    // For a file of 100 bytes the buffer has 101: the first read usually brings 100, the next asks
    // for one more, gets 0 and ends the loop without growing the buffer.
    for (;;) {
        // A full buffer has to grow before the next read, since a read of zero bytes returns 0 and
        // would look like the end of the file. Growth stops at one byte over the limit.
        if (done == bytes.size()) {
            if (static_cast<std::size_t>(done) > kImportMaxFileBytes)
                break;
            bytes.resize(std::min<qsizetype>(done * 2 + 4096,
                                             static_cast<qsizetype>(kImportMaxFileBytes) + 1));
        }
        const ssize_t n = ::read(opened->handle.get(), bytes.data() + done,
                                 static_cast<std::size_t>(bytes.size() - done));
        // A signal interrupted the read before any data came; `done` is unchanged, so the same
        // read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Refused(name, QStringLiteral("could not be read: %1.")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (n == 0)
            break;
        done += n;
    }
    // The rest of the buffer was never initialised and must not reach the decoder.
    bytes.truncate(done);
    return DecodeImportBytes(bytes, name);
}

int ImportPreview::UnstorableCount() const {
    return static_cast<int>(std::count_if(
        pairs.begin(), pairs.end(), [](const ImportedPair& p) { return !p.problem.isEmpty(); }));
}

std::vector<WordPair> ImportPreview::StorablePairs() const {
    std::vector<WordPair> out;
    out.reserve(pairs.size());
    // Keeps the file's order. A pair without a problem has had both byte fields filled by
    // UnstorableProblem, so they can be used as they are.
    for (const ImportedPair& p : pairs)
        if (p.problem.isEmpty())
            out.push_back({p.wordBytes, p.meaningBytes});
    return out;
}

// Failures come back in preview.error and not as a Status, so callers have to look there before
// using the pairs.
ImportPreview ReadPairs(const DecodedFile& file, const ImportChoices& choices) {
    ImportPreview preview;
    if (file.kvtml)
        ReadKvtml(file, choices, preview);
    else
        ReadText(file, choices, preview);
    return preview;
}

QString UnstorableProblem(const QString& text, std::string& bytes, TextUse use) {
    const StorableCheck check = CheckStorable(text.toStdString(), use);
    switch (check.Problem) {
    case StorableProblem::None:
        bytes = check.Bytes;
        return {};
    case StorableProblem::Character: {
        const QString bad = QString::fromStdString(check.Character);
        return QStringLiteral("the character \"%1\" (%2) cannot be stored").arg(bad, CodeOf(bad));
    }
    case StorableProblem::LineBreak:
        return QStringLiteral("a line break cannot be stored");
    case StorableProblem::Separator:
    case StorableProblem::NoListsMarker:
        return QStringLiteral("the text %1 is reserved by the list file").arg(Quoted(text));
    // Only the first 40 characters are quoted, as the text is by definition very long. The length
    // given is that of the stored form, in which one character can take several bytes as a
    // reference.
    case StorableProblem::TooLong:
        return QStringLiteral("the text %1 would take %2 characters in the list file, "
                              "where a line holds at most %3")
            .arg(Quoted(text.left(40) + QStringLiteral("...")))
            .arg(check.Length)
            .arg(kStoredLineMaxBytes);
    }
    return {};
}

QString PairCount(std::size_t count) {
    return count == 1 ? QStringLiteral("1 pair") : QStringLiteral("%1 pairs").arg(count);
}

// Only the last extension goes: "unit.3.txt" gives "unit.3". A file called ".txt" gives an empty
// name, which NewListNameProblem refuses.
QString ListNameFromFile(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

QString NewListNameProblem(const QString& name, const std::vector<std::string>& taken,
                           std::string& bytes) {
    if (name.isEmpty())
        return QStringLiteral("The new list needs a name.");
    const StorableCheck check = CheckStorable(name.toStdString(), TextUse::Name);
    if (!check.ok())
        return QString::fromStdString(StorableMessage(check, TextUse::Name));
    bytes = check.Bytes;
    // Compares stored bytes exactly, so "Animals" and "animals" are two names. `bytes` is already
    // filled when a duplicate is refused; callers must go by the returned text.
    if (std::find(taken.begin(), taken.end(), bytes) != taken.end())
        return QStringLiteral("A list named %1 already exists; a second list of that name "
                              "could never be opened. Choose another name, such as %2.")
            .arg(Quoted(name), Quoted(FromCp1252(FreeListName(bytes, taken))));
    return {};
}

Status ImportIntoStore(const ListStore& store, const std::string& name,
                       const std::vector<WordPair>& pairs, bool* nameTaken) {
    auto bytes = ReadFileBytes(store.File());
    if (!bytes)
        return bytes.status();
    std::vector<std::pair<std::string, std::string>> lines;
    lines.reserve(pairs.size());
    for (const WordPair& p : pairs)
        lines.emplace_back(p.Word, p.Meaning);
    // The whole addition is measured against the file's present content first, so a list that does
    // not fit is refused before the append begins.
    if (auto room = CheckListFileRoom(MeasureListFile(*bytes), name, lines); !room)
        return room;
    // The name is tested again against the names the store passes in, because the caller's list of
    // names may be out of date. Turning the bytes into text and back loses nothing, as FromCp1252
    // maps every byte. nameTaken may be null and is written only on refusal, so the caller must
    // start it as false.
    return store.AppendList(name, pairs, [&](const std::vector<std::string>& names) {
        std::string bytes;
        const QString problem = NewListNameProblem(FromCp1252(name), names, bytes);
        if (problem.isEmpty())
            return Status::Ok();
        if (nameTaken)
            *nameTaken = true;
        return Status::Fail(problem.toStdString());
    });
}

// Matches lower case exactly and leaves `format` untouched when it returns false.
bool ExportFormatFromName(const QString& name, ExportFormat& format) {
    if (name == QLatin1String("tsv"))
        format = ExportFormat::Tsv;
    else if (name == QLatin1String("csv"))
        format = ExportFormat::Csv;
    else if (name == QLatin1String("kvtml"))
        format = ExportFormat::Kvtml;
    else
        return false;
    return true;
}

// The part before " (" also serves as the format's name in ExportBytes' refusals, so each text
// must keep that shape.
QString ExportFormatFilter(ExportFormat format) {
    switch (format) {
    case ExportFormat::Tsv:
        return QStringLiteral("Tab-separated text (*.txt *.tsv)");
    case ExportFormat::Csv:
        return QStringLiteral("CSV (*.csv)");
    case ExportFormat::Kvtml:
        return QStringLiteral("KVTML (*.kvtml)");
    }
    return {};
}

// Checks every field of every pair before building anything, so the result is either the complete
// file or a refusal naming the first text that does not fit.
Result<QByteArray> ExportBytes(ExportFormat format, const std::string& name,
                               const std::vector<WordPair>& pairs) {
    const QString listName = FromCp1252(name);
    for (const WordPair& p : pairs)
        for (const std::string* field : {&p.Word, &p.Meaning}) {
            const QString text = ListWordText(*field);
            const auto refuse = [&](const QString& what, const QString& instead) {
                return Status::Fail(
                    QStringLiteral("The list %1 cannot be saved as %2: the text "
                                   "%3 holds %4. %5")
                        .arg(Quoted(listName),
                             ExportFormatFilter(format).section(QLatin1String(" ("), 0, 0),
                             Quoted(text.left(40)), what, instead)
                        .toStdString());
            };
            // Refused for all formats, and looked for in the stored bytes, not in the decoded
            // text.
            if (field->find_first_of("\r\n") != std::string::npos)
                return refuse(QStringLiteral("a line break"),
                              QStringLiteral("Edit the list to remove it."));
            // This format is written without quotes, so a tab inside a field would read as one
            // more column.
            if (format == ExportFormat::Tsv && field->find('\t') != std::string::npos)
                return refuse(QStringLiteral("a tab"), QStringLiteral("Choose CSV or KVTML."));
            if (format == ExportFormat::Kvtml && HasControl(text))
                return refuse(QStringLiteral("a control character"),
                              QStringLiteral("Choose tab-separated text or CSV."));
        }
    QByteArray out;
    switch (format) {
    case ExportFormat::Tsv:
        for (const WordPair& p : pairs)
            out += ListWordText(p.Word).toUtf8() + '\t' + ListWordText(p.Meaning).toUtf8() + "\r\n";
        break;
    case ExportFormat::Csv:
        // The byte-order mark makes spreadsheets read the accents as UTF-8.
        out = "\xEF\xBB\xBF";
        for (const WordPair& p : pairs)
            out += CsvField(ListWordText(p.Word).toUtf8()) + ',' +
                   CsvField(ListWordText(p.Meaning).toUtf8()) + "\r\n";
        break;
    case ExportFormat::Kvtml: {
        QXmlStreamWriter xml(&out);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeDTD(QStringLiteral(
            "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
        xml.writeStartElement(QStringLiteral("kvtml"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
        xml.writeStartElement(QStringLiteral("information"));
        xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Lexiquill"));
        xml.writeTextElement(QStringLiteral("title"), listName);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("identifiers"));
        // Identifier 0 is the word and 1 the meaning. The translations below use the same numbers
        // in the same order, so ReadKvtml reads the pairs back the right way round.
        for (int id = 0; id < 2; ++id) {
            xml.writeStartElement(QStringLiteral("identifier"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(id));
            xml.writeTextElement(QStringLiteral("name"),
                                 id == 0 ? QStringLiteral("Word") : QStringLiteral("Meaning"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("entries"));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            xml.writeStartElement(QStringLiteral("entry"));
            xml.writeAttribute(QStringLiteral("id"), QString::number(i));
            // Starts again for each entry, giving its word 0 and its meaning 1.
            int id = 0;
            for (const std::string* field : {&pairs[i].Word, &pairs[i].Meaning}) {
                xml.writeStartElement(QStringLiteral("translation"));
                xml.writeAttribute(QStringLiteral("id"), QString::number(id++));
                xml.writeTextElement(QStringLiteral("text"), ListWordText(*field));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        break;
    }
    }
    return out;
}

// Empty text means the target may be written.
QString ExportTargetProblem(const fs::path& target, const std::vector<fs::path>& own,
                            const fs::path& listFile) {
    return QString::fromStdString(OutputTargetProblem(target, own, listFile));
}

// The bytes are complete by the time this is called, so a list that cannot be exported leaves an
// existing target as it was.
Status WriteExportFile(const QString& path, const QByteArray& bytes) {
    return WriteFileAtomic(fs::path(path.toStdString()), bytes.toStdString());
}

} // namespace lq
