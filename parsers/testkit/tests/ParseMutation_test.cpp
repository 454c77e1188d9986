#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"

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

}  // namespace

// Damaged files end in the parser's own exceptions or in a (partly) read file, never in anything
// else; under the sanitizer build this also shows that no read leaves its buffer.
TEST(ParseMutation, DamagedFilesGiveOnlyParserExceptions) {
    vm::testkit::registerTestModelFamily();
    const Bytes original = vm::testkit::sampleTestModelFile();
    const std::uint32_t flagSets[] = {
        0, UnitFileParser::stopAfterUnitRecord, UnitFileParser::stopWhenFinished,
        UnitFileParser::stopBeforeLoggerRecord | UnitFileParser::requireFinished};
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
