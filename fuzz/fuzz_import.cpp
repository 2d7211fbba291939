// Feeds arbitrary files to the list import readers with arbitrary choices:
// nothing crashes, and the pairs read from a text file come back the same
// after an export to CSV or KVTML and a second import.
#include "FuzzFolder.h"
#include "lists/import/ListImport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace lq;

namespace {

bool Plain(const std::string& text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

void CheckReadsBack(ExportFormat format, const std::vector<WordPair>& pairs) {
    const auto bytes = ExportBytes(format, "Fuzz", pairs);
    LQ_CHECK(bytes.ok());
    const auto file = DecodeImportBytes(*bytes, QStringLiteral("again"));
    LQ_CHECK(file.ok());
    const ImportPreview again = ReadPairs(*file, {});
    LQ_CHECK(again.error.isEmpty());
    LQ_CHECK(again.StorablePairs() == pairs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ImportChoices choices;
    static const char* const kSeparators[] = {"", "\t", ",", ";", " - ", "\"", "ab"};
    choices.separator = kSeparators[in.ConsumeIntegralInRange<int>(0, 6)];
    choices.pairSeparator = in.ConsumeBool() ? ";" : "";
    choices.swap = in.ConsumeBool();
    choices.skipHeader = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    const auto file = DecodeImportBytes(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), QStringLiteral("fuzz"));
    if (!file.ok())
        return 0;
    const ImportPreview preview = ReadPairs(*file, choices);
    std::vector<WordPair> pairs;
    for (const WordPair& p : preview.StorablePairs())
        if (Plain(p.Word) && Plain(p.Meaning))
            pairs.push_back(p);
    if (!pairs.empty()) {
        CheckReadsBack(ExportFormat::Csv, pairs);
        CheckReadsBack(ExportFormat::Kvtml, pairs);
    }
    return 0;
}
