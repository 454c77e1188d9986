#include "core/units/UnitsConverter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "core/base/AppSettings.hpp"
#include "core/units/UnitsConverterLoudness.hpp"
#include "core/units/UnitsConverterMSDV.hpp"
#include "core/units/UnitsConverterSoundIntensity.hpp"
#include "core/units/UnitsConverterSpeed.hpp"
#include "core/units/UnitsConverterSqr.hpp"
#include "core/units/UnitsConverterTransparent.hpp"
#include "core/units/UnitsConverterVector.hpp"
#include "core/units/UnitsConverterWave.hpp"

namespace {

const double g = std::pow(10.0, 0.99169);  // the instruments' g in m/s²

void expectRelNear(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

TEST(UnitsConverter, DefaultShowsDecibelsUnchanged) {
    UnitsConverter c;
    EXPECT_EQ(c.getUnitText(), L"dB");
    EXPECT_EQ(c.convert(87.3), 87.3);
    EXPECT_EQ(c.getUnitTypeSetting(), 0);
    EXPECT_FALSE(c.isVibration());
}

TEST(UnitsConverter, AcousticDispatch) {
    struct Case {
        int unitType;
        const wchar_t* text;
        int currentUnitType;
        double in;
        double out;
    };
    const Case cases[] = {
        {0, L"dB", 0, 94, 94},      {1, L"Pa", 1, 93.98, 1.0},
        {2, L"Pa", 1, 93.98, 1.0},  // no non-metric pressure
        {3, L"rpm", 3, 3000, 3000}, {4, L"rps", 4, 3000, 50},
        {5, L"rad", 5, 1.5, 1.5},   {6, L"deg", 6, 3.141592653589793, 180},
        {7, L"Pa", 1, 93.98, 1.0},  {99, L"Pa", 1, 93.98, 1.0},  // unknown values fall into the linear branch
    };
    for (const Case& k : cases) {
        int setting = k.unitType;
        UnitsConverter c(&setting, ReferenceLevels());
        EXPECT_EQ(c.getUnitText(), k.text) << k.unitType;
        EXPECT_EQ(c.getCurrentUnitType(), k.currentUnitType) << k.unitType;
        EXPECT_NEAR(c.convert(k.in), k.out, 1e-5 * std::fabs(k.out)) << k.unitType;
    }
}

TEST(UnitsConverter, VibrationDispatchByQuantity) {
    struct Case {
        int unitType;
        int quantity;
        const wchar_t* text;
        double in;
        double out;
    };
    const Case cases[] = {
        {0, 0, L"dB", 120, 120},
        {1, 0, L"#frac{m}{s^{2}}", 120, 1.0},
        {1, 1, L"#frac{m}{s}", 180, 1.0},
        {1, 2, L"m", 240, 1.0},
        {1, 3, L"#frac{m}{s^{1.75}}", 120, 1.0},
        {2, 0, L"g", 120, 1 / g},
        {2, 1, L"ips", 180, 1 / 0.0254},
        {2, 2, L"mil", 240, 1 / 25.4e-6},
        {2, 3, L"#frac{m}{s^{1.75}}", 120, 1.0},  // a dose stays metric
        {7, 0, L"g", 120, 1 / g},                 // any other value: non-metric
    };
    for (const Case& k : cases) {
        int unitType = k.unitType;
        int quantity = k.quantity;
        UnitsConverter c(&unitType, &quantity);
        const std::string what = std::to_string(k.unitType) + "/" + std::to_string(k.quantity);
        EXPECT_TRUE(c.isVibration());
        EXPECT_EQ(c.getUnitText(), k.text) << what;
        expectRelNear(c.convert(k.in), k.out, what);
        EXPECT_EQ(c.getCurrentQuantity(), k.unitType == 0 ? 0 : k.quantity) << what;
    }
}

TEST(UnitsConverter, ReferenceLevelsOffsetTheLevels) {
    ReferenceLevels refs;
    refs.sound = Db100::fromRaw(-8798);
    refs.acc = Db100(20.0);
    refs.vel = Db100(-20.0);
    refs.dil = Db100(40.0);
    int linear = 1;
    expectRelNear(UnitsConverter(&linear, refs).convert(87.98), 1.0, "sound");
    expectRelNear(UnitsConverter(&linear, refs, 0).convert(100), 1.0, "acc");
    expectRelNear(UnitsConverter(&linear, refs, 1).convert(200), 1.0, "vel");
    expectRelNear(UnitsConverter(&linear, refs, 2).convert(200), 1.0, "dil");
}

TEST(UnitsConverter, FollowsTheWatchedSettingsLazily) {
    int unitType = 0;
    int quantity = 0;
    UnitsConverter c(&unitType, &quantity);
    EXPECT_EQ(c.convert(120), 120);
    const UnitConv* before = c.getConversion();
    EXPECT_EQ(c.convert(100), 100);
    EXPECT_EQ(c.getConversion(), before);  // unchanged settings keep the conversion

    unitType = 1;
    EXPECT_NEAR(c.convert(120), 1.0, 1e-12);
    EXPECT_EQ(c.getUnitText(), L"#frac{m}{s^{2}}");
    quantity = 1;
    EXPECT_EQ(c.getUnitText(), L"#frac{m}{s}");
    EXPECT_NEAR(c.convert(180), 1.0, 1e-12);

    // An acoustic setting of 2 selects linear pressure (unit type 1) once, not at every value.
    int acoustic = 2;
    UnitsConverter p(&acoustic);
    const UnitConv* selected = p.getConversion();
    p.convert(94);
    p.getUnitText();
    EXPECT_EQ(p.getConversion(), selected);
    EXPECT_EQ(p.getCurrentUnitType(), 1);
}

TEST(UnitsConverter, ReadsTheApplicationSettingsSnapshot) {
    AppSettings app;
    app.vibrationUnitType = 2;
    app.acousticUnitType = 0;
    setAppSettings(app);
    UnitsConverter vib(UnitSetting::vibrationUnitType(), ReferenceLevels(), 1);
    UnitsConverter snd(UnitSetting::acousticUnitType(), ReferenceLevels());
    EXPECT_EQ(vib.getUnitText(), L"ips");
    EXPECT_EQ(snd.getUnitText(), L"dB");

    app.vibrationUnitType = 0;
    app.acousticUnitType = 1;
    setAppSettings(app);
    EXPECT_EQ(vib.getUnitText(), L"dB");
    EXPECT_EQ(snd.getUnitText(), L"Pa");
    EXPECT_EQ(snd.getUnitTypeSetting(), 1);
    setAppSettings(AppSettings());
}

TEST(UnitsConverter, SquaredUnits) {
    struct Case {
        bool vibration;
        int unitType;
        int quantity;
        const wchar_t* text;
    };
    const Case cases[] = {
        {false, 1, 0, L"Pa^2"},
        {true, 1, 0, L"(#frac{m}{s^{2}})^{2}"},
        {true, 1, 1, L"(#frac{m}{s})^{2}"},
        {true, 1, 2, L"m^{2}"},
        {true, 1, 3, L"(#frac{m}{s^{1.75}})^{2}"},
        {true, 2, 0, L"g^{2}"},
        {true, 2, 1, L"ips^{2}"},
        {true, 2, 2, L"mil^{2}"},
        {true, 2, 3, L"(#frac{m}{s^{1.75}})^{2}"},
        {true, 0, 1, L"dB"},
    };
    ReferenceLevels refs;
    refs.acc = Db100(1.5);
    for (const Case& k : cases) {
        int unitType = k.unitType;
        UnitsConverterSqr sqr(&unitType, k.vibration, k.quantity, refs);
        UnitsConverter plain(&unitType, k.vibration, refs, k.quantity);
        const std::string what = std::to_string(k.unitType) + "/" + std::to_string(k.quantity);
        EXPECT_EQ(sqr.getUnitText(), k.text) << what;
        EXPECT_EQ(sqr.getCurrentUnitType(), plain.getCurrentUnitType()) << what;
        const double p = plain.convert(97.5);
        expectRelNear(sqr.convert(97.5), k.unitType == 0 ? p : p * p, what);
    }
}

TEST(UnitsConverter, MotionSicknessDoseIsAlwaysMetric) {
    for (int unitType : {1, 2}) {
        UnitsConverterMSDV c(&unitType, ReferenceLevels());
        EXPECT_EQ(c.getUnitText(), L"#frac{m}{s^{1.5}}");
        EXPECT_NEAR(c.convert(120), 1.0, 1e-12);
        EXPECT_EQ(c.getCurrentUnitType(), 1);
    }
}

TEST(UnitsConverter, LoudnessInSoneOrPhon) {
    // Whatever the setting at construction, sone values are never taken for levels.
    for (int initial : {0, 1, 7}) {
        int setting = initial;
        UnitsConverterLoudness c(&setting);
        EXPECT_EQ(c.getUnitText(), L"sone") << initial;
        EXPECT_EQ(c.convert(2.0), 2.0) << initial;
        setting = 8;
        EXPECT_EQ(c.getUnitText(), L"phon");
        EXPECT_DOUBLE_EQ(c.convert(2.0), 50.0);
        EXPECT_EQ(c.getCurrentUnitType(), 8);
    }
}

TEST(UnitsConverter, SoundIntensity) {
    int setting = 0;
    UnitsConverterSoundIntensity c(&setting);
    EXPECT_EQ(c.getUnitText(), L"dB");
    EXPECT_EQ(c.convert(-85), -85);
    for (int linear : {1, 2, 6}) {
        setting = linear;
        EXPECT_EQ(c.getUnitText(), L"#frac{W}{m^{2}}");
        EXPECT_NEAR(c.convert(120), 1.0, 1e-12);
        EXPECT_NEAR(c.convert(-100), -0.01, 1e-14);
        EXPECT_EQ(c.getCurrentUnitType(), 1);
    }
}

TEST(UnitsConverter, SpeedUnits) {
    struct Case {
        int source;
        int setting;
        double in;
        double out;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, 1, 36, 10, L"m/s"},
        {1, 1, 10, 10, L"m/s"},
        {2, 1, 3600, 1609.344, L"m/s"},
        {0, 2, 1.609344, 1, L"mph"},
        {1, 2, 1609.344 / 3600, 1, L"mph"},
        {2, 2, 60, 60, L"mph"},
        {0, 0, 50, 50, L"km/h"},
        {1, 0, 10, 36, L"km/h"},
        {2, 9, 100, 160.9344, L"km/h"},
        {7, 1, 5, 5, L"m/s"},  // unknown source unit: unchanged
    };
    for (const Case& k : cases) {
        int setting = k.setting;
        UnitsConverterSpeed c(&setting, k.source);
        const std::string what = std::to_string(k.source) + "->" + std::to_string(k.setting);
        EXPECT_EQ(c.getUnitText(), k.text) << what;
        expectRelNear(c.convert(k.in), k.out, what);
    }
    int setting = 1;
    UnitsConverterSpeed c(&setting, UnitsConverterSpeed::speedKmh);
    EXPECT_DOUBLE_EQ(c.convert(36), 10);
    setting = 0;
    EXPECT_DOUBLE_EQ(c.convert(36), 36);
    EXPECT_EQ(c.getCurrentSpeedUnit(), 0);
}

TEST(UnitsConverter, WaveSamples) {
    UnitsConverterWave::WaveUnitInfo velocity;
    velocity.quantityClass = 1;
    velocity.vel = Db100(20.0);
    UnitsConverterWave::WaveUnitInfo sound;
    sound.sound = Db100(10.0);

    struct Case {
        const UnitsConverterWave::WaveUnitInfo* info;
        bool valid;
        bool vibration;
        int unitType;
        const wchar_t* text;
        double in;
        double out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {&velocity, false, true, 0, L"dB", -10, 20},
        {&velocity, false, true, 0, L"dB", 0, -inf},
        {&velocity, false, true, 1, L"", -0.5, -0.5},
        {&velocity, true, true, 0, L"dB", -1e-3, 100},  // 20·(log10(1e-3) + 9) - 20
        {&velocity, true, true, 1, L"#frac{m}{s}", 0.25, 0.25},
        {&velocity, true, true, 2, L"ips", 0.0254, 1},
        {&sound, true, false, 0, L"dB", 1, -10 - 20 * std::log10(2e-5)},  // 1 Pa, reference 10 dB up
        {&sound, true, false, 1, L"Pa", -0.3, -0.3},
        {&sound, true, false, 2, L"Pa", -0.3, -0.3},
        {&velocity, true, true, 5, L"", 0.7, 0.7},  // outside 0-2 from the start: unchanged, no unit
    };
    for (const Case& k : cases) {
        int setting = k.unitType;
        UnitsConverterWave c(&setting, *k.info, k.valid, k.vibration);
        const std::string what = std::to_string(k.unitType) + (k.valid ? " valid" : "") +
                                 (k.vibration ? " vib" : "") + " " + std::to_string(k.in);
        EXPECT_EQ(c.getUnitText(), k.text) << what;
        if (std::isinf(k.out)) {
            EXPECT_EQ(c.convert(k.in), k.out) << what;
        } else {
            EXPECT_NEAR(c.convert(k.in), k.out, 1e-9 * std::max(1.0, std::fabs(k.out))) << what;
        }
    }

    // A unit type outside 0-2 keeps the previous selection.
    int setting = 2;
    UnitsConverterWave c(&setting, velocity, true, true);
    setting = 4;
    EXPECT_EQ(c.getUnitText(), L"ips");
    EXPECT_EQ(c.getCurrentUnitType(), 4);
    EXPECT_EQ(c.getCurrentQuantity(), 1);
}

TEST(UnitsConverter, VectorWithoutCommonQuantityStaysInDecibels) {
    int setting = 1;
    UnitsConverterVector common(&setting, ReferenceLevels(), 2);
    EXPECT_EQ(common.getUnitText(), L"m");
    UnitsConverterVector mixed(&setting, ReferenceLevels(), std::nullopt);
    EXPECT_EQ(mixed.getUnitText(), L"dB");
    EXPECT_EQ(mixed.convert(100), 100);
    EXPECT_TRUE(mixed.isVibration());

    VectorInfo vector;
    vector.vectorCoefs = {Int100(1.0), Int100(1.0)};
    vector.vectorOn = {true, true};
    const VectorAxisChannel velocityAxes[] = {{L"", {1}}, {L"", {1}}};
    EXPECT_EQ(UnitsConverterVector(&setting, velocityAxes, ReferenceLevels(), vector).getUnitText(),
              L"#frac{m}{s}");
    const VectorAxisChannel mixedAxes[] = {{L"", {1}}, {L"", {0}}};
    EXPECT_EQ(UnitsConverterVector(&setting, mixedAxes, ReferenceLevels(), vector).getUnitText(), L"dB");
}

TEST(UnitsConverter, TransparentFamily) {
    struct Case {
        std::unique_ptr<UnitsConverter> c;
        const wchar_t* text;
        int unitType;
    };
    Case cases[] = {
        {std::make_unique<UnitsConverterTransparent>(0, 0, false), L"dB", 0},
        {std::make_unique<UnitsConverterTransparent>(1, 2, true), L"m", 1},
        {std::make_unique<UnitsConverterUnitless>(), L"", 1},
        {std::make_unique<UnitsConverterPerc>(), L"%", 1},
        {std::make_unique<UnitsConverterPerm>(), L"\u2030", 1},
        {std::make_unique<UnitsConverterTime>(), L"s", 1},
        {std::make_unique<UnitsConverterPa2h>(), L"Pa^{2}h", 1},
        {std::make_unique<UnitsConverterForce>(), L"N", 1},
        {std::make_unique<UnitsConverterFreq>(), L"Hz", 1},
        {std::make_unique<UnitsConverterDistance>(), L"m", 1},
        {std::make_unique<UnitsConverterPNL>(), L"PNdB", 0},
        {std::make_unique<UnitsConverterPNLT>(), L"TPNdB", 0},
        {std::make_unique<UnitsConverterEPNL>(), L"EPNdB", 0},
        {std::make_unique<UnitsConverterPAK>(true), L"V/#frac{m}{s^{2}}", 1},
        {std::make_unique<UnitsConverterPAK>(false), L"V/Pa", 1},
        {std::make_unique<UnitsConverterMeteo>(0x1), L"#degC", 1},
        {std::make_unique<UnitsConverterMeteo>(0x3), L"", 1},
        {std::make_unique<UnitsConverterSingle>(2, true, false), L"g", 2},
        {std::make_unique<UnitsConverterSingle>(4, false, false), L"rps", 4},
    };
    for (Case& k : cases) {
        EXPECT_EQ(k.c->getUnitText(), k.text);
        EXPECT_EQ(k.c->convert(123.25), 123.25) << "values pass unchanged";
        EXPECT_EQ(k.c->getUnitTypeSetting(), k.unitType);
    }
}

TEST(UnitsConverter, SingleTellsWhetherTheApplicationStillAsksForItsUnit) {
    AppSettings app;
    app.vibrationUnitType = 2;
    app.acousticUnitType = 1;
    setAppSettings(app);
    EXPECT_TRUE(UnitsConverterSingle(2, true).isCurrentUnitType());
    EXPECT_FALSE(UnitsConverterSingle(2, false).isCurrentUnitType());
    EXPECT_TRUE(UnitsConverterSingle(1, false).isCurrentUnitType());
    EXPECT_TRUE(UnitsConverterSingle(0, false, false).isCurrentUnitType());
    setAppSettings(AppSettings());
}

// With its lock a converter may be shared while the application's unit setting changes.
TEST(UnitsConverter, LockedConverterIsSharedAcrossThreads) {
    UnitsConverter c(UnitSetting::vibrationUnitType(), ReferenceLevels(), 0);
    c.enableLock();
    std::vector<std::thread> readers;
    readers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&c] {
            for (int i = 0; i < 2000; ++i) {
                const double v = c.convert(120);
                ASSERT_TRUE(v == 120 || std::fabs(v - 1.0) < 1e-12 || std::fabs(v - 1 / g) < 1e-12) << v;
                const std::wstring text = c.getUnitText();
                ASSERT_FALSE(text.empty());
            }
        });
    }
    AppSettings app;
    for (int i = 0; i < 300; ++i) {
        app.vibrationUnitType = i % 3;
        setAppSettings(app);
    }
    for (std::thread& t : readers) {
        t.join();
    }
    setAppSettings(AppSettings());
}

}  // namespace
