#pragma once

// Settings comparators: whether two files' instrument settings are equal enough for their sequences to
// be merged into one calculated sequence.

#include <cstdint>

class SettingsInfo;

class SettingsCompare {
public:
    virtual ~SettingsCompare() = default;
};

// The two words the user's merge settings give the comparison. `parts` selects what must be equal.
struct SettingsCompareParams {
    static constexpr std::uint32_t instrument = 0x1;  // the unit record (model, serial, versions)
    static constexpr std::uint32_t device = 0x2;      // the device record
    static constexpr std::uint32_t function = 0x4;    // the measurement function
    static constexpr std::uint32_t channels = 0x8;    // every channel's setup

    std::uint32_t parts = instrument | device | function;
    std::uint32_t reserved = 0;
};

class SettingsCompareUserParams : public SettingsCompare {
public:
    explicit SettingsCompareUserParams(const SettingsCompareParams& params) : params(params) {}
    virtual bool equal(const SettingsInfo& a, const SettingsInfo& b) const;

    const SettingsCompareParams& getParams() const { return params; }

private:
    SettingsCompareParams params;
};

// Equal settings also log with the same step: records of different steps are never merged as equal.
class SettingsCompareUserParamsWithLoggerStep : public SettingsCompareUserParams {
public:
    using SettingsCompareUserParams::SettingsCompareUserParams;
    bool equal(const SettingsInfo& a, const SettingsInfo& b) const override;
};
