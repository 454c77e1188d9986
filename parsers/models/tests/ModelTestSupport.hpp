#pragma once
// Small helpers the model-parser tests share: words to bytes, records spliced into a written file,
// a whole parse from a file of its own, reading every record of a sequence, a parse log that keeps
// its lines, and feeding written records to a parser's dispatcher as the parse loop does (also a
// parser of one class kept with its file for that, FedParser).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/testsupport/FileBytes.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/RecordStreamWriter.hpp"
#include "platform/TempFolder.hpp"

namespace model_tests {

// Little-endian bytes of `words`.
inline std::vector<std::uint8_t> bytesOf(const std::vector<std::uint16_t>& words) {
    std::vector<std::uint8_t> out;
    out.reserve(2 * words.size());
    for (std::uint16_t w : words) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return out;
}

// A file's records with `extra` written before its end marker.
inline std::vector<std::uint8_t> withRecords(std::vector<std::uint8_t> bytes,
                                             const vm::testkit::RecordStreamWriter& extra) {
    bytes.erase(bytes.end() - 2, bytes.end());
    bytes.insert(bytes.end(), extra.data().begin(), extra.data().end());
    bytes.push_back(0xFF);
    bytes.push_back(0xFF);
    return bytes;
}

// Parses `bytes` as an instrument file from a file of its own (summary sequences read their copies
// from the file), with the model parsers registered; `prepare` sets up the owner's parser.
struct ParsedFile {
    explicit ParsedFile(const std::vector<std::uint8_t>& bytes, std::uint32_t flags = 0,
                        const char* prefix = "model",
                        const std::function<void(UnitFileParser&)>& prepare = nullptr)
        : path(vm::platform::uniqueTempPath(prefix, ".bin")) {
        registerModelParsers();
        vm::testsupport::writeFile(path, bytes);
        InstrumentFileStream in(path);
        UnitFileParser parser(file, nullptr);
        if (prepare)
            prepare(parser);
        parser.parse(in, path.wstring(), flags, nullptr);
    }
    ParsedFile(const ParsedFile&) = delete;
    ParsedFile& operator=(const ParsedFile&) = delete;
    ~ParsedFile() {
        file.closeDataAccesses();
        file.results = Results();
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    ChannelInfo& channel() { return file.settInfo.measureInfo.channelsInfo.front(); }
    ChannelResults& channelResults() { return file.results.channelResults.front(); }
    ProfileResults& profile(int i) { return *std::next(channelResults().profileResults.begin(), i); }

    std::filesystem::path path;
    SingleFile file;
};

// Every record of a sequence, in order; a record that cannot be read fails the test.
template <class Seq>
std::vector<typename Seq::ResultType> readAll(Seq& seq) {
    std::vector<typename Seq::ResultType> out;
    const std::int64_t n = seq.getSeqCommon()->getRecsCount();
    for (std::int64_t i = 0; i < n; ++i) {
        typename Seq::ResultType r{};
        DateTimeSpan time, step;
        unsigned char status = 0;
        EXPECT_TRUE(seq.getRecord(i, r, time, status, step)) << "record " << i;
        out.push_back(r);
    }
    return out;
}

// A parse log that keeps its lines.
class LogLines : public RecordLog {
public:
    void logText(const std::wstring& text, std::int64_t) override { lines.push_back(text); }
    std::vector<std::wstring> lines;
};

// Dispatches every record `w` holds, as the parse loop does, up to the end marker it appends.
inline void feedRecords(UnitFileParser& parser, const vm::testkit::RecordStreamWriter& w) {
    const std::string bytes(w.data().begin(), w.data().end());
    std::istringstream in(bytes + std::string("\xFF\xFF", 2));
    for (;;) {
        RecordHeader h;
        ASSERT_TRUE(readRecordHeader(in, h));
        if (h.isEndMarker())
            return;
        parser.dispatchRecord(in, h.id, h.payloadWords);
    }
}

// A parser of class P with a file of its own, its results reset to one sound channel, fed records as
// the parse loop feeds them.
template <class P>
struct FedParser {
    FedParser() {
        parser.resetFileResults();
        channel().mode = ChannelInfo::acousticMode;
    }
    void feed(const vm::testkit::RecordStreamWriter& w) { feedRecords(parser, w); }
    ChannelInfo& channel() { return parser.measureInfo->channelsInfo.front(); }
    ProfileResults& profile(int i) {
        return *std::next(parser.results->channelResults.front().profileResults.begin(), i);
    }
    // Feeding `w` fails as a record shorter than `expected` words.
    void expectTooShort(const vm::testkit::RecordStreamWriter& w, int expected) {
        try {
            feed(w);
            ADD_FAILURE() << "no exception";
        } catch (const InvalidFileFormatException& e) {
            EXPECT_EQ(e.kind(), 1);
            EXPECT_EQ(e.expectedLength(), expected);
        }
    }

    SingleFile file;
    P parser{file};
};

// A record nested in a container's payload: its header word (id, total words) and its payload.
inline std::vector<std::uint16_t> nestedRecord(std::uint8_t id, const std::vector<std::uint16_t>& payload) {
    std::vector<std::uint16_t> out{static_cast<std::uint16_t>(id | (payload.size() + 1) << 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// `f` fails with InvalidFileFormatException `kind` (and, unless -1, the minimum `expected` words).
inline void expectInvalidFormat(const std::function<void()>& f, int kind, int expected = -1) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const InvalidFileFormatException& e) {
        EXPECT_EQ(e.kind(), kind);
        if (expected >= 0) {
            EXPECT_EQ(e.expectedLength(), expected);
        }
    }
}

}  // namespace model_tests
