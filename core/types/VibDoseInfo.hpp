#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"

// Vibration-exposure settings of a measurement: the three axis channels, hand-arm or whole-body,
// the daily exposure time, the national standard and the user's action and limit values.
class VibDoseInfo {
public:
    static constexpr unsigned int classVersion = 3;

    enum class AxesOrientation : std::int32_t { SeatSurface = 0, SeatBack = 1, Autodetection = 2 };
    enum class Orientation : std::int32_t { DeviceMarking = 0, XyzToZyx = 1, XyzToZxy = 2 };

    // `vibDoseType` values.
    static constexpr std::int32_t handArm = 1;
    static constexpr std::int32_t wholeBody = 2;

    // `features` bits.
    static constexpr std::uint32_t userValuesBit = 0x1;
    static constexpr std::uint32_t ndnTimesBit = 0x4;
    static constexpr std::uint32_t wbPerAxisBit = 0x8;
    static constexpr std::uint32_t haPerAxisBit = 0x10;
    static constexpr std::uint32_t eavLimitRuleBit = 0x20;
    static constexpr std::uint32_t elvLimitRuleBit = 0x40;
    static constexpr std::uint32_t wbCrfEavBit = 0x80;
    static constexpr std::uint32_t wbCrfElvBit = 0x100;
    static constexpr std::uint32_t xyzCoefsBit = 0x200;

    // Rule codes of `eavLimit` and `elvLimit`.
    static constexpr std::int32_t accelerationRule = 0;
    static constexpr std::int32_t vdvRule = 1;
    static constexpr std::int32_t crestFactorRule = 2;  // VDV when the crest factor exceeds 9
    static constexpr std::int32_t shorterTimeRule = 3;

    VibDoseInfo() = default;
    VibDoseInfo(const VibDoseInfo&) = default;
    VibDoseInfo& operator=(const VibDoseInfo&) = default;
    virtual ~VibDoseInfo() = default;

    // The settings that decide whether two dose sequences can be combined: the per-axis action and
    // limit values and the crest-factor triples are left out. Doubles compare exactly.
    bool operator==(const VibDoseInfo& other) const;

    bool isHandArm() const { return vibDoseType == handArm; }
    bool isWholeBody() const { return vibDoseType == wholeBody; }
    bool hasXyzCoefs() const { return (features & xyzCoefsBit) != 0; }
    // 0, 1, 2 for the X, Y, Z channel (1-based channel numbers); -1 for any other channel.
    int getAxisIndex(std::int32_t channel) const;

    // Channels 1, 2, 3 (or 4, 5, 6 for the second axis triple) as X, Y, Z.
    void setAxisChannels(bool second);
    // Weights of the X, Y and Z axes.
    std::array<double, 3> getAxisFactors() const;
    // The user's overall values; false (nothing written) unless the user values are switched on.
    bool getUserLimits(double& haEAV, double& haELV, double& wbEAV, double& wbELV, bool& wbEAVs2,
                       bool& wbELVs2) const;
    // The overall action and limit values that apply; false when the standard has no defaults and
    // the user values are off.
    bool getLimits(double& haEAV, double& haELV, double& wbEAV, double& wbELV, bool& wbEAVs2,
                   bool& wbELVs2) const;
    // The pair of values of the exposure type.
    bool getTypeLimits(double& eav, bool& eavS2, double& elv, bool& elvS2) const;
    // The action and limit values of one axis (0-2; others are clamped) as an acceleration and a VDV
    // value, with the rule that decides between them.
    void getAxisLimits(int axis, double& eavA, double& eavV, double& elvA, double& elvV, int& eavRule,
                       int& elvRule) const;

    static std::wstring getStandardName(std::int32_t standard);
    static std::wstring getTypeName(std::int32_t type);

    std::int32_t xAxisChannel = 1;
    std::int32_t yAxisChannel = 2;
    std::int32_t zAxisChannel = 3;
    std::int32_t vibDoseType = handArm;
    DateTimeSpan exposureTime{28800000};  // 8 hours
    std::int32_t vibDoseStandard = 0;
    std::int32_t eavLimit = accelerationRule;  // version 2
    std::int32_t elvLimit = accelerationRule;  // version 2
    std::uint32_t features = 0;
    double haEAV = 0.0;
    double haELV = 0.0;
    double wbEAV = 0.0;
    bool wbEAVs2 = false;  // true: an acceleration in m/s²; false: a VDV in m/s^1.75
    double wbELV = 0.0;
    bool wbELVs2 = false;
    double ndn8 = 0.0;
    double wbEAV_X = 0.0;
    bool wbEAV_Xs2 = false;
    double wbELV_X = 0.0;
    bool wbELV_Xs2 = false;
    double wbEAV_Y = 0.0;
    bool wbEAV_Ys2 = false;
    double wbELV_Y = 0.0;
    bool wbELV_Ys2 = false;
    double wbEAV_Z = 0.0;
    bool wbEAV_Zs2 = false;
    double wbELV_Z = 0.0;
    bool wbELV_Zs2 = false;
    double haEAV_X = 0.0;  // version 1 (the hand-arm values per axis)
    bool haEAV_Xs2 = false;
    double haELV_X = 0.0;
    bool haELV_Xs2 = false;
    double haEAV_Y = 0.0;
    bool haEAV_Ys2 = false;
    double haELV_Y = 0.0;
    bool haELV_Ys2 = false;
    double haEAV_Z = 0.0;
    bool haEAV_Zs2 = false;
    double haELV_Z = 0.0;
    bool haELV_Zs2 = false;
    std::array<double, 3> wbCrfEAVaw{};              // version 2, X, Y, Z
    std::array<double, 3> wbCrfEAVvdv{};             // version 2
    std::array<double, 3> wbCrfELVaw{};              // version 2
    std::array<double, 3> wbCrfELVvdv{};             // version 2
    std::array<double, 3> xyzCoefs{};                // version 3
    std::optional<AxesOrientation> axesOrientation;  // version 3
    std::optional<Orientation> orientation;          // version 3
};
