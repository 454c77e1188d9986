#include "parsers/CompanionReader.hpp"

#include <fstream>

#include "core/base/PathText.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileParser.hpp"
#include "parsers/WaveFileParser.hpp"

InstrumentFileReader defaultInstrumentFileReader() {
    return [](const std::filesystem::path& path, std::uint32_t flags, SingleFile& out) {
        SingleFileParser parser(&out, nullptr);
        parser.parse(PathToText(path), flags);
    };
}

namespace companion {

namespace {

bool isModel(const UnitInfo& unit, std::wstring_view name) {
    const auto code = instrument_models::code(name);
    return code && GetUnitModelNumber(unit.unitType, unit.unitSubType) == *code;
}

}  // namespace

bool isG45SubType7(const UnitInfo& unit) {
    return unit.unitSubType == 7 && isModel(unit, L"G45");
}

bool isG46(const UnitInfo& unit) {
    return isModel(unit, L"G46");
}

bool discoversWaveFiles(const UnitInfo& unit) {
    return isModel(unit, L"H59") || isModel(unit, L"G45") || isModel(unit, L"M26") || isG46(unit);
}

bool readAudioFile(const std::filesystem::path& path, bool instrumentAudio, SingleFile& out,
                   const InstrumentFileReader& reader, std::uint32_t flags) {
    try {
        if (instrumentAudio) {
            reader(path, flags, out);
            return out.headerInfo.fileType.type == FileInfo::FileType::InstrumentAudio;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in || !WaveFileParser::isWaveFile(in))
            return false;
        WaveFileParser parser;
        parser.parse(in, PathToText(path));
        out = parser.file;
        return out.headerInfo.fileType.type == FileInfo::FileType::Wave;
    } catch (const std::exception&) {
        return false;
    }
}

const SeqCommon* waveAxisOf(const SingleFile& file) {
    for (const ChannelResults& c : file.results.channelResults) {
        if (!c.wavesWaveSequences.empty())
            return c.wavesWaveSequences.front().getSeqCommon();
        if (!c.waveEnvelopeSequences.empty())
            return c.waveEnvelopeSequences.front().getSeqCommon();
    }
    return file.timeAxes[0].axis.get();
}

}  // namespace companion
