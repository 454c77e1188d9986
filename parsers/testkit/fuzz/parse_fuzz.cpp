// libFuzzer target of the parse routine: every input is parsed as a test-family instrument file
// under a few flag sets. Anything but the parser's own exceptions escapes and is reported as a crash.
//
//   cmake -DVM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ ...; parse_fuzz CORPUS_DIR
//
// A corpus folder that is empty at start is seeded with the test kit's sample file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vm::testkit::registerTestModelFamily();
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (arg[0] == '-')
            continue;
        const std::filesystem::path dir(arg);
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec)) {
            const auto bytes = vm::testkit::sampleTestModelFile();
            std::ofstream(dir / "sample.trn", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint32_t flagSets[] = {
        0, UnitFileParser::stopAfterUnitRecord,
        UnitFileParser::stopWhenFinished | UnitFileParser::requireFinished};
    for (std::uint32_t flags : flagSets) {
        SingleFile file;
        MemoryStream in(std::span<const std::uint8_t>(data, size));
        UnitFileParser parser(file, nullptr);
        try {
            parser.parse(in, L"fuzz.trn", flags, nullptr);
        } catch (const ParserException&) {
            // The parser's own refusal of a damaged file.
        }
    }
    return 0;
}
