/*
 * Puts copies of chosen pictures in the temp folder beside the pages and takes them away once no
 * other choice names them. CopyPictureToTemp reads the source once, settles on a name that no page
 * or different file holds, and writes the bytes it read. RemoveTempPicture asks
 * PictureUsedElsewhere before it deletes, and that answer comes from the tags and paths in the
 * PageFormat passed in. Nothing is remembered here between calls, so a caller must update its
 * format before asking for a removal.
 */
#include "format/TempPictures.h"

#include "base/TextDecoding.h"
#include "base/TextFile.h"
#include "format/FormatTags.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace lq {
namespace fs = std::filesystem;

std::string PictureFileName(const std::string& fullPath) {
    // Both separators count, so "C:\pics/cat.jpg" gives "cat.jpg". A path ending in a separator
    // gives an empty name, which PictureNameFitsPage refuses.
    const std::size_t cut = fullPath.find_last_of("/\\");
    return cut == std::string::npos ? fullPath : fullPath.substr(cut + 1);
}

std::string PageNameToFileName(const std::string& pageName) {
    return Cp1252ToUtf8(pageName);
}

bool PictureNameFitsPage(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the UTF-8 bytes of an accented letter are negative and would count
        // as below 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        return c == '"' || c == '<' || c == '>' || u < 0x20 || u == 0x7F;
    });
}

namespace {

bool IsPageName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return lower == "temp.htm" || lower == "tempanswer.htm" || lower == "quizdone.htm";
}

std::string PathText(const fs::path& p) {
    return p.string();
}

} // namespace

Result<std::string> CopyPictureToTemp(const fs::path& source, const fs::path& tempFolder) {
    auto read = ReadFileBytes(source);
    if (!read)
        return IsNoRegularFile(source)
                   ? read.status()
                   : Status::Fail("The picture \"" + PathText(source) + "\" could not be read.");
    const std::string bytes = std::move(*read);
    std::error_code ec;
    const std::string name = PictureFileName(PathText(source));
    // Tested before the folder is created, so a refused name leaves nothing behind.
    if (!PictureNameFitsPage(name))
        return Status::Fail("The picture \"" + name + "\" has a name a web page cannot carry.");

    fs::create_directories(tempFolder, ec);
    const fs::path sourceName = fs::path(name);
    const std::string stem = sourceName.stem().string();
    const std::string ext = sourceName.extension().string();
    std::string chosen;
    // The first round tries the name itself, later ones "cat-2.jpg" up to "cat-999.jpg".
    for (int n = 1; n < 1000 && chosen.empty(); ++n) {
        const std::string candidate = n == 1 ? name : stem + "-" + std::to_string(n) + ext;
        if (IsPageName(candidate))
            continue;
        const fs::path target = tempFolder / candidate;
        // exists() follows links, so a dangling link would look like a free name and the write
        // would go through it to its target.
        if (fs::is_symlink(target, ec))
            continue;
        if (!fs::exists(target, ec)) {
            chosen = candidate;
            break;
        }
        // A file that cannot be read counts as different, and the next number is tried.
        const auto there = ReadFileBytes(target, bytes.size());
        if (there && *there == bytes)
            return candidate; // the same picture is already there
    }
    if (chosen.empty())
        return Status::Fail("No free name was found for the picture \"" + name +
                            "\" in the temp folder.");

    // Written from the bytes read, so what was checked is what is copied;
    // a partial copy is removed again.
    const fs::path target = tempFolder / chosen;
    {
        // The inner block closes the stream before the removal below, since Windows does not
        // delete a file that is still open.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out errors of buffered writes before good() is asked.
        out.flush();
        if (out.good())
            return chosen;
    }
    fs::remove(target, ec);
    return Status::Fail("The picture \"" + name + "\" could not be copied into the folder \"" +
                        PathText(tempFolder) + "\".");
}

bool PictureUsedElsewhere(const PageFormat& f, const std::string& name, PictureOwner owner) {
    if (name.empty())
        return false;
    const auto names = [&](const std::string& candidate) { return candidate == name; };
    // Tags hold names as Windows-1252 page text, so they are converted before being compared with
    // a file name.
    const auto tagNames = [&](const std::string& pageName) {
        return !pageName.empty() && PageNameToFileName(pageName) == name;
    };
    if (owner != PictureOwner::Background &&
        (tagNames(BackgroundNamedIn(f.BodyTag)) ||
         (!f.BackgroundPicturePath.empty() && names(PictureFileName(f.BackgroundPicturePath)))))
        return true;
    if (owner != PictureOwner::ClipArt &&
        (tagNames(ClipArtNamedIn(f.ClipArtTag)) ||
         (!f.ClipArtPath.empty() && names(PictureFileName(f.ClipArtPath)))))
        return true;
    if (owner != PictureOwner::PuzzleArea &&
        (tagNames(BackgroundNamedIn(f.PuzzleTableTag)) || names(f.PuzzlePictureName)))
        return true;
    return false;
}

void RemoveTempPicture(const PageFormat& format, const fs::path& tempFolder,
                       const std::string& name, PictureOwner owner) {
    // An empty name, "." or ".." would point at the temp folder itself or its parent.
    if (!PictureNameFitsPage(name) || IsPageName(name) || PictureUsedElsewhere(format, name, owner))
        return;
    std::error_code ec;
    fs::remove(tempFolder / name, ec);
}

} // namespace lq
