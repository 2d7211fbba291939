#include "scorm/ScormPackage.h"

#include "base/TextFile.h"
#include "interactive/PlayPage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace lq {
namespace {

namespace fs = std::filesystem;

// A picture the package may carry: a bare name beside the page, never the
// page or the manifest itself.
bool IsPackablePicture(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name != kPlayPageName &&
           name != kScormManifestName;
}

Status ZipFailure(const fs::path& zipFile, const zip_error_t* error) {
    return Status::Fail("The file \"" + zipFile.string() + "\" could not be written (" +
                        zip_error_strerror(const_cast<zip_error_t*>(error)) + ").");
}

struct ZipEntry {
    std::string name;
    std::string bytes;
};

// The zip of `entries`, made in memory so that the file is written in one
// atomic step.
Result<std::string> ZipBytes(const std::vector<ZipEntry>& entries, const fs::path& zipFile) {
    zip_error_t error;
    zip_error_init(&error);
    const auto fail = [&] {
        Status failure = ZipFailure(zipFile, &error);
        zip_error_fini(&error);
        return failure;
    };
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return fail();
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
    zip_source_keep(buffer); // the archive frees its reference; ours reads the result
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        return fail();
    }
    for (const ZipEntry& entry : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source || zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)),
                          zip_error_code_system(zip_get_error(archive)));
            zip_discard(archive);
            return fail();
        }
    }
    if (zip_close(archive) < 0) {
        zip_error_set(&error, zip_error_code_zip(zip_get_error(archive)),
                      zip_error_code_system(zip_get_error(archive)));
        zip_discard(archive);
        return fail();
    }

    std::string bytes;
    if (zip_source_open(buffer) < 0) {
        zip_error_set(&error, ZIP_ER_READ, 0);
        return fail();
    }
    zip_int64_t size = -1;
    if (zip_source_seek(buffer, 0, SEEK_END) == 0)
        size = zip_source_tell(buffer);
    zip_int64_t read = -1;
    if (size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        read = zip_source_read(buffer, bytes.data(), bytes.size());
    }
    zip_source_close(buffer);
    if (read < 0 || read != size) {
        zip_error_set(&error, ZIP_ER_READ, 0);
        return fail();
    }
    zip_error_fini(&error);
    return bytes;
}

// A name as a URI reference in the manifest: spaces and the like escaped.
QString FileHref(const std::string& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(name)));
}

} // namespace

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

PlayPageFacts ReadPlayPageFacts(const std::string& playPage) {
    PlayPageFacts facts;
    static const std::string open = "id=\"lq-data\">";
    const std::size_t start = playPage.find(open);
    if (start == std::string::npos)
        return facts;
    const std::size_t from = start + open.size();
    const std::size_t end = playPage.find("</script>", from);
    if (end == std::string::npos)
        return facts;
    const QJsonObject data =
        QJsonDocument::fromJson(QByteArray::fromStdString(playPage.substr(from, end - from)))
            .object();
    facts.title = data.value(QStringLiteral("title")).toString().toStdString();
    for (const QJsonValue& picture :
         {data.value(QStringLiteral("clipArt")),
          data.value(QStringLiteral("background")).toObject().value(QStringLiteral("picture"))}) {
        const std::string name = picture.toString().toStdString();
        if (IsPackablePicture(name) &&
            std::find(facts.pictures.begin(), facts.pictures.end(), name) == facts.pictures.end())
            facts.pictures.push_back(name);
    }
    return facts;
}

Status PackagePlayPage(const fs::path& playPage, const fs::path& picturesFolder, int passMark,
                       const fs::path& zipFile) {
    Result<std::string> page = ReadFileBytes(playPage);
    if (!page)
        return page.status();
    const PlayPageFacts facts = ReadPlayPageFacts(*page);

    std::vector<ZipEntry> entries{{kPlayPageName, std::move(*page)}};
    for (const std::string& picture : facts.pictures) {
        const fs::path file = picturesFolder / fs::path(picture);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file, ec)))
            continue;
        Result<std::string> bytes = ReadFileBytes(file);
        if (!bytes)
            return bytes.status();
        entries.push_back({picture, std::move(*bytes)});
    }

    ScormContent content;
    // Named after the page's bytes: the same page gives the same package,
    // and a platform tells two different ones apart.
    content.identifier =
        "lexiquill-" + QCryptographicHash::hash(QByteArray::fromStdString(entries.front().bytes),
                                                QCryptographicHash::Sha1)
                           .toHex()
                           .left(16)
                           .toStdString();
    content.title = facts.title.empty() ? std::string("Activity") : facts.title;
    content.passMark = passMark;
    for (const ZipEntry& entry : entries)
        content.files.push_back(entry.name);
    entries.push_back({kScormManifestName, ScormManifest(content)});

    Result<std::string> zip = ZipBytes(entries, zipFile);
    if (!zip)
        return zip.status();
    return WriteFileAtomic(zipFile, *zip);
}

Status WriteScormPackage(const ActivityState& state, const HandOverLists& lists,
                         const PageDraws& draws, const fs::path& picturesFolder, int passMark,
                         const fs::path& zipFile) {
    const QTemporaryDir work;
    if (!work.isValid())
        return Status::Fail("The file \"" + zipFile.string() +
                            "\" could not be written: no temporary folder could be made.");
    const fs::path page = fs::path(work.path().toStdString()) / kPlayPageName;
    if (Status written = WritePlayPage(state, lists, draws, page); !written.ok())
        return written;
    return PackagePlayPage(page, picturesFolder, passMark, zipFile);
}

} // namespace lq
