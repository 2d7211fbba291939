#include "interactive/PlayPage.h"

#include "shell/TextFile.h"

namespace lq {

Status WritePlayPage(const ActivityState&, const HandOverLists&, const PageDraws&,
                     const std::filesystem::path& file) {
    return WriteFileAtomic(file, "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                                 "<title>Activity</title></head><body></body></html>\n");
}

} // namespace lq
