#include "Instream_Ptr.h"
#include "MessageEncoding.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Runs every seed of the given corpus directories through the fuzz target,
// so that the ordinary build keeps the corpus as a regression test. A seed's
// name says whether the decoder must take it ("accepted_...") or drop it
// ("rejected_...").
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int replayed = 0;
    int wrong = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : fs::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            const auto name = entry.path().filename().string();
            const bool expected = name.rfind("accepted_", 0) == 0;
            if (!expected && name.rfind("rejected_", 0) != 0) {
                std::printf("%s: name does not say accepted_ or rejected_\n", name.c_str());
                ++wrong;
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            Instream_Ptr in(bytes.data(), static_cast<uint32_t>(bytes.size()));
            BrenkDiscoverReportV0 report;
            if (readReport(in, report) != expected) {
                std::printf("%s: %s, expected the opposite\n", name.c_str(), expected ? "rejected" : "accepted");
                ++wrong;
            }
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs, %d with the wrong verdict\n", replayed, wrong);
    return replayed > 0 && wrong == 0 ? 0 : 1;
}
