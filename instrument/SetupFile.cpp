#include "instrument/SetupFile.hpp"

#include <algorithm>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/SetupFileDataException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/SetupTextRecords.hpp"
#include "instrument/TrelSettings.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"

namespace {

constexpr unsigned kTextUnofferedInput = 9675;

void putWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

struct Identity {
    std::int32_t serial = -1;
    std::int32_t type = 0;
    std::int32_t subType = 0;
    std::int32_t version = 0;  // major x 100 + minor
    std::int32_t build = 0;
};

Identity identify(const std::vector<std::string>& records) {
    Identity id;
    TrelSettings parser;
    for (const std::string& record : records) {
        if (id.type != 0 && id.version != 0 && id.serial != -1)
            break;
        parser.setReply(record);
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (id.type == 0 && parser.getUnitType(a, b)) {
            id.type = a;
            id.subType = b;
        }
        if (id.version == 0 && parser.getSoftwareVersion(a, b) && a > 0) {
            id.version = a;
            id.build = b;
        }
        if (id.serial == -1 && parser.getUnitNumber(a))
            id.serial = a;
    }
    return id;
}

void writeFixedHeader(const Identity& id, const DateTime& created, std::vector<std::uint8_t>& out) {
    std::uint16_t date = 0;
    std::uint32_t seconds = 0;
    created.GetPacked(date, seconds);
    out.push_back(1);
    out.push_back(12);
    for (char c : std::string("Settings"))
        out.push_back(static_cast<std::uint8_t>(c));
    putWord(out, 0x0200);
    putWord(out, date);
    putWord(out, seconds / 2);
    out.insert(out.end(), 8, 0);
    out.push_back(2);
    out.push_back(9);
    putWord(out, id.serial == -1 ? 0xFFFF : static_cast<std::uint32_t>(id.serial) & 0xFFFF);
    putWord(out, static_cast<std::uint32_t>(id.type));
    putWord(out, static_cast<std::uint32_t>(id.version));
    putWord(out, 0);
    putWord(out, static_cast<std::uint32_t>(id.subType));
    putWord(out, static_cast<std::uint32_t>(id.version));
    putWord(out, static_cast<std::uint32_t>(id.version));
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(id.build));
}

// The header records of the model's parser for this file-format version.
void writeParserHeader(const Identity& id, std::int32_t formatVersion, const DateTime& created,
                       std::vector<std::uint8_t>& out) {
    SingleFile file;
    file.headerInfo.name = L"Settings";
    file.headerInfo.fileType.type = FileInfo::FileType::Setup;
    file.headerInfo.date = created;
    UnitInfo& unit = file.settInfo.unitInfo;
    unit.unitNumber = id.serial;
    unit.unitType = id.type;
    unit.unitSubType = id.subType;
    unit.softwareVersion = Int100::fromRaw(id.version);
    unit.softwareSubVersion = id.build;
    unit.fileSystemVersion = Int100::fromRaw(formatVersion);
    ParserFactory factory;
    auto* writer = dynamic_cast<UnitFileParserG3x_ver514*>(
        factory.create(file, GetUnitModelNumber(id.type, id.subType), id.subType, formatVersion));
    if (!writer)
        throw UnsupportedInstrumentException(GetUnitModelNumber(id.type, id.subType));
    writer->writeFileHeaderRecord(out);
    writer->writeUnitRecord(out);
}

}  // namespace

void BuildSetupFile(const std::vector<std::string>& records, std::vector<std::uint8_t>& out,
                    const UnitInfo* unit, const DateTime& created) {
    out.clear();
    Identity id = identify(records);
    if (unit)
        id.subType = unit->unitSubType;
    if (id.version < 405)
        writeFixedHeader(id, created, out);
    else
        writeParserHeader(id, id.version <= 500 ? 405 : 501, created, out);
    std::size_t bytes = 6;
    for (const std::string& record : records) {
        if (!record.empty())
            bytes += record.size() + 2;
    }
    const bool pad = bytes % 2 != 0;
    out.push_back(77);
    out.push_back(0);
    putWord(out, static_cast<std::uint32_t>((bytes + (pad ? 1 : 0)) / 2));
    out.push_back('\r');
    out.push_back('\n');
    for (const std::string& record : records) {
        if (record.empty())
            continue;
        out.insert(out.end(), record.begin(), record.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    if (pad)
        out.push_back(0xFF);
}

void BuildSetupFile(const std::vector<std::string>& records, std::vector<std::uint8_t>& out,
                    const UnitInfo* unit) {
    BuildSetupFile(records, out, unit, DateTime::Now());
}

void BuildSetupFileFromReplies(const std::vector<std::string>& replies, std::vector<std::uint8_t>& out,
                               const UnitInfo& unit) {
    std::vector<std::string> records;
    for (const std::string& reply : replies) {
        if (reply.find("#1,") == std::string::npos) {
            records.push_back(reply);
            continue;
        }
        std::vector<std::string> inputs;
        const std::string main = SplitReplyParameters(reply, inputs);
        std::vector<std::string> pieces;
        if (!SplitSetupRecord(main, pieces, 200))
            throw SetupFileDataException(3);  // a setup cut short would be no setup of the unit's
        records.insert(records.end(), pieces.begin(), pieces.end());
        records.insert(records.end(), inputs.begin(), inputs.end());
    }
    BuildSetupFile(records, out, &unit);
}

bool ReadSetupFileRecords(std::istream& in, std::vector<std::string>& records, const UnitInfo* unit,
                          std::vector<std::wstring>* warnings) {
    const std::int32_t version = unit ? unit->softwareVersion.int100 : 0;
    const bool check = unit && warnings && version < 335;
    bool warned = false;
    auto offered = [&](const std::string& line) {
        const auto at = line.find(",I");
        if (at == std::string::npos)
            return true;
        std::size_t i = at + 2;
        int value = 0;
        bool digits = false;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 100000) {
            value = value * 10 + (line[i++] - '0');
            digits = true;
        }
        if (!digits)
            return true;
        if (version <= 332)
            return !(value == 26 || value == 118 || (value >= 150 && value <= 153));
        return !(value == 150 || value == 151);
    };
    std::string line;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof())
            break;
        if (c == '\r' || c == '\n') {
            if (!line.empty()) {
                if (check && !warned && !offered(line)) {
                    warnings->push_back(LoadResString(kTextUnofferedInput));
                    warned = true;
                }
                records.push_back(std::move(line));
            }
            line.clear();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    if (in.bad())
        return false;
    const auto mode = std::find_if(records.begin(), records.end(),
                                   [](const std::string& r) { return r.find("#7,IM") != std::string::npos; });
    if (mode != records.end())
        std::rotate(records.begin(), mode, mode + 1);
    return true;
}
