// The learning-platform package: what the zip holds, read back with libzip,
// and its manifest checked by xmllint and then for the SCORM 1.2 structure.
#include "scorm/ScormPackage.h"
#include "core/TestFolder.h"
#include "interactive/PlayPage.h"

#include <QProcess>
#include <QString>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <set>

namespace lq {
namespace {

using testing::TestFolder;
namespace fs = std::filesystem;

// Every entry of a zip by name, read with libzip.
std::map<std::string, std::string> Unzip(const fs::path& file) {
    // Collects entries by name, so the zip's order plays no part in the comparisons below.
    // Failures are recorded without stopping the test, because the fatal ASSERT macros cannot be
    // used in a function that returns a value.
    std::map<std::string, std::string> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other, so an inconsistent
    // zip fails here instead of being read leniently.
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        ADD_FAILURE() << "not a zip: " << file << " (libzip error " << error << ")";
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        // Sized to the uncompressed length, so a single zip_fread below takes the whole entry.
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        EXPECT_NE(entry, nullptr) << st.name;
        if (!entry)
            continue;
        // zip_fread gives the number of bytes read or -1, so this catches both an error and a
        // short read. An empty entry passes as 0 against 0.
        EXPECT_EQ(zip_fread(entry, bytes.data(), bytes.size()),
                  static_cast<zip_int64_t>(bytes.size()));
        zip_fclose(entry);
        // A zip may hold the same name twice. The map would hide that, so a refused insertion is
        // the failure.
        EXPECT_TRUE(entries.emplace(st.name, bytes).second) << "twice in the zip: " << st.name;
    }
    zip_close(archive);
    return entries;
}

// What the manifest says, as a SCORM 1.2 player reads it.
struct Manifest {
    // Lists filled from the same element grow together: items and itemRefs share an index, and so
    // do resources, scormTypes and launches. An attribute that is absent is stored as "", which
    // keeps the lists the same length.
    std::string identifier, defaultOrganization;
    std::vector<std::string> organizations, items, itemRefs, itemTitles, masteryScores;
    std::vector<std::string> resources, scormTypes, launches;
    std::vector<std::string> files; // decoded hrefs
    std::string schemaVersion;
};

// Makes one forward pass over the start tags and sorts each by namespace and name. Nothing is
// required here; a missing element just leaves its field empty for the caller's expectations to
// catch.
Manifest ReadManifest(const std::string& text) {
    Manifest m;
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    const QString cp = QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2");
    const QString adlcp = QStringLiteral("http://www.adlnet.org/xsd/adlcp_rootv1p2");
    // Set once an item has started. A title met before that, such as the organization's own, is
    // not taken for an item title.
    QString parent;
    while (!xml.atEnd()) {
        // End tags, text and the document start are passed over. A parse error makes atEnd() true,
        // so the loop ends and the error is reported after it.
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        // Finds attributes that have no namespace prefix; an absent one gives "".
        const auto attr = [&](const char* name) {
            return xml.attributes().value(QString::fromLatin1(name)).toString().toStdString();
        };
        const QStringView name = xml.name();
        // The score lies in the adlcp namespace, so it has to be handled before the check that
        // reports every element outside the content-packaging one.
        if (xml.namespaceUri() == adlcp && name == u"masteryscore") {
            m.masteryScores.push_back(xml.readElementText().toStdString());
            continue;
        }
        if (xml.namespaceUri() != cp) {
            ADD_FAILURE() << "element outside the content-packaging namespace: "
                          << xml.qualifiedName().toString().toStdString();
            continue;
        }
        if (name == u"manifest") {
            m.identifier = attr("identifier");
        } else if (name == u"schemaversion") {
            m.schemaVersion = xml.readElementText().toStdString();
        } else if (name == u"organizations") {
            m.defaultOrganization = attr("default");
        } else if (name == u"organization") {
            m.organizations.push_back(attr("identifier"));
        } else if (name == u"item") {
            m.items.push_back(attr("identifier"));
            m.itemRefs.push_back(attr("identifierref"));
            parent = QStringLiteral("item");
        } else if (name == u"title" && parent == u"item") {
            m.itemTitles.push_back(xml.readElementText().toStdString());
        } else if (name == u"resource") {
            m.resources.push_back(attr("identifier"));
            // scormtype is a namespaced attribute, which attr would not find. Looking it up by the
            // namespace's URI works whatever prefix the manifest declares.
            m.scormTypes.push_back(xml.attributes()
                                       .value(adlcp, QStringLiteral("scormtype"))
                                       .toString()
                                       .toStdString());
            m.launches.push_back(attr("href"));
        } else if (name == u"file") {
            // An href is percent-encoded while a zip entry name is plain: "a%20b.htm" has to
            // become "a b.htm" before the two can be compared.
            m.files.push_back(
                QUrl::fromPercentEncoding(QByteArray::fromStdString(attr("href"))).toStdString());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return m;
}

// xmllint's word on the file; "" when it is well-formed.
std::string XmllintProblems(const fs::path& file) {
    // The problem is returned as text rather than as a bool, so that comparing it with "" prints
    // xmllint's own message when the test fails.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"),
               {QStringLiteral("--noout"), QString::fromStdString(file)});
    // False both when the program cannot be started and when it is still running after 30 seconds.
    if (!lint.waitForFinished(30000))
        return "xmllint did not run (package libxml2-utils)";
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return "xmllint: " + lint.readAllStandardError().toStdString();
    return {};
}

// A page as the interactive page writer lays out its data.
std::string PageWithData(const std::string& json) {
    // The JSON is put in unescaped, so it must not contain a closing script tag.
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>x</title>"
           "</head><body><main id=\"lq-app\"></main>\n<script type=\"application/json\" "
           "id=\"lq-data\">" +
           json + "</script>\n<script>/* the scripts */</script></body></html>\n";
}

// Checks the structure every package shares; returns the manifest.
Manifest CheckPackage(const TestFolder& folder, const std::map<std::string, std::string>& zip) {
    // Takes the map made by Unzip. Without a manifest it returns an empty Manifest, so the
    // caller's own expectations fail as well instead of the test crashing.
    const auto found = zip.find(kScormManifestName);
    if (found == zip.end()) {
        ADD_FAILURE() << "no imsmanifest.xml";
        return {};
    }
    // xmllint reads from disk, so the manifest is written out again. The copy stays in the test's
    // folder, and a test that lists that folder has to expect it.
    const fs::path copy = folder / "manifest-copy.xml";
    TestFolder::Write(copy, found->second);
    EXPECT_EQ(XmllintProblems(copy), "");

    Manifest m = ReadManifest(found->second);
    EXPECT_EQ(m.schemaVersion, "1.2");
    EXPECT_FALSE(m.identifier.empty());
    // One organization, the default, with one item that names the one SCO.
    EXPECT_EQ(m.organizations, std::vector<std::string>{m.defaultOrganization});
    EXPECT_EQ(m.items.size(), 1u);
    // The item's identifierref has to be the resource's identifier. Together with the two size
    // checks this ties the one item to the one resource.
    EXPECT_EQ(m.itemRefs, m.resources);
    EXPECT_EQ(m.resources.size(), 1u);
    EXPECT_EQ(m.scormTypes, std::vector<std::string>{"sco"});
    EXPECT_EQ(m.launches, std::vector<std::string>{kPlayPageName});
    // Identifiers are unique within the manifest.
    std::set<std::string> ids{m.identifier};
    // The set starts with the manifest's own identifier, so an organization, item or resource that
    // reuses it is reported too.
    for (const auto* group : {&m.organizations, &m.items, &m.resources})
        for (const std::string& id : *group)
            EXPECT_TRUE(ids.insert(id).second) << "identifier twice: " << id;
    // Every file of the zip is listed, and only those.
    std::set<std::string> inZip;
    // The manifest does not list itself, so it is left out of the comparison.
    for (const auto& [name, bytes] : zip)
        if (name != kScormManifestName)
            inZip.insert(name);
    EXPECT_EQ(std::set<std::string>(m.files.begin(), m.files.end()), inZip);
    // The sets above would hide a file listed twice: play.htm given two times makes a set of one,
    // but a count of 2 against 1.
    EXPECT_EQ(m.files.size(), inZip.size());
    return m;
}

TEST(ScormPackage, HoldsThePageAndAManifestThatListsIt) {
    TestFolder folder;
    const std::string page = PageWithData(R"({"kind":"fillin","title":"T","items":[]})");
    const fs::path zipFile = folder / "Lesson 4.zip";
    // The title mixes accents with characters that XML must escape. Its literal is split before
    // the last "e" because a hex escape takes in every hex digit that follows, and that "e" would
    // become part of \xA9.
    ASSERT_TRUE(PackagePlayPage(page,
                                "Caf\xC3\xA9 & <Cr\xC3\xA8me> \"brul\xC3\xA9"
                                "e\"",
                                65, zipFile)
                    .ok());
    const auto zip = Unzip(zipFile);
    EXPECT_EQ(zip.size(), 2u);
    EXPECT_EQ(zip.at("play.htm"), page);

    const Manifest m = CheckPackage(folder, zip);
    EXPECT_EQ(m.masteryScores, std::vector<std::string>{"65"});
    // The XML reader has already resolved the entities, so the title must come back exactly as it
    // was given.
    EXPECT_EQ(m.itemTitles, std::vector<std::string>{"Café & <Crème> \"brulée\""});
    EXPECT_EQ(m.files, std::vector<std::string>{"play.htm"});
    // No temporary file is left beside the zip.
    std::set<std::string> names;
    // Listed after CheckPackage has run, which is why its manifest copy is among the expected
    // names.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Lesson 4.zip", "manifest-copy.xml"}));
}

// The run's pictures are inside its page: the package carries no file of
// them, and its title is the page's own.
TEST(ScormPackage, TheRunsPicturesAreInsideThePackagedPage) {
    TestFolder folder;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Six letters and seven escapes make 13.
    const std::string owl("GIF89a\x01\x00\x01\x00\x00\xff\x00", 13);
    TestFolder::Write(folder / "owl.gif", owl);
    // The name has a space and a "#", both special in a URL, yet the body tag below uses it as it
    // stands.
    TestFolder::Write(folder / "my back #1.jpg", "jpeg bytes");
    ActivityState state;
    state.ActivityKind = kStudyGuide;
    // Here the accents are single bytes and the ampersand is an HTML entity. The manifest title
    // checked at the end is UTF-8 with a plain "&".
    state.HeadingText = "Caf\xE9 &amp; Cr\xE8me";
    state.ClipArtTag = "<img src =\"owl.gif\">";
    state.BodyTag = "<body background=\"my back #1.jpg\">";
    HandOverLists lists;
    const PageDraws draws;
    const fs::path zipFile = folder / "package.zip";
    ASSERT_TRUE(WriteScormPackage(state, lists, draws, folder.path(), 80, zipFile).ok());
    const auto zip = Unzip(zipFile);
    // The page and the manifest: two entries, although the run uses two pictures.
    EXPECT_EQ(zip.size(), 2u);
    const std::string& page = zip.at("play.htm");
    EXPECT_EQ(page,
              FillPlayTemplate(LoadPlayTemplate(kStudyGuide), state, lists, draws, folder.path()));
    EXPECT_NE(page.find("\"data:image/gif;base64," +
                        QByteArray::fromStdString(owl).toBase64().toStdString() + "\""),
              std::string::npos);
    // The base64 form of the ten bytes "jpeg bytes" written above. One byte is left over after
    // three groups of three, hence the two padding signs.
    EXPECT_NE(page.find("\"data:image/jpeg;base64,anBlZyBieXRlcw==\""), std::string::npos);
    const Manifest m = CheckPackage(folder, zip);
    EXPECT_EQ(m.files, std::vector<std::string>{"play.htm"});
    EXPECT_EQ(m.itemTitles, std::vector<std::string>{"Caf\xC3\xA9 & Cr\xC3\xA8me"});
}

TEST(ScormPackage, TheRunsPageIsPackagedWithThePassMarkItIsGiven) {
    TestFolder folder;
    ActivityState state;
    state.ActivityKind = kStudyGuide;
    state.HeadingText = "Weather Study Guide";
    HandOverLists lists;
    const PageDraws draws;
    // Written once, since the pass mark must not change the page; every package below is compared
    // with this file.
    ASSERT_TRUE(WritePlayPage(state, lists, draws, folder.path(), folder / "expected.htm").ok());

    // Marks outside 1 to 100 are brought to the nearer end: 0 is stored as 1 and 250 as 100.
    for (const auto& [given, stored] : std::vector<std::pair<int, const char*>>{
             {80, "80"}, {1, "1"}, {100, "100"}, {0, "1"}, {250, "100"}}) {
        SCOPED_TRACE(given);
        // The same name in each round, so from the second round on an existing zip has to be
        // replaced. An old one left in place would show the previous mark.
        const fs::path zipFile = folder / "package.zip";
        ASSERT_TRUE(WriteScormPackage(state, lists, draws, folder.path(), given, zipFile).ok());
        const auto zip = Unzip(zipFile);
        EXPECT_EQ(zip.at("play.htm"), TestFolder::Read(folder / "expected.htm"));
        const Manifest m = CheckPackage(folder, zip);
        EXPECT_EQ(m.masteryScores, std::vector<std::string>{stored});
        EXPECT_EQ(m.itemTitles, std::vector<std::string>{"Weather Study Guide"});
    }
}

TEST(ScormPackage, AFailedWriteNamesTheFileAndLeavesNothing) {
    TestFolder folder;
    const std::string page = PageWithData(R"({"title":"T"})");
    // The zip's place is taken by a folder, or its folder is missing.
    fs::create_directories(folder / "taken.zip");
    for (const fs::path& target : {folder / "taken.zip", folder / "missing" / "out.zip"}) {
        const Status written = PackagePlayPage(page, "T", 80, target);
        ASSERT_FALSE(written.ok());
        // The message has to contain the full path, so that the user can tell which file failed.
        EXPECT_NE(written.message().find(target.string()), std::string::npos) << written.message();
    }
    // The failed write must neither remove or fill the folder that was in the way, nor create the
    // folder that was missing.
    EXPECT_TRUE(fs::is_directory(folder / "taken.zip"));
    EXPECT_TRUE(fs::is_empty(folder / "taken.zip"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // Counts what is left in the test's folder; a forgotten temporary file would make it 2.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 1u); // the folder in the zip's place
}

} // namespace
} // namespace lq
