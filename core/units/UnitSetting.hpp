#pragma once
// Where a units converter reads a setting it watches: a value fixed for the converter's life, an int
// owned by the caller (a view state, read on the thread that refreshes the converter), or one of the
// application's unit settings, read from a snapshot of the application settings taken at each refresh
// (never from a record another thread may be writing).

struct AppSettings;

class UnitSetting {
public:
    // A caller-owned setting; it must outlive the converter. A null pointer reads as 0.
    UnitSetting(const int* setting);  // NOLINT: implicit, as the converters' callers pass &setting
    static UnitSetting constant(int value);
    // The application's unit type for acoustic or for vibration quantities.
    static UnitSetting acousticUnitType();
    static UnitSetting vibrationUnitType();
    static UnitSetting applicationUnitType(bool vibration);

    bool readsApplication() const {
        return source_ == Source::appAcoustic || source_ == Source::appVibration;
    }
    // The value now; `app` is the snapshot of the application settings (needed only when
    // readsApplication()).
    int read(const AppSettings* app) const;

private:
    enum class Source { value, pointer, appAcoustic, appVibration };
    UnitSetting(Source source, int value) : source_(source), value_(value) {}

    Source source_ = Source::value;
    int value_ = 0;
    const int* pointer_ = nullptr;
};
