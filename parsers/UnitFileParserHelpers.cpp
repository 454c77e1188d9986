#include "parsers/UnitFileParserHelpers.hpp"

#include "core/types/MarkerInfo.hpp"

int simpleTypeForChannelMode(bool modeIs1) {
    return modeIs1 ? 6 : 4;
}

std::int32_t readSample16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::int32_t readSample24(const std::uint8_t* p) {
    const std::int32_t high = static_cast<std::int16_t>(p[1] | (p[2] << 8));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 8) | p[0];
}

std::int32_t readSample32(const std::uint8_t* p) {
    const std::int32_t high = static_cast<std::int16_t>(p[2] | (p[3] << 8));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16) | p[0] | (p[1] << 8);
}

bool isRainMarker(const MarkerInfo& marker) {
    return marker.markerType == 18;
}

bool isOctaveKindOf(const ComplexResultType& kind, ComplexResultType::SimpleType simpleType) {
    switch (kind.getComplexType()) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 28:
        case 29:
        case 33:
        case 34:
            return kind.getSimpleType() == simpleType;
        default:
            return false;
    }
}
