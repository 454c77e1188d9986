#include "parsers/models/UnitFileParserM20K_ver101.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"

void UnitFileParserM20K_ver101::resetFileResults() {
    // The M20's start, not the M23's.
    UnitFileParserM20_ver113::resetFileResults();
    file->headerInfo.title.clear();
    settings->features |= 0x4;
}

void UnitFileParserM20K_ver101::readUnitRecordTail(PayloadReader&) {
    settings->unitInfo.featMask |= 0x1 | 0x2;
}

std::optional<std::int32_t> UnitFileParserM20K_ver101::filterCodeOf(std::uint16_t word) const {
    if (word == 1)
        return 1;
    return std::nullopt;
}

std::int32_t UnitFileParserM20K_ver101::doseStandardOfWord(std::uint16_t word) const {
    static constexpr std::int32_t standards[] = {4, 102, 5, 0, 1, 3};
    return word < std::size(standards) ? standards[word] : -1;
}

void UnitFileParserM20K_ver101::readSetupTail(PayloadReader& r) {
    MeasureInfo& m = *measureInfo;
    VibDoseInfo& d = m.vibDoseInfo;
    deviceInfo->refLev.acc = Db100::fromRaw(r.i16());
    r.skip(4);
    d.vibDoseStandard = doseStandardOfWord(r.u16());
    m.summaryResLoggerMask = r.u16();
    m.featuresMask |= 0x40;
    r.skip(2);
    // Two limits, each a mode word and two triples (A, B) of the three axes in hundredths.
    const auto limits = [&](std::int32_t& mode, std::uint32_t modeBit, std::array<double*, 3> values,
                            std::array<bool*, 3> s2, std::array<double, 3>& crfAw,
                            std::array<double, 3>& crfVdv, std::uint32_t crfBit) {
        const std::uint16_t word = r.u16();
        mode = word <= static_cast<std::uint16_t>(highestLimitMode()) ? word : -1;
        d.features |= modeBit;
        std::array<double, 3> a{};
        std::array<double, 3> b{};
        for (double& x : a)
            x = r.i16() / 100.0;
        for (double& x : b)
            x = r.i16() / 100.0;
        if (mode == 0 || mode == 1) {
            for (int i = 0; i < 3; ++i) {
                *values[i] = mode == 0 ? a[i] : b[i];
                *s2[i] = mode == 0;
            }
        } else if (mode == 2 || mode == 3) {
            crfAw = a;
            crfVdv = b;
            d.features |= crfBit;
        }
    };
    limits(d.eavLimit, 0x20, {&d.wbEAV_X, &d.wbEAV_Y, &d.wbEAV_Z}, {&d.wbEAV_Xs2, &d.wbEAV_Ys2, &d.wbEAV_Zs2},
           d.wbCrfEAVaw, d.wbCrfEAVvdv, 0x80);
    limits(d.elvLimit, 0x40, {&d.wbELV_X, &d.wbELV_Y, &d.wbELV_Z}, {&d.wbELV_Xs2, &d.wbELV_Ys2, &d.wbELV_Zs2},
           d.wbCrfELVaw, d.wbCrfELVvdv, 0x100);
    d.features |= 0x1 | 0x8;
    r.skip(2);
    axisFilters.clear();
    for (int i = 0; i < 3; ++i)
        axisFilters.emplace_back(0, true, r.i16());
    readPauses(r);
    r.skip(2);
    readSetupExtension(r);
}

void UnitFileParserM20K_ver101::readCalibrationsRecord(std::istream& in, std::uint16_t words) {
    // The M23 body with three axes; the M23 107 force step does not apply.
    UnitFileParserM23_ver106::readCalibrationsRecord(in, words);
    deviceInfo->featuresMask |= 0x80;
}
