// The inputs the parse-path fuzz target and mutation runs found, kept in
// parsers/testkit/fuzz/regressions, and the target's seeds, replayed through the same probe under
// every flag set: each ends in a (partly) read file or the parser's own exception. Under the
// sanitizer build this is the short sanitizer run of the fuzz target's body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/testkit/KitSamples.hpp"
#include "parsers/testkit/ParseProbe.hpp"
#include "parsers/testkit/TestModelFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

std::vector<vm::testkit::KitFile> regressionInputs() {
    std::vector<vm::testkit::KitFile> inputs;
    const std::filesystem::path dir =
        std::filesystem::path(VM_SOURCE_DIR) / "parsers/testkit/fuzz/regressions";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(),
                          std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return inputs;
}

}  // namespace

TEST(ParseFuzzRegression, KeptInputsAndSeedsGiveOnlyParserExceptions) {
    vm::testkit::registerProbeFamilies();
    std::vector<vm::testkit::KitFile> inputs = regressionInputs();
    ASSERT_FALSE(inputs.empty());
    inputs.push_back({"test-model sample", vm::testkit::sampleTestModelFile()});
    for (vm::testkit::KitFile& f : vm::testkit::realFamilyFiles())
        inputs.push_back(std::move(f));
    const auto path = vm::platform::uniqueTempPath("fuzz-regression", ".bin");
    std::size_t refused = 0;
    for (const vm::testkit::KitFile& input : inputs)
        for (const std::uint32_t flags : vm::testkit::probeFlagSets) {
            SCOPED_TRACE(input.name + " flags " + std::to_string(flags));
            try {
                vm::testkit::probeParse(input.bytes, path, flags);
            } catch (const ParserException&) {
                ++refused;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    // The kept inputs are damaged files: most of them are refused somewhere.
    EXPECT_GT(refused, 0u);
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
