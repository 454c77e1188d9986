#pragma once
// One damaged-input probe of the parse path, shared by the mutation test, the fuzz target and its
// regression replay: the bytes are written to a file (so that sequences read their records from
// it), parsed with one set of flags, and the first records of every sequence read back, so that the
// record converters meet the damaged data too.

#include <cstdint>
#include <filesystem>
#include <span>

namespace vm::testkit {

// The flag sets a probe runs: a whole parse and the early stops the callers' probes use.
inline constexpr std::uint32_t probeFlagSets[] = {0x0, 0x1, 0x2, 0x4, 0x20 | 0x10};

// Registers the model parsers and the test-model family once.
void registerProbeFamilies();

// Answers whether the file was read only in part; the parser's own exceptions (ParserException)
// pass through, as does anything else, which is the fault a probe looks for.
bool probeParse(std::span<const std::uint8_t> bytes, const std::filesystem::path& path, std::uint32_t flags);

}  // namespace vm::testkit
