#include "core/units/UnitTexts.hpp"

// Function-local statics: built on first use, so a converter made during another unit's static
// initialisation still finds its text.
#define VM_UNIT_TEXT(name, text)                \
    const std::wstring& UnitTexts::name() {     \
        static const std::wstring value = text; \
        return value;                           \
    }

VM_UNIT_TEXT(dB, L"dB")
VM_UNIT_TEXT(pa, L"Pa")
VM_UNIT_TEXT(paSqr, L"Pa^2")
VM_UNIT_TEXT(intensity, L"#frac{W}{m^{2}}")
VM_UNIT_TEXT(accMetric, L"#frac{m}{s^{2}}")
VM_UNIT_TEXT(velMetric, L"#frac{m}{s}")
VM_UNIT_TEXT(dilMetric, L"m")
VM_UNIT_TEXT(vdv, L"#frac{m}{s^{1.75}}")
VM_UNIT_TEXT(msdv, L"#frac{m}{s^{1.5}}")
VM_UNIT_TEXT(accNonMetric, L"g")
VM_UNIT_TEXT(velNonMetric, L"ips")
VM_UNIT_TEXT(dilNonMetric, L"mil")
VM_UNIT_TEXT(accMetricSqr, L"(#frac{m}{s^{2}})^{2}")
VM_UNIT_TEXT(velMetricSqr, L"(#frac{m}{s})^{2}")
VM_UNIT_TEXT(dilMetricSqr, L"m^{2}")
VM_UNIT_TEXT(vdvSqr, L"(#frac{m}{s^{1.75}})^{2}")
VM_UNIT_TEXT(accNonMetricSqr, L"g^{2}")
VM_UNIT_TEXT(velNonMetricSqr, L"ips^{2}")
VM_UNIT_TEXT(dilNonMetricSqr, L"mil^{2}")
VM_UNIT_TEXT(rpm, L"rpm")
VM_UNIT_TEXT(rps, L"rps")
VM_UNIT_TEXT(rad, L"rad")
VM_UNIT_TEXT(deg, L"deg")
VM_UNIT_TEXT(sone, L"sone")
VM_UNIT_TEXT(phon, L"phon")
VM_UNIT_TEXT(kmh, L"km/h")
VM_UNIT_TEXT(ms, L"m/s")
VM_UNIT_TEXT(mph, L"mph")
VM_UNIT_TEXT(none, L"")
VM_UNIT_TEXT(percent, L"%")
VM_UNIT_TEXT(perMille, L"\u2030")
VM_UNIT_TEXT(seconds, L"s")
VM_UNIT_TEXT(pa2h, L"Pa^{2}h")
VM_UNIT_TEXT(newton, L"N")
VM_UNIT_TEXT(hertz, L"Hz")
VM_UNIT_TEXT(distance, L"m")
VM_UNIT_TEXT(pnl, L"PNdB")
VM_UNIT_TEXT(pnlt, L"TPNdB")
VM_UNIT_TEXT(epnl, L"EPNdB")
VM_UNIT_TEXT(sensitivityAcc, L"V/#frac{m}{s^{2}}")
VM_UNIT_TEXT(sensitivityPressure, L"V/Pa")
#undef VM_UNIT_TEXT

std::wstring UnitTexts::meteo(int quantityCode) {
    switch (quantityCode) {
        case 0x1:
            return L"#degC";
        case 0x2:
            return L"hPa";
        case 0x4:
        case 0x80:
            return L"%";
        case 0x8:
        case 0x20:
        case 0x100:
        case 0x200:
            return L"#frac{m}{s}";
        case 0x10:
            return L"#deg";
        case 0x1000:
            return L"#frac{mm}{h}";
        case 0x2000:
            return L"mm";
        case 0x4000:
        case 0x20000:
            return L"s";
        case 0x8000:
            return L"#frac{1}{cm^{2}h}";
        case 0x10000:
            return L"#frac{1}{cm^{2}}";
        default:
            return std::wstring();
    }
}
