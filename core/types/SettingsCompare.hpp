#pragma once
// Whether two measurement files were measured with the same instrument settings, strictly or with
// the differences the user allows, before their data are put together (multi-file runs, merged
// results, project imports, matching a file on the instrument).

class SettingsInfo;
struct FileInfo;

// The differences a comparison accepts. The multi-file options keep the user's choice of them.
struct SettingsCompareParams {
    // What multi-file runs ignore unless the user chose otherwise: every difference but the
    // meteorological setup's.
    static SettingsCompareParams multifileDefaults() {
        SettingsCompareParams p;
        p.ignoreIntTime = p.ignoreCalibration = p.ignoreStartDelay = p.ignoreGps = true;
        return p;
    }

    bool operator==(const SettingsCompareParams&) const = default;

    bool ignoreIntTime = false;
    bool ignoreCalibration = false;
    bool ignoreStartDelay = false;
    bool ignoreMeteo = false;
    bool ignoreGps = false;
};

// The comparison: features, unit, device setup, measure setup with every channel, file types (a
// logger against a result or report file differ; a missing type matches any) and source recordings
// (a name against none matches).
bool settingsEqual(const SettingsInfo& a, const SettingsInfo& b, const SettingsCompareParams& params = {});

// The same measurement: start times, measurement times and logger steps equal, settings strictly equal.
bool sameMeasurement(const SettingsInfo& a, const SettingsInfo& b);

// A file on the instrument and one downloaded before: the measurement times (or else the files' own
// times) and logger steps equal, settings equal but for the meteorological setup.
bool sameInstrumentFile(const SettingsInfo& a, const FileInfo& fileA, const SettingsInfo& b,
                        const FileInfo& fileB);

class SettingsCompare {
public:
    virtual ~SettingsCompare() = default;
    virtual bool compare(const SettingsInfo& a, const SettingsInfo& b) const = 0;
};

class SettingsCompareUserParams : public SettingsCompare {
public:
    explicit SettingsCompareUserParams(const SettingsCompareParams& params) : params(params) {}
    bool compare(const SettingsInfo& a, const SettingsInfo& b) const override;

    const SettingsCompareParams& getParams() const { return params; }

private:
    SettingsCompareParams params;
};

// Equal settings that also log with the same step: records of different steps are never merged.
class SettingsCompareUserParamsWithLoggerStep : public SettingsCompareUserParams {
public:
    using SettingsCompareUserParams::SettingsCompareUserParams;
    bool compare(const SettingsInfo& a, const SettingsInfo& b) const override;
};
