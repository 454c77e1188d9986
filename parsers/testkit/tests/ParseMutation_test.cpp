// Damaged instrument files end in the parser's own exceptions or in a (partly) read file, never in
// anything else: random damage of the test-model sample and of kit files of every real family. Under
// the sanitizer build this also shows that no read leaves its buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/KitSamples.hpp"
#include "parsers/testkit/ParseProbe.hpp"
#include "parsers/testkit/TestModelFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One random damage of a file: bytes overwritten, words set to the values readers test for, the
// file cut, bytes inserted or removed.
Bytes mutate(Bytes b, std::mt19937& rng) {
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const std::size_t at = pick(b.size());
        switch (pick(6)) {
            case 0:
                b[at] = static_cast<std::uint8_t>(pick(256));
                break;
            case 1:
                b[at] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 2: {
                static const std::uint16_t words[] = {0x0000, 0xFFFF, 0xD000, 0x0001, 0x00FF, 0x8000};
                const std::uint16_t w = words[pick(std::size(words))];
                b[at] = static_cast<std::uint8_t>(w & 0xFF);
                if (at + 1 < b.size())
                    b[at + 1] = static_cast<std::uint8_t>(w >> 8);
                break;
            }
            case 3:
                b.resize(at);
                break;
            case 4:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(pick(256)));
                break;
            default:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                break;
        }
    }
    return b;
}

constexpr std::uint32_t flagSets[] = {
    0, UnitFileParser::stopAfterUnitRecord, UnitFileParser::stopAfterLoggerRecord,
    UnitFileParser::stopWhenFinished,
    UnitFileParser::stopBeforeLoggerRecord | UnitFileParser::requireFinished};

}  // namespace

TEST(ParseMutation, DamagedFilesGiveOnlyParserExceptions) {
    vm::testkit::registerTestModelFamily();
    const Bytes original = vm::testkit::sampleTestModelFile();
    std::mt19937 rng(20210121);
    int parsed = 0, refused = 0;
    for (int i = 0; i < 2000; ++i) {
        const Bytes bytes = mutate(original, rng);
        const std::uint32_t flags = flagSets[static_cast<std::size_t>(i) % std::size(flagSets)];
        SingleFile file;
        MemoryStream in(bytes);
        UnitFileParser parser(file, nullptr);
        try {
            parser.parse(in, L"mutated.trn", flags, nullptr);
            ++parsed;
        } catch (const ParserException&) {
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "mutation " << i << ": " << e.what();
        }
    }
    // Both ends are reached, so the mutations neither all break the head nor all miss the records.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

// Every kit file of a real family parses whole, then its damaged copies (written to a file, so that
// sequences read their records from it) give only the parser's own exceptions, and their sequences
// read back without any other.
TEST(ParseMutation, DamagedRealFamilyFilesGiveOnlyParserExceptions) {
    vm::testkit::registerProbeFamilies();
    const auto path = vm::platform::uniqueTempPath("mutation", ".bin");
    const auto& flagSets = vm::testkit::probeFlagSets;
    const auto parse = [&](const Bytes& bytes, std::uint32_t flags) {
        return vm::testkit::probeParse(bytes, path, flags);
    };
    // A longer run: VM_MUTATIONS=<per file> and VM_MUTATION_SEED=<seed>; VM_MUTATION_KEEP=<folder>
    // keeps the inputs that fail (for parsers/testkit/fuzz/regressions).
    const char* keep = std::getenv("VM_MUTATION_KEEP");
    const char* count = std::getenv("VM_MUTATIONS");
    const char* seed = std::getenv("VM_MUTATION_SEED");
    const int perFile = count ? std::atoi(count) : 400;
    std::mt19937 rng(seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20240517u);
    for (const vm::testkit::KitFile& kit : vm::testkit::realFamilyFiles()) {
        SCOPED_TRACE(kit.name);
        bool partly = true;
        ASSERT_NO_THROW(partly = parse(kit.bytes, 0));
        EXPECT_FALSE(partly);
        int parsed = 0, refused = 0;
        for (int i = 0; i < perFile; ++i) {
            const Bytes bytes = mutate(kit.bytes, rng);
            const std::uint32_t flags = flagSets[static_cast<std::size_t>(i) % std::size(flagSets)];
            try {
                parse(bytes, flags);
                ++parsed;
            } catch (const ParserException&) {
                ++refused;
            } catch (const std::exception& e) {
                ADD_FAILURE() << kit.name << " mutation " << i << " flags " << flags << ": " << e.what();
                if (keep)
                    std::ofstream(std::filesystem::path(keep) / (kit.name + "-" + std::to_string(i) + ".bin"),
                                  std::ios::binary)
                        .write(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<std::streamsize>(bytes.size()));
            }
        }
        EXPECT_GT(parsed, perFile / 10);
        EXPECT_GT(refused, perFile / 20);
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
}
