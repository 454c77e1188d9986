#include "core/types/ResultKindTables.hpp"

#include <array>

TwoWayTable::TwoWayTable(std::initializer_list<std::pair<std::int32_t, std::int32_t>> pairs) {
    for (const auto& [key, value] : pairs)
        add(key, value);
}

bool TwoWayTable::add(std::int32_t key, std::int32_t value) {
    if (byKey_.count(key) != 0 || byValue_.count(value) != 0)
        return false;
    byKey_.emplace(key, value);
    byValue_.emplace(value, key);
    return true;
}

bool TwoWayTable::valueOf(std::int32_t key, std::int32_t& value) const {
    const auto it = byKey_.find(key);
    if (it == byKey_.end())
        return false;
    value = it->second;
    return true;
}

bool TwoWayTable::keyOf(std::int32_t value, std::int32_t& key) const {
    const auto it = byValue_.find(value);
    if (it == byValue_.end())
        return false;
    key = it->second;
    return true;
}

const TwoWayTable& loggerDoseTotalKinds() {
    static const TwoWayTable table{{1, 24}, {2, 25},   {4, 16431}, {8, 19},    {16, 6},    {32, 71},
                                   {64, 7}, {128, 22}, {256, 23},  {512, 281}, {1024, 26}, {2048, 27}};
    return table;
}

const TwoWayTable& loggerHistogramTotalKinds() {
    static const TwoWayTable table{{1, 6}};
    return table;
}

const TwoWayTable& loggerOctaveTotalKinds() {
    static const TwoWayTable table{{1, 6}};
    return table;
}

const TwoWayTable& loggerPeakTotalKinds() {
    static const TwoWayTable table{{1, 1}, {2, 145}};
    return table;
}

const TwoWayTable& loggerVibDoseKinds() {
    static const TwoWayTable table{{1, 30},  {2, 31},  {4, 32},  {8, 33},
                                   {16, 38}, {32, 39}, {64, 40}, {128, 41}};
    return table;
}

ComplexResultType resultTypeOfKind(const TwoWayTable& table, std::int32_t kind) {
    std::int32_t simpleType = 0;
    if (!table.valueOf(kind, simpleType))
        return ComplexResultType();
    return ComplexResultType(simpleType, 0, ComplexResultType::extraOrdinary);
}

bool kindOfResultType(const TwoWayTable& table, std::int32_t simpleType, std::int32_t& kind) {
    return table.keyOf(simpleType, kind);
}

namespace {

struct ViewCommand {
    std::int32_t viewKind;
    std::int32_t command;
    std::wstring_view menuText;
};

constexpr std::array<ViewCommand, 45> viewCommands{{
    {0, 10141, L"Header info"},
    {1, 10156, L"Main results"},
    {2, 10149, L"Ln Spectra"},
    {3, 10144, L"Statistics"},
    {4, 10160, L"1/1 Octave"},
    {5, 10162, L"1/3 Octave"},
    {29, 10284, L"1/6 Octave"},
    {30, 10304, L"1/12 Octave"},
    {6, 10166, L"1/1 Octave statistics"},
    {7, 10167, L"1/3 Octave statistics"},
    {31, 10285, L"1/6 Octave statistics"},
    {32, 10305, L"1/12 Octave statistics"},
    {8, 10168, L"FFT"},
    {9, 10175, L"Tonality"},
    {10, 10174, L"Loudness"},
    {11, 10177, L"Meteo"},
    {12, 10176, L"RT60"},
    {13, 10142, L"Logger results"},
    {14, 10146, L"Logger 1/1 Octave"},
    {15, 10143, L"Logger 1/3 Octave"},
    {33, 10286, L"Logger 1/6 Octave"},
    {34, 10306, L"Logger 1/12 Octave"},
    {16, 10169, L"Logger FFT"},
    {18, 10218, L"Total results"},
    {19, 10214, L"Logger 1/1 Octave TSect"},
    {20, 10215, L"Logger 1/3 Octave TSect"},
    {35, 10287, L"Logger 1/6 Octave TSect"},
    {36, 10307, L"Logger 1/12 Octave TSect"},
    {21, 10216, L"Logger FFT TSect"},
    {22, 10170, L"Wave"},
    {28, 10268, L"Measurement tracking"},
    {25, 10241, L"Logger statistics"},
    {26, 10245, L"Logger 1/1 Octave stats"},
    {27, 10246, L"Logger 1/3 Octave stats"},
    {37, 10288, L"Logger 1/6 Octave stats"},
    {38, 10308, L"Logger 1/12 Octave stats"},
    {23, 10173, L"TRP Header Info"},
    {39, 10330, L"Session header"},
    {40, 10332, L"Instrument configuration"},
    {41, 10334, L"Summary results"},
    {48, 10350, L"Mixed settings results"},
    {24, 10553, L"Speech transmission index"},
    {59, 10958, L"Speech transmission index"},
    {50, 10857, L""},
    {51, 10145, L"Map"},
}};

}  // namespace

const TwoWayTable& viewKindCommands() {
    static const TwoWayTable table = [] {
        TwoWayTable t;
        for (const ViewCommand& v : viewCommands)
            t.add(v.viewKind, v.command);
        return t;
    }();
    return table;
}

std::wstring_view viewCommandMenuText(std::int32_t command) {
    for (const ViewCommand& v : viewCommands)
        if (v.command == command)
            return v.menuText;
    return {};
}
