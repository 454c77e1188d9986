#pragma once
// The constant unit texts that units converters hand to the value formats, in label markup
// ("#frac{m}{s^{2}}", "Pa^{2}h", "#mu"). Each text is one object built on first use and only read
// afterwards; a converter refers to it by address.

#include <string>

struct UnitTexts {
    static const std::wstring& dB();
    static const std::wstring& pa();
    static const std::wstring& paSqr();
    static const std::wstring& intensity();
    static const std::wstring& accMetric();
    static const std::wstring& velMetric();
    static const std::wstring& dilMetric();
    static const std::wstring& vdv();
    static const std::wstring& msdv();
    static const std::wstring& accNonMetric();
    static const std::wstring& velNonMetric();
    static const std::wstring& dilNonMetric();
    static const std::wstring& accMetricSqr();
    static const std::wstring& velMetricSqr();
    static const std::wstring& dilMetricSqr();
    static const std::wstring& vdvSqr();
    static const std::wstring& accNonMetricSqr();
    static const std::wstring& velNonMetricSqr();
    static const std::wstring& dilNonMetricSqr();
    static const std::wstring& rpm();
    static const std::wstring& rps();
    static const std::wstring& rad();
    static const std::wstring& deg();
    static const std::wstring& sone();
    static const std::wstring& phon();
    static const std::wstring& kmh();
    static const std::wstring& ms();
    static const std::wstring& mph();
    static const std::wstring& none();
    static const std::wstring& percent();
    static const std::wstring& perMille();
    static const std::wstring& seconds();
    static const std::wstring& pa2h();
    static const std::wstring& newton();
    static const std::wstring& hertz();
    // "m" as a distance: a text of its own, distinct from the displacement unit.
    static const std::wstring& distance();
    static const std::wstring& pnl();
    static const std::wstring& pnlt();
    static const std::wstring& epnl();
    static const std::wstring& sensitivityAcc();
    static const std::wstring& sensitivityPressure();

    // The unit of a weather quantity, by its quantity code (one bit); empty for any other code.
    static std::wstring meteo(int quantityCode);
};
