#include "parsers/models/UnitFileParserM26_ver333.hpp"

#include <charconv>

#include "core/base/ParserException.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

// The instrument writes the codes of these weightings in pairs exchanged.
std::int32_t exchangedFilterCode(std::int32_t code) {
    switch (code) {
        case 150:
            return 152;
        case 151:
            return 153;
        case 152:
            return 150;
        case 153:
            return 151;
        default:
            return code;
    }
}

[[noreturn]] void invalid() {
    throw InvalidFileFormatException(0, -1, -1, -1);
}

}  // namespace

void UnitFileParserM26_ver333::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    if (id != 77)
        return UnitFileParserM26_ver332::dispatchRecord(in, id, words);
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    readSetupTextRecord(in, words);
    finishRecord(in, start, words, false);
}

void UnitFileParserM26_ver333::readProfileSetup(std::istream& in, std::uint16_t words, int profileNo) {
    std::vector<std::size_t> before;
    for (const ChannelInfo& c : measureInfo->channelsInfo)
        before.push_back(c.profilesInfo.size());
    UnitFileParserM26_ver332::readProfileSetup(in, words, profileNo);
    ProfileInfo* created = nullptr;
    std::size_t index = 0;
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        if (index < before.size() && c.profilesInfo.size() > before[index])
            created = &c.profilesInfo.back();
        ++index;
    }
    if (created == nullptr)
        return;
    created->filter.filter = exchangedFilterCode(created->filter.filter);
    // The second profiles' filters are exchanged again at every profile made, as the instrument's
    // software does.
    for (auto& [channel, filter] : secondProfileFilters)
        filter.filter = exchangedFilterCode(filter.filter);
}

void UnitFileParserM26_ver333::readSetupTextRecord(std::istream& in, std::uint16_t words) {
    if (words < 8)
        invalid();
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    SetupText text(p);
    text.skipLead();
    text.expect("AA1,");
    SetupVerInfo& info = settings->textSetupInfo;
    info.setupVersion = Int100::fromRaw(100 * decimal(text.field()));
    text.skipLine();
    text.expect("AA2,");
    info.setupSubVersion = decimal(text.field());
}

std::uint8_t UnitFileParserM26_ver333::SetupText::next() {
    if (pos_ >= bytes_.size())
        invalid();
    return bytes_[pos_++];
}

void UnitFileParserM26_ver333::SetupText::skipLead() {
    if (next() == 0x0D)
        next();
}

void UnitFileParserM26_ver333::SetupText::expect(std::string_view text) {
    for (char c : text)
        if (next() != static_cast<std::uint8_t>(c))
            invalid();
}

std::string UnitFileParserM26_ver333::SetupText::field() {
    std::string out;
    for (std::uint8_t c = next(); c != ','; c = next())
        out.push_back(static_cast<char>(c));
    return out;
}

void UnitFileParserM26_ver333::SetupText::skipLine() {
    while (next() != 0x0A) {
    }
}

std::int32_t UnitFileParserM26_ver333::decimal(std::string_view text) {
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
