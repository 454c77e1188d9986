#include "parsers/RecordHeader.hpp"

#include <cstdio>
#include <string>

#include "core/base/ResString.hpp"
#include "parsers/RecordLog.hpp"

namespace {

constexpr unsigned textEndOfFile = 5051;
constexpr unsigned textReadFailed = 5052;
constexpr unsigned textFoundHeader = 5053;
constexpr unsigned textEndMarker = 5055;

std::int64_t streamPosition(std::istream& in) {
    return static_cast<std::int64_t>(in.tellg());
}

void log(const RecordHeaderLogging& logging, unsigned id, std::int64_t position) {
    if (logging.log)
        logging.log->logText(LoadResString(id), position);
}

// Reads one little-endian word; the count of bytes got tells a clean end from a cut.
std::streamsize readWord(std::istream& in, std::uint16_t& word) {
    unsigned char b[2] = {0, 0};
    in.read(reinterpret_cast<char*>(b), 2);
    word = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return in.gcount();
}

}  // namespace

bool readRecordHeader(std::istream& in, RecordHeader& header, const RecordHeaderLogging& logging) {
    const std::int64_t at = streamPosition(in);
    const std::int64_t position = at < 0 ? at : at + (logging.inSRBlock ? logging.positionOffset : 0);
    std::uint16_t w = 0;
    const std::streamsize got = readWord(in, w);
    if (!in) {
        if (in.eof() && !in.bad()) {
            header = RecordHeader{};
            header.id = RecordHeader::endMarkerId;
            header.rawLength = 0xFF;
            header.payloadWords = 0xFF;
            header.position = position;
            header.endOfStream = true;
            header.cutHeader = got != 0;
            if (!logging.inSRBlock)
                log(logging, textEndOfFile, -1);
            return true;
        }
        log(logging, textReadFailed, position);
        return false;
    }
    RecordHeader h;
    h.position = position;
    h.id = static_cast<std::uint16_t>(w & 0xFF);
    const auto shortLength = static_cast<std::uint16_t>(w >> 8);
    if (shortLength == 0) {
        std::uint16_t n = 0;
        if (readWord(in, n) != 2 || !in) {
            log(logging, textReadFailed, position);
            return false;
        }
        h.longForm = true;
        h.rawLength = n;
        h.payloadWords = static_cast<std::uint16_t>(n - 2);
    } else {
        h.rawLength = shortLength;
        h.payloadWords = static_cast<std::uint16_t>(shortLength - 1);
    }
    if (logging.log) {
        if (h.isEndMarker()) {
            log(logging, textEndMarker, position);
        } else {
            wchar_t id[8];
            std::swprintf(id, 8, L"0x%02X", static_cast<unsigned>(h.id));
            logging.log->logText(FormatArgs(textFoundHeader, id, std::to_wstring(h.rawLength)), position);
        }
    }
    header = h;
    return true;
}

bool readRecordPayload(std::istream& in, const RecordHeader& header, std::vector<std::uint8_t>& payload) {
    payload.assign(header.payloadBytes(), 0);
    if (payload.empty())
        return true;
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (in.gcount() != static_cast<std::streamsize>(payload.size())) {
        payload.resize(static_cast<std::size_t>(in.gcount()));
        return false;
    }
    return true;
}

bool skipRecordPayload(std::istream& in, const RecordHeader& header) {
    if (!in)
        return false;
    in.seekg(static_cast<std::streamoff>(header.payloadBytes()), std::ios_base::cur);
    return static_cast<bool>(in);
}
