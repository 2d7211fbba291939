#pragma once
// Pictures the formatting dialogs copy beside the pages in the temp folder.
// The pages name their pictures by bare file name, so a copy must keep a
// name the page can carry and must never take the place of a page or of a
// picture already there.
#include "base/ActivityState.h"
#include "base/Result.h"

#include <filesystem>
#include <string>

namespace lq {

// The part of a chosen path after its last "/" or "\".
std::string PictureFileName(const std::string& fullPath);

// A picture name as a page carries it (Windows-1252) to the name of its file
// in the temp folder (UTF-8, as the file system keeps it).
std::string PageNameToFileName(const std::string& pageName);

// True when a picture name can stand in a page's src or background as
// written: not empty, and no quote, "<", ">" or control character.
bool PictureNameFitsPage(const std::string& name);

// Copies `source` into `tempFolder` and returns the name the copy has there.
// The copy keeps the source's file name unless that name is one of the
// pages' names ("temp.htm", "tempanswer.htm", "quizdone.htm") or the folder
// already holds a different file of that name (the program's own
// "pageback.jpg", another dialog's picture): then it takes the first free
// name "<stem>-2<ext>", "<stem>-3<ext>" ... A file of that name with the same
// bytes is used as it is. Fails, copying nothing, when the source cannot be
// read or the copy cannot be written.
Result<std::string> CopyPictureToTemp(const std::filesystem::path& source,
                                      const std::filesystem::path& tempFolder);

// Which dialog's choice a picture belongs to.
enum class PictureOwner { Background, ClipArt, PuzzleArea };

// True when a choice other than `owner`'s (stored tag or remembered path)
// still names the picture file `name`.
bool PictureUsedElsewhere(const PageFormat& format, const std::string& name, PictureOwner owner);

// Removes `name` from the temp folder unless another choice still names it.
// Errors (a file already gone) are ignored.
void RemoveTempPicture(const PageFormat& format, const std::filesystem::path& tempFolder,
                       const std::string& name, PictureOwner owner);

} // namespace lq
