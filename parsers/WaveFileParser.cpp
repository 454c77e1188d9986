#include "parsers/WaveFileParser.hpp"
#include "parsers/WaveFileParserEvents.hpp"

#include <array>
#include <cstring>
#include <limits>

#include "core/base/WaveFileParserException.hpp"
#include "core/types/ChannelInfo.hpp"

namespace {

constexpr std::uint16_t pcmTag = 1;
constexpr std::uint32_t maxChannels = 32;

std::uint16_t u16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                      (static_cast<unsigned char>(p[1]) << 8));
}
std::uint32_t u32(const char* p) {
    return u16(p) | (std::uint32_t{u16(p + 2)} << 16);
}

bool readExact(std::istream& in, char* dst, std::streamsize n) {
    in.read(dst, n);
    return in.gcount() == n;
}

// Size of the stream from its start; -1 when it cannot be told.
std::int64_t streamSize(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    const std::int64_t size = in.tellg();
    in.clear();
    in.seekg(0);
    return size;
}

[[noreturn]] void fail(int code) {
    throw WaveFileParserException(code, -1, "Invalid wave file");
}

}  // namespace

bool WaveFileParser::isWaveFile(std::istream& in) {
    const auto at = in.tellg();
    char head[12];
    const bool ok =
        readExact(in, head, 12) && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    in.clear();
    in.seekg(at);
    return ok;
}

const SeqCommon* WaveFileParser::waveAxis(const SingleFile& file) {
    return file.timeAxes[0].axis.get();
}

void WaveFileParser::parse(std::istream& in, const std::wstring& path) {
    const std::int64_t size = streamSize(in);
    char head[12];
    if (size < 12 || !readExact(in, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        fail(4);

    vm::platform::WaveFormatExtensible fmt;
    bool haveFmt = false;
    bool haveInstrument = false;
    UnitInfo unit;
    DateTime start(false);
    std::int64_t dataAt = -1;
    std::int64_t dataLen = 0;
    std::int64_t pos = 12;
    while (pos + 8 <= size) {
        char ch[8];
        in.clear();
        in.seekg(pos);
        if (!readExact(in, ch, 8))
            break;
        const std::int64_t len = u32(ch + 4);
        const std::int64_t body = pos + 8;
        const std::int64_t avail = std::min(len, size - body);  // a last chunk may be cut short
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            std::array<char, 40> f{};
            if (avail < 16 || !readExact(in, f.data(), std::min<std::int64_t>(avail, 40)))
                fail(0);
            fmt.wFormatTag = u16(&f[0]);
            fmt.nChannels = u16(&f[2]);
            fmt.nSamplesPerSec = u32(&f[4]);
            fmt.nAvgBytesPerSec = u32(&f[8]);
            fmt.nBlockAlign = u16(&f[12]);
            fmt.wBitsPerSample = u16(&f[14]);
            if (fmt.wFormatTag == vm::platform::waveFormatExtensibleTag) {
                if (avail < 40)
                    fail(0);
                fmt.cbSize = u16(&f[16]);
                fmt.wValidBitsPerSample = u16(&f[18]);
                fmt.dwChannelMask = u32(&f[20]);
                fmt.SubFormat.data1 = u32(&f[24]);
                fmt.SubFormat.data2 = u16(&f[28]);
                fmt.SubFormat.data3 = u16(&f[30]);
                std::memcpy(fmt.SubFormat.data4.data(), &f[32], 8);
                if (!(fmt.SubFormat == vm::platform::pcmSubFormat))
                    fail(1);
            } else if (fmt.wFormatTag != pcmTag) {
                fail(1);
            }
            haveFmt = true;
        } else if (std::memcmp(ch, "data", 4) == 0 && dataAt < 0) {
            dataAt = body;
            dataLen = avail;
        } else if (std::memcmp(ch, instrumentChunkId, 4) == 0 && avail >= 26) {
            char b[26];
            if (readExact(in, b, 26)) {
                unit.unitType = static_cast<std::int32_t>(u32(b));
                unit.unitSubType = static_cast<std::int32_t>(u32(b + 4));
                unit.unitNumber = static_cast<std::int32_t>(u32(b + 8));
                vm::platform::SYSTEMTIME st;
                st.wYear = u16(b + 12);
                st.wMonth = u16(b + 14);
                st.wDay = u16(b + 16);
                st.wHour = u16(b + 18);
                st.wMinute = u16(b + 20);
                st.wSecond = u16(b + 22);
                st.wMilliseconds = u16(b + 24);
                start = DateTime(st);
                haveInstrument = true;
            }
        }
        pos = body + len + (len & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt)
        fail(0);
    const std::uint32_t bits = fmt.wBitsPerSample;
    if (dataAt < 0 || fmt.nChannels == 0 || fmt.nChannels > maxChannels || fmt.nSamplesPerSec == 0 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        fail(4);
    const std::int64_t frameBytes = std::int64_t{fmt.nChannels} * bits / 8;
    if (fmt.nBlockAlign != frameBytes)
        fail(4);

    SingleFile out;
    out.headerInfo.fileType.type = FileInfo::FileType::Wave;
    out.audioSourcePath = path;
    if (haveInstrument) {
        out.settInfo.unitInfo = unit;
        out.settInfo.measureInfo.measureDateTime = start;
    } else {
        out.settInfo.measureInfo.measureDateTime = DateTime(false);
    }
    if (fmt.wFormatTag == pcmTag) {
        // Kept in the extensible form, as the measurement settings hold it.
        fmt.cbSize = 22;
        fmt.wValidBitsPerSample = fmt.wBitsPerSample;
        fmt.dwChannelMask = 0;
        fmt.SubFormat = vm::platform::pcmSubFormat;
    }
    out.settInfo.measureInfo.waveFormat = fmt;
    for (std::uint32_t c = 0; c < fmt.nChannels; ++c) {
        out.settInfo.measureInfo.channelsInfo.emplace_back(static_cast<std::int32_t>(c + 1));
        out.results.channelResults.emplace_back(static_cast<std::int32_t>(c + 1));
        out.results.channelResults.back().resultsMask.set(wavePresentBit);
    }
    out.results.resultsMask.set(wavePresentBit);

    const std::int64_t frames = dataLen / frameBytes;
    const std::int64_t hz = fmt.nSamplesPerSec;
    auto axis = std::make_shared<SeqCommon>();
    axis->setScalingFactor(hz);
    if (frames > 0)
        axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(wave_axis::unitsPerSample), 0, frames, dataAt,
                                  DateTimeSpan()));
    out.timeAxes[0].axis = axis;

    file = out;
    dataOffset = dataAt;
    dataBytes = frames * frameBytes;
    if (!haveInstrument && waveEvents)
        waveEvents->missingAdditionalInfo();
}
