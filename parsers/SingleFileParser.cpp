#include "parsers/SingleFileParser.hpp"

#include <exception>
#include <memory>
#include <optional>

#include "core/base/ParserException.hpp"
#include "core/base/PathText.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/WaveFileParser.hpp"

namespace {

// Caller flag -> parse-routine flag; 0x0010 is handled apart.
struct FlagRow {
    std::uint32_t from;
    std::uint32_t to;
};
constexpr FlagRow flagTable[] = {
    {0x0002, 0x0001}, {0x0004, 0x0002}, {0x0008, 0x0004}, {0x0080, 0x0040}, {0x0100, 0x0080},
    {0x0200, 0x0100}, {0x0400, 0x0200}, {0x0800, 0x0400}, {0x1000, 0x4000},
};

// Parses `path` into a local file and hands it to `answer`; false when anything fails.
template <class Answer>
bool probe(const std::wstring& path, std::uint32_t flags, Answer&& answer) {
    try {
        SingleFile file;
        SingleFileParser parser(&file, nullptr);
        parser.parse(path, flags);
        return answer(file, parser);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

SingleFileParser::SingleFileParser(SingleFile* target, ParserEvents* events)
    : target(target), events(events) {}

SingleFileParser::~SingleFileParser() = default;

std::uint32_t SingleFileParser::translateFlags(std::uint32_t flags) {
    std::uint32_t out = 0;
    for (const FlagRow& row : flagTable)
        if (flags & row.from)
            out |= row.to;
    if ((flags & 0x0010) && !(flags & 0x0008))
        out |= 0x0008;
    return out;
}

bool SingleFileParser::parseAudio(std::istream& in, const std::wstring& path, SingleFile& out) {
    if (!WaveFileParser::isWaveFile(in))
        return false;
    // A stream that starts as a recording is read as one: its failures are the caller's.
    WaveFileParser wave;
    wave.parse(in, path);
    out = wave.file;
    return true;
}

void SingleFileParser::parse(const std::wstring& path, std::uint32_t flags) {
    *target = SingleFile();
    state = UnitFileParser::ParserState();
    extraDataHeader = TRNExtraDataHeader();
    headerEndPosition = 0;
    endPosition = 0;

    std::unique_ptr<InstrumentFileStream> in;
    try {
        in = std::make_unique<InstrumentFileStream>(PathFromText(path));
    } catch (const std::exception&) {
        throw ParserException(1);
    }

    if (flags & tryAudio) {
        SingleFile audio;
        if (parseAudio(*in, path, audio)) {
            *target = audio;
            headerEndPosition = 0;
            return;
        }
        // Not audio: read the same stream from its start.
        in->clear();
        in->seekg(0);
    }

    extraDataHeader.LoadTrnExtraData(*in);
    if (extraDataHeader.status != TRNExtraDataHeader::statusDone)
        throw ParserException(2);
    headerEndPosition = static_cast<std::int64_t>(in->tellg());
    if (flags & headerOnly)
        return;
    if (extraDataHeader.hasRejectedModelCode())
        throw InvalidFileFormatException(0);

    UnitFileParser parser(*target, events);
    parser.parse(*in, path, translateFlags(flags), &state);
    in->clear();
    const std::streamoff at = in->tellg();
    endPosition = at >= 0 ? static_cast<std::int64_t>(at) : state.reachedPos;
}

bool readFileDate(const std::wstring& path, DateTime& date) {
    return probe(path, 0x02, [&](const SingleFile& f, const SingleFileParser&) {
        date = f.headerInfo.date;
        return true;
    });
}

bool readUnitInfo(const std::wstring& path, UnitInfo& unit, DateTime& startTime) {
    return probe(path, 0x04, [&](const SingleFile& f, const SingleFileParser&) {
        unit = f.settInfo.unitInfo;
        startTime = f.settInfo.measureInfo.measureDateTime;
        return true;
    });
}

bool readEndPosition(const std::wstring& path, std::int64_t& position) {
    return probe(path, 0x02, [&](const SingleFile&, const SingleFileParser& p) {
        position = p.getEndPosition();
        return true;
    });
}

bool isCommentedLoggerFile(const std::wstring& path) {
    return probe(path, 0x04, [](const SingleFile& f, const SingleFileParser&) {
        return f.headerInfo.fileType.type == FileInfo::FileType::CommentedLogger;
    });
}

bool isLoggerFile(const std::wstring& path) {
    return probe(path, 0x04, [](const SingleFile& f, const SingleFileParser&) {
        return f.headerInfo.fileType.type == FileInfo::FileType::Logger;
    });
}

bool isResultFile(const std::wstring& path) {
    return probe(path, 0x04, [](const SingleFile& f, const SingleFileParser&) {
        const auto t = f.headerInfo.fileType.type;
        return t == FileInfo::FileType::Result || t == FileInfo::FileType::Report;
    });
}

bool canParse(const std::wstring& path) {
    return probe(path, 0x64, [](const SingleFile&, const SingleFileParser&) { return true; });
}
