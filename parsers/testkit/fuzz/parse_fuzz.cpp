// libFuzzer target of the parse path: every input is probed (parsed, then its sequences read back) as
// an instrument file of any registered family under every flag set of the probe. Anything but the
// parser's own exceptions escapes and is reported as a crash; with ASan and UBSan so are bad reads and
// undefined behaviour.
//
//   scripts/install-deps --fuzz; cmake --preset fuzz; cmake --build --preset fuzz
//   ctest --preset fuzz                                  (a 30 s run from the seeds)
//   build/fuzz/parsers/testkit/parse_fuzz CORPUS_DIR parsers/testkit/fuzz/regressions
//
// A corpus folder that is empty at start is seeded with the test-model sample and the kit files of
// every real family. Inputs it finds go to parsers/testkit/fuzz/regressions, which the unit tests
// replay.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "core/base/ParserException.hpp"
#include "parsers/testkit/KitSamples.hpp"
#include "parsers/testkit/ParseProbe.hpp"
#include "parsers/testkit/TestModelFile.hpp"

namespace {

void writeSeed(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One probe file per fuzzing process (jobs run side by side).
const std::filesystem::path& probePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("parse_fuzz-" + std::to_string(::getpid()) + ".bin");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vm::testkit::registerProbeFamilies();
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (arg[0] == '-')
            continue;
        const std::filesystem::path dir(arg);
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec)) {
            writeSeed(dir / "test-model-sample.bin", vm::testkit::sampleTestModelFile());
            for (const vm::testkit::KitFile& f : vm::testkit::realFamilyFiles())
                writeSeed(dir / (f.name + ".bin"), f.bytes);
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::uint32_t flags : vm::testkit::probeFlagSets) {
        try {
            vm::testkit::probeParse(std::span<const std::uint8_t>(data, size), probePath(), flags);
        } catch (const ParserException&) {
            // The parser's own refusal of a damaged file.
        }
    }
    return 0;
}
