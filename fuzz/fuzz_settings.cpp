// Feeds arbitrary settings files to ReadSettings and RewriteSettingsLine:
// the first-start marker is converted once and nothing else changes.
#include "FuzzFolder.h"
#include "base/Settings.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace lq;
using lq::fuzz::Get;
using lq::fuzz::Put;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool present = in.ConsumeBool();
    const int lineNo = in.ConsumeIntegralInRange(0, 7);
    const std::string text = in.ConsumeRandomLengthString(24);
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    // The folder is shared by the runs of one process, so a file left by an earlier input must go
    // before this one decides whether the settings exist.
    const auto& app = lq::fuzz::Folder();
    const auto file = app / kSettingsFileName;
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (present)
        Put(file, bytes);

    ActivityState state;
    ReadSettings(state, app);
    if (!present) {
        LQ_CHECK(!std::filesystem::exists(file));
        LQ_CHECK(state.ListFilePath == (app / kListFileName).string());
        return 0;
    }

    Lines lines = SplitLines(bytes);
    // Fewer than four lines count as kListPathHere. Any other text gets the file name appended
    // with no separator, so a fourth line "abc" gives "abc" directly followed by kListFileName.
    const std::string line4 = lines.size() >= 4 ? lines[3] : kListPathHere;
    LQ_CHECK(state.ListFilePath == (line4 == kListPathHere ? (app / kListFileName).string()
                                                           : line4 + kListFileName));
    // lines is changed along with the file, because the loop at the end compares the rewritten
    // file against it.
    if (lines.size() >= 3 && lines[2] == kFirstStartMarker) {
        lines[2] = kNoSaveDirectory;
        LQ_CHECK(Get(file) == JoinLines(lines));
    } else {
        LQ_CHECK(Get(file) == bytes);
    }

    const std::string beforeRewrite = Get(file);
    const Status st = RewriteSettingsLine(app, lineNo, text);
    if (!st.ok()) {
        LQ_CHECK(Get(file) == beforeRewrite);
        return 0;
    }
    const Lines after = SplitLines(Get(file));
    LQ_CHECK(SettingsLine(app, lineNo) == text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (static_cast<int>(i) != lineNo - 1)
            LQ_CHECK(after[i] == lines[i]);
    return 0;
}
