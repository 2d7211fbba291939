/*
 * Packs a finished play page and an XML manifest describing it into one zip on disk.
 * WriteScormPackage fills the page template, takes the title from the page's data and hands both
 * to PackagePlayPage, which derives an identifier, builds the manifest and has ZipBytes zip the
 * two in memory. A libzip failure comes back as a failed Result whose message names zipFile, and
 * the owner types release the handles on each early return.
 */
#include "scorm/ScormPackage.h"

#include "base/TextFile.h"
#include "interactive/PlayPage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QUrl>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace lq {
namespace {

namespace fs = std::filesystem;

// libzip's handles, each in an owner that frees it once on every way out.
struct SourceFree {
    // Drops one reference; libzip frees the source with the last one, so ZipBytes can hold two
    // owners of the same buffer.
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    // Frees the archive without writing it, as the early returns need; it must not run after a
    // successful zip_close.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using SourceOwner = std::unique_ptr<zip_source_t, SourceFree>;
using ArchiveOwner = std::unique_ptr<zip_t, ArchiveDiscard>;

class ZipError {
  public:
    ZipError() { zip_error_init(&error_); }
    ~ZipError() { zip_error_fini(&error_); }
    // zip_error_t may own its message text, which a copy would free a second time.
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    zip_error_t* get() { return &error_; }
    // The archive's last error, as its own.
    void From(zip_t* archive) {
        // The codes are copied because the archive's own error goes when the archive does.
        zip_error_set(&error_, zip_error_code_zip(zip_get_error(archive)),
                      zip_error_code_system(zip_get_error(archive)));
    }
    Status Failure(const fs::path& zipFile) {
        return Status::Fail("The file \"" + zipFile.string() + "\" could not be written (" +
                            zip_error_strerror(&error_) + ").");
    }

  private:
    zip_error_t error_;
};

// A source opened for reading, closed again on every way out.
class OpenedSource {
  public:
    // A failed open is kept as null, so the destructor closes just what was opened. The source is
    // borrowed and must outlive this object.
    explicit OpenedSource(zip_source_t* source)
        : source_(zip_source_open(source) == 0 ? source : nullptr) {}
    ~OpenedSource() {
        if (source_)
            zip_source_close(source_);
    }
    OpenedSource(const OpenedSource&) = delete;
    OpenedSource& operator=(const OpenedSource&) = delete;
    explicit operator bool() const { return source_ != nullptr; }

  private:
    zip_source_t* source_;
};

struct ZipEntry {
    std::string name;
    std::string bytes;
};

// The zip of `entries`, made in memory so that the file is written in one
// atomic step.
Result<std::string> ZipBytes(const std::vector<ZipEntry>& entries, const fs::path& zipFile) {
    ZipError error;
    const SourceOwner buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!buffer)
        return error.Failure(zipFile);
    // The archive takes a reference of its own; ours reads the result.
    zip_source_keep(buffer.get());
    // The buffer now has two references, one per owner. If the open fails, both are dropped on
    // return; if it succeeds, the archive has taken over the second.
    SourceOwner archiveReference(buffer.get());
    ArchiveOwner archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
    if (!archive)
        return error.Failure(zipFile);
    archiveReference.release(); // the archive's now

    for (const ZipEntry& entry : entries) {
        // The final 0 means libzip does not take over the bytes to free them. It reads them in
        // zip_close, so entries must stay alive and unchanged until then.
        SourceOwner source(
            zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0));
        // zip_file_add takes the source only when it succeeds, so after a failure our owner still
        // frees it. A name already in the archive fails too, as no overwrite flag is given.
        if (!source ||
            zip_file_add(archive.get(), entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8) < 0) {
            error.From(archive.get());
            return error.Failure(zipFile);
        }
        source.release(); // the archive's now
    }
    // The entries are read and written into buffer here. A failed close leaves the archive open,
    // so its owner still has to discard it.
    if (zip_close(archive.get()) < 0) {
        error.From(archive.get());
        return error.Failure(zipFile);
    }
    archive.release(); // closed: freed by libzip

    const OpenedSource opened(buffer.get());
    zip_int64_t size = -1;
    // The position at the end is the size. size and read start at -1, so a failed step ends in the
    // error below, as does a short read.
    if (opened && zip_source_seek(buffer.get(), 0, SEEK_END) == 0)
        size = zip_source_tell(buffer.get());
    std::string bytes;
    zip_int64_t read = -1;
    if (size >= 0 && zip_source_seek(buffer.get(), 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        read = zip_source_read(buffer.get(), bytes.data(), bytes.size());
    }
    if (read < 0 || read != size) {
        zip_error_set(error.get(), ZIP_ER_READ, 0);
        return error.Failure(zipFile);
    }
    return bytes;
}

// A name as a URI reference in the manifest: spaces and the like escaped.
QString FileHref(const std::string& name) {
    // Percent-encoded text is plain ASCII, so Latin-1 loses nothing: "my page.htm" becomes
    // "my%20page.htm".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name)));
}

} // namespace

// Calls follow document order, since an element's attributes must be written before its children.
// Parts refer to each other by identifier: with id "x", the default and the organization share
// "x-org", and the item finds its resource by "x-sco", so both sides of a pair must change
// together.
std::string ScormManifest(const ScormContent& content) {
    const QString id = QString::fromStdString(content.identifier);
    const QString title = QString::fromStdString(content.title);
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest"));
    xml.writeAttribute(QStringLiteral("identifier"), id);
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2"));
    xml.writeNamespace(QStringLiteral("http://www.adlnet.org/xsd/adlcp_rootv1p2"),
                       QStringLiteral("adlcp"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                       QStringLiteral("xsi"));
    xml.writeAttribute(
        QStringLiteral("xsi:schemaLocation"),
        QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
                       "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
                       "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd"));

    xml.writeStartElement(QStringLiteral("metadata"));
    xml.writeTextElement(QStringLiteral("schema"), QStringLiteral("ADL SCORM"));
    xml.writeTextElement(QStringLiteral("schemaversion"), QStringLiteral("1.2"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("organizations"));
    xml.writeAttribute(QStringLiteral("default"), id + QStringLiteral("-org"));
    xml.writeStartElement(QStringLiteral("organization"));
    xml.writeAttribute(QStringLiteral("identifier"), id + QStringLiteral("-org"));
    xml.writeTextElement(QStringLiteral("title"), title);
    xml.writeStartElement(QStringLiteral("item"));
    xml.writeAttribute(QStringLiteral("identifier"), id + QStringLiteral("-item"));
    xml.writeAttribute(QStringLiteral("identifierref"), id + QStringLiteral("-sco"));
    xml.writeAttribute(QStringLiteral("isvisible"), QStringLiteral("true"));
    xml.writeTextElement(QStringLiteral("title"), title);
    // Brought into range here, as PackagePlayPage passes the mark on as given: 0 becomes 1 and 120
    // becomes 100.
    xml.writeTextElement(QStringLiteral("adlcp:masteryscore"),
                         QString::number(std::clamp(content.passMark, 1, 100)));
    xml.writeEndElement(); // item
    xml.writeEndElement(); // organization
    xml.writeEndElement(); // organizations

    xml.writeStartElement(QStringLiteral("resources"));
    xml.writeStartElement(QStringLiteral("resource"));
    xml.writeAttribute(QStringLiteral("identifier"), id + QStringLiteral("-sco"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("webcontent"));
    xml.writeAttribute(QStringLiteral("adlcp:scormtype"), QStringLiteral("sco"));
    xml.writeAttribute(QStringLiteral("href"), FileHref(kPlayPageName));
    // The launch page must be among these names, as the href above does not add it to the list.
    for (const std::string& file : content.files) {
        xml.writeEmptyElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("href"), FileHref(file));
    }
    xml.writeEndElement(); // resource
    xml.writeEndElement(); // resources
    xml.writeEndElement(); // manifest
    xml.writeEndDocument();
    return text.toStdString();
}

Status PackagePlayPage(const std::string& playPage, const std::string& title, int passMark,
                       const fs::path& zipFile) {
    // Of the 40 hex digits of the SHA-1, 16 are kept. The prefix makes the identifier start with a
    // letter, as an XML ID may not start with a digit. Title and pass mark are not hashed, so
    // changing just those keeps the identifier.
    ScormContent content;
    // Named after the page's bytes: the same page gives the same package,
    // and a platform tells two different ones apart.
    content.identifier =
        "lexiquill-" +
        QCryptographicHash::hash(QByteArray::fromStdString(playPage), QCryptographicHash::Sha1)
            .toHex()
            .left(16)
            .toStdString();
    content.title = title.empty() ? std::string("Activity") : title;
    content.passMark = passMark;
    content.files = {kPlayPageName};
    const std::vector<ZipEntry> entries{{kPlayPageName, playPage},
                                        {kScormManifestName, ScormManifest(content)}};
    Result<std::string> zip = ZipBytes(entries, zipFile);
    if (!zip)
        return zip.status();
    // zipFile is first touched here, so a failure while zipping leaves an existing file as it was.
    return WriteFileAtomic(zipFile, *zip);
}

Status WriteScormPackage(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const fs::path& picturesFolder, int passMark,
                         const fs::path& zipFile) {
    // The title from the page's own data, as the page shows it.
    const std::string title =
        PlayPageData(state, lists, draws).value(QStringLiteral("title")).toString().toStdString();
    // If the page data has no title, the string is empty and PackagePlayPage puts "Activity" in
    // its place.
    return PackagePlayPage(
        FillPlayTemplate(LoadPlayTemplate(state.ActivityKind), state, lists, draws, picturesFolder),
        title, passMark, zipFile);
}

} // namespace lq
