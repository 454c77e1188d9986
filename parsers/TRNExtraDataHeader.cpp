#include "parsers/TRNExtraDataHeader.hpp"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/TRNExtraDataInfo.hpp"
#include "parsers/TRNExtraDataSerializer.hpp"

namespace {

// Model codes of the block by model name. The maker's values are not known here: these are
// placeholders, kept clear of the multi-file codes (53-57, 59, 60) and the refused code 85. Sister
// models share a code.
struct ModelCodeRow {
    std::wstring_view model;
    int code;
};
constexpr ModelCodeRow modelCodeTable[] = {
    {L"G38", 38}, {L"G45", 45}, {L"H50", 50}, {L"H51", 50},
    {L"H53", 58}, {L"H54", 58}, {L"H57", 61}, {L"H59", 61},
};

constexpr int multiFileModelCodes[] = {53, 54, 55, 56, 57, 59, 60};

using HeaderBytes = std::array<std::uint8_t, TRNExtraDataHeader::headerBytes>;

std::uint16_t le16(const HeaderBytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void put16(HeaderBytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

bool readExactly(std::istream& in, std::uint8_t* to, std::size_t n) {
    if (n == 0)
        return true;
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

}  // namespace

int TRNExtraDataHeader::modelCodeOf(std::int32_t instrumentCode) {
    for (const ModelCodeRow& row : modelCodeTable) {
        const auto code = instrument_models::code(row.model);
        if (code && *code == instrumentCode)
            return row.code;
    }
    return 0;
}

void TRNExtraDataHeader::InitTrnExtraData(const UnitInfo& unit, int fileKind) {
    extraData = nullptr;
    const std::int32_t instrument = GetUnitModelNumber(unit.unitType, unit.unitSubType);
    const auto m26 = instrument_models::code(L"M26");
    if (fileKind == setupFileKind && m26 && instrument == *m26)
        modelCode = instrument;
    else
        modelCode = modelCodeOf(instrument);
    reserved1 = 0;
    reserved2 = 0;
    reservedWord = 0;
    multiFileFlag = 0;
    status = statusDone;
}

bool TRNExtraDataHeader::carriesExtraData(const HeaderBytes& header) const {
    return extraData != nullptr && header[10] == 0 && le16(header, 18) == 0;
}

bool TRNExtraDataHeader::isMultiFile() const {
    if (modelCode != 0)
        return std::find(std::begin(multiFileModelCodes), std::end(multiFileModelCodes), modelCode) !=
               std::end(multiFileModelCodes);
    return multiFileFlag == 1;
}

std::uint16_t TRNExtraDataHeader::SaveTrnExtraData(std::ostream& out) {
    status = statusDone;
    HeaderBytes header{};
    std::copy(magic.begin(), magic.end(), header.begin());
    header[10] = static_cast<std::uint8_t>(modelCode);
    header[11] = reserved1;
    header[12] = reserved2;
    header[14] = static_cast<std::uint8_t>(reservedWord & 0xFF);
    header[15] = static_cast<std::uint8_t>((reservedWord >> 8) & 0xFF);
    header[16] = static_cast<std::uint8_t>((reservedWord >> 16) & 0xFF);
    header[17] = static_cast<std::uint8_t>(reservedWord >> 24);
    put16(header, 18, static_cast<std::uint16_t>(multiFileFlag));

    const TRNExtraDataSerializer serializer;
    const bool withPayload = carriesExtraData(header);
    std::string payload;
    if (withPayload) {
        std::ostringstream buffer;
        if (serializer.write(buffer, *extraData))
            payload = buffer.str();
        else
            status = statusReadWriteFailure;
    }
    // The size field cannot state a larger block: writing one would corrupt the file behind it.
    if (payload.size() > TRNExtraDataSerializer::maxPayloadBytes) {
        status = statusReadWriteFailure;
        return 0;
    }
    const auto blockSize = static_cast<std::uint16_t>(headerBytes + payload.size());
    put16(header, 8, blockSize);

    out.write(reinterpret_cast<const char*>(header.data()), headerBytes);
    // The payload goes out as measured, so the stated size and the bytes written always agree.
    if (!payload.empty())
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
    if (!out)
        status = statusReadWriteFailure;
    return blockSize;
}

void TRNExtraDataHeader::LoadTrnExtraData(std::istream& in) {
    HeaderBytes header{};
    if (!readExactly(in, header.data(), 8)) {
        status = statusReadWriteFailure;
        return;
    }
    if (!std::equal(magic.begin(), magic.end(), header.begin())) {
        status = statusBadHeader;
        return;
    }
    if (!readExactly(in, header.data() + 8, 2)) {
        status = statusReadWriteFailure;
        return;
    }
    const std::uint16_t blockSize = le16(header, 8);
    if (blockSize < headerBytes) {
        status = statusBadHeader;
        return;
    }
    if (!readExactly(in, header.data() + 10, headerBytes - 10)) {
        status = statusReadWriteFailure;
        return;
    }
    // At most 65503 bytes: the size field is 16-bit.
    std::vector<std::uint8_t> payload(blockSize - headerBytes);
    if (!readExactly(in, payload.data(), payload.size())) {
        status = statusReadWriteFailure;
        return;
    }
    if (carriesExtraData(header)) {
        MemoryStream records(payload);
        if (!TRNExtraDataSerializer().read(records, payload.size(), *extraData)) {
            status = statusReadWriteFailure;
            return;
        }
    }
    status = statusDone;
    modelCode = header[10];
    reserved1 = header[11];
    reserved2 = header[12];
    reservedWord = static_cast<std::uint32_t>(header[14]) | (static_cast<std::uint32_t>(header[15]) << 8) |
                   (static_cast<std::uint32_t>(header[16]) << 16) |
                   (static_cast<std::uint32_t>(header[17]) << 24);
    multiFileFlag = le16(header, 18);
}
