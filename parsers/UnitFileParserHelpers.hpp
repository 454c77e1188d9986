#pragma once
// Small shared functions of the parser versions, the wave converters and the marker code.

#include <cstdint>

#include "core/types/ComplexResultType.hpp"

class MarkerInfo;

// The simple type of a channel's results: 6 for a channel in mode 1, else 4.
int simpleTypeForChannelMode(bool modeIs1);

// One little-endian linear PCM sample, sign-extended; `p` points at its first byte.
std::int32_t readSample16(const std::uint8_t* p);
std::int32_t readSample24(const std::uint8_t* p);
std::int32_t readSample32(const std::uint8_t* p);

// A rain marker (marker type 18).
bool isRainMarker(const MarkerInfo& marker);

// An octave-band kind (complex type 4, 5, 6, 7, 8, 28, 29, 33 or 34) of the given simple type.
bool isOctaveKindOf(const ComplexResultType& kind, ComplexResultType::SimpleType simpleType);
