#include "core/base/TimeText.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/AppSettings.hpp"
#include "core/base/StringCodec.hpp"
#include "core/testsupport/DateBuilders.hpp"

using vm::testsupport::dateTime;

namespace {

// The C locale for the user forms and a chosen decimal point; both restored afterwards.
class TimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = *appSettings();
        ASSERT_TRUE(vm::platform::setUserTimeLocale("C"));
        useDecimalPoint(L'.');
    }
    void TearDown() override {
        setAppSettings(saved_);
        vm::platform::setUserTimeLocale("");
    }
    static void useDecimalPoint(wchar_t c) {
        AppSettings s = *appSettings();
        s.decimalPoint = c;
        setAppSettings(s);
    }

private:
    AppSettings saved_;
};

// Writes string numbers as "#n#" tags, as the project's tag texts do.
class TagCodec : public string_codec {
public:
    std::unique_ptr<string_codec> clone() const override { return std::make_unique<TagCodec>(); }
    bool isTagMode() const override { return true; }
    const std::wstring& appendText(int number) override {
        if (number >= 0)
            m_text += L"#" + std::to_wstring(number) + L"#";
        return m_text;
    }
};

}  // namespace

TEST_F(TimeTextTest, PointInTimeInEveryForm) {
    useDecimalPoint(L',');
    const DateTime t = dateTime(2024, 3, 15, 2);
    const DateTime withMs = dateTime(2024, 3, 15, 12, 0, 0, 45);
    struct Case {
        const DateTime& t;
        unsigned flags;
        const wchar_t* text;
    };
    const Case cases[] = {
        {t, 0, L"03/15/2024 02:00:00"},
        {t, DateTime::NoDate, L"02:00:00"},
        {t, DateTime::NoTime, L"03/15/2024"},
        {t, DateTime::NoDate | DateTime::NoTime, L""},
        {t, DateTime::FixedForm, L"15/03/2024 2:00:00"},
        {t, DateTime::FileNameForm, L"2024_03_15 02_00_00"},
        {t, DateTime::FileNameForm | DateTime::FixedForm, L"2024_03_15 02_00_00"},
        {withMs, DateTime::WithMs, L"03/15/2024 12:00:00,045"},
        {withMs, DateTime::WithMs | DateTime::NoDate, L"12:00:00,045"},
        {withMs, DateTime::WithMs | DateTime::FixedForm, L"15/03/2024 12:00:00.045"},
        {withMs, DateTime::WithMs | DateTime::FileNameForm, L"2024_03_15 12:00:00,045"},
        {withMs, DateTime::FixedForm, L"15/03/2024 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.t.Format(c.flags), c.text);
    }
}

TEST_F(TimeTextTest, PointInTimeEdges) {
    DateTime nearMidnight = dateTime(2024, 3, 15);
    nearMidnight.SetDays(nearMidnight.GetDays() + 86399999.6 / DateTime::MsPerDay);
    EXPECT_EQ(nearMidnight.Format(DateTime::FixedForm), L"16/03/2024 0:00:00");

    EXPECT_EQ(dateTime(1899, 12, 29, 6).Format(DateTime::FixedForm), L"29/12/1899 6:00:00");

    EXPECT_EQ(DateTime(false).Format(), L"Infinity");
    EXPECT_EQ(DateTime(false).Format(DateTime::InvalidAsUnknown | DateTime::FixedForm), L"???");
    DateTime far;
    far.SetDays(1e8);
    EXPECT_EQ(far.Format(), L"???");

    const DateTime t = dateTime(2024, 3, 15, 12, 0, 0, 45);
    EXPECT_EQ(t.FormatTimeMs(7, true, true), L"12_00_00.007");
    EXPECT_EQ(t.FormatTimeMs(999, false, true), L"12:00:00.999");
    EXPECT_EQ(t.FormatTimeMs(45, false, false), L"12:00:00.045");
}

TEST_F(TimeTextTest, DurationsInEveryStyle) {
    constexpr std::int64_t s = 1000, min = 60 * s, h = 60 * min, d = 24 * h;
    struct Case {
        std::int64_t ms;
        int style;
        unsigned flags;
        const wchar_t* text;
    };
    const Case cases[] = {
        // clock styles
        {h + 2 * min + 3 * s + 4, 0, 0, L"01:02:03.004"},
        {2 * d + h + 4, 0, 0, L"2 day(s) 01:00:00.004"},
        {h + 2 * min + 3 * s + 4, 1, 0, L"01:02:03.004"},
        {h + 2 * min + 3 * s + 4, 2, 0, L"02:03.004"},
        {7, 3, 0, L"00.007"},
        {500, 4, 0, L"500 ms"},
        {h + 2 * min + 3 * s + 4, 5, 0, L"01:02:03"},
        {2 * d + 5 * h + 3 * min + 7 * s, 5, 0, L"2 day(s) 05:03:07"},
        {h + 2 * min + 3 * s + 4, 6, 0, L"01:02:03"},
        {25 * h, 6, 0, L"01:00:00"},
        {2 * min + 3 * s, 7, 0, L"02:03"},
        {5 * s, 8, 0, L"5 s"},
        {2 * d + 5 * h + 3 * min, 9, 0, L"2 day(s) 05:03"},
        {5 * h + 3 * min, 10, 0, L"05:03"},
        {3 * min, 11, 0, L"3 m"},
        {5 * h, 12, 0, L"05"},
        {5 * h, 13, 0, L"5 h"},
        {2 * d + 5 * h, 14, 0, L"2 day(s)"},
        {0, 14, 0, L"0 day(s)"},
        {d, 14, 0, L"1 day(s)"},
        {d, 6, 0, L"24:00:00"},
        {d, 0, 0, L"24:00:00.000"},
        {99, 20, 0, L""},
        // automatic
        {h + 2 * min + 3 * s + 4, 17, 0, L"01:02:03.004"},
        {45 * s, 17, 0, L"45 s"},
        {90 * s, 17, 0, L"01:30"},
        {h, 17, 0, L"1 h"},
        {d, 17, 0, L"24 h"},
        {2 * d + 5 * h + 3 * min + 7 * s, 17, 0, L"2 day(s) 05:03:07"},
        {1500, 17, 0, L"01.500"},
        {500, 17, 0, L"500 ms"},
        {0, 17, 0, L"0 s"},
        {0, 17, DateTimeSpan::NoUnit, L"0 "},
        // totals
        {1234, 15, 0, L"1234 ms"},
        {-1234, 15, DateTimeSpan::NoUnit, L"-1234 "},
        {1400, 16, 0, L"1 s"},
        {400, 16, 0, L"0.4 s"},
        {40, 16, 0, L"0.04 s"},
        {5, 16, 0, L"0.005 s"},
        {-1500, 16, 0, L"-1.500 s"},
        // clipping at 24 hours
        {25 * h, 6, DateTimeSpan::ClipAt24h, L">24:00:00"},
        {d, 6, DateTimeSpan::ClipAt24h, L"24:00:00"},
        {-25 * h, 6, DateTimeSpan::ClipAt24h, L"<24:00:00"},
        {25 * h, 1, DateTimeSpan::ClipAt24h, L">24:00:00.000"},
        {25 * h, 10, DateTimeSpan::ClipAt24h, L">24:00"},
        {25 * h, 13, DateTimeSpan::ClipAt24h, L">24"},
        {25 * h, 5, DateTimeSpan::ClipAt24h, L"1 day(s) 01:00:00"},
        // other flags
        {30 * h, 12, DateTimeSpan::FoldDays, L"30"},
        {30 * h, 13, DateTimeSpan::FoldDays, L"30 h"},
        {30 * h + 5 * min, 17, DateTimeSpan::FoldDays, L"30:05:00"},
        {5 * s, 8, DateTimeSpan::NoUnit, L"5 "},
        {5 * s, 8, DateTimeSpan::UnitEveryPart, L"5s"},
        {5 * s, 8, DateTimeSpan::UnitEveryPart | DateTimeSpan::NoUnit, L"5s"},
        {h + 2 * min + 3 * s + 4, 1, DateTimeSpan::UnitEveryPart, L"1h2m3s4ms"},
        {h + 2 * min + 3 * s + 4, 1, DateTimeSpan::PointBeforeMs, L"01:02:03.004"},
        // negative spans: a sign only when the smallest part shown is not zero
        {-5 * s, 6, 0, L"-00:00:05"},
        {-500, 6, 0, L"00:00:00"},
        {-5 * s, 5, 0, L"-00:00:05"},
        {-5 * s, 1, 0, L"-00:00:05.000"},
        {-45 * s, 17, 0, L"-45 s"},
        {-30 * s, 10, 0, L"00:00"},
        {-90 * min, 10, 0, L"-01:30"},
        {-2 * d - h, 5, 0, L"-2 day(s) 01:00:00"},
        {-2 * d, 20, 0, L"-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms, style " << c.style << ", flags " << c.flags);
        EXPECT_EQ(DateTimeSpan(c.ms).Format(c.style, c.flags), c.text);
    }
}

TEST_F(TimeTextTest, DurationsUseTheUsersDecimalPointUnlessAPointIsAskedFor) {
    useDecimalPoint(L',');
    const DateTimeSpan s(0, 1, 2, 3, 4);
    EXPECT_EQ(s.Format(DateTimeSpan::HMSms), L"01:02:03,004");
    EXPECT_EQ(s.Format(DateTimeSpan::HMSms, DateTimeSpan::PointBeforeMs), L"01:02:03.004");
    EXPECT_EQ(DateTimeSpan(0, 25, 0, 0, 0).Format(DateTimeSpan::HMSms, DateTimeSpan::ClipAt24h),
              L">24:00:00,000");
    EXPECT_EQ(DateTimeSpan(40).Format(DateTimeSpan::TotalS), L"0.04 s");  // a number of the program's own
}

TEST_F(TimeTextTest, DurationUnitsGoThroughTheCodec) {
    TagCodec tags;
    EXPECT_EQ(DateTimeSpan(45000).FormatTo(DateTimeSpan::Auto, 0, tags), L"45 #3027#");
    TagCodec days;
    EXPECT_EQ(DateTimeSpan(2, 5, 3, 7, 0).FormatTo(DateTimeSpan::Auto, 0, days), L"2 #3721# 05:03:07");
    TagCodec clipped;
    EXPECT_EQ(DateTimeSpan(0, 25, 0, 0, 0).FormatTo(DateTimeSpan::HMS, DateTimeSpan::ClipAt24h, clipped),
              L">24:00:00");

    transparent_string_codec labelled;
    labelled.append(L"Duration:");
    EXPECT_EQ(DateTimeSpan(0, 5, 3, 0, 0).FormatTo(DateTimeSpan::DHM, 0, labelled), L"Duration: 05:03");
}

TEST_F(TimeTextTest, ParsesDatesAndTimes) {
    struct Case {
        const wchar_t* text;
        const wchar_t* fixed;  // nullptr: not a time
    };
    const Case cases[] = {
        {L"2024-03-15 14:05:30.250", L"15/03/2024 14:05:30.250"},
        {L"2024-03-15T14:05", L"15/03/2024 14:05:00.000"},
        {L"03/15/2024 2:05 PM", L"15/03/2024 14:05:00.000"},
        {L"3/4/24", L"04/03/2024 00:00:00.000"},
        {L"3/4/45 12:00 am", L"04/03/1945 00:00:00.000"},
        {L"12:30", L"30/12/1899 12:30:00.000"},
        {L"15/03/2024", nullptr},
        {L"2024-02-30", nullptr},
        {L"13:00 PM", nullptr},
        {L"2024-03-15 25:00", nullptr},
        {L"hello", nullptr},
        {L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        DateTime t;
        const bool ok = t.Parse(c.text);
        EXPECT_EQ(ok, c.fixed != nullptr);
        EXPECT_EQ(t.IsValid(), ok);
        if (c.fixed)
            EXPECT_EQ(t.Format(DateTime::FixedForm | DateTime::WithMs), c.fixed);
        else
            EXPECT_EQ(t.GetDays(), 0.0);
    }
    DateTime t;
    EXPECT_FALSE(t.Parse(L"2024-03-15", "xx_NOWHERE"));
}

TEST(TimeText, LocaleTimeFormsAreForcedTo24Hours) {
    const std::pair<const char*, const char*> cases[] = {
        {"%I:%M:%S %p", "%H:%M:%S"}, {"%r", "%H:%M:%S"},       {"%p %I時%M分%S秒", "%H時%M分%S秒"},
        {"%l:%M %P", "%-H:%M"},      {"%H.%M.%S", "%H.%M.%S"}, {"", "%H:%M:%S"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(vm::platform::forceTime24(in), out) << in;
}

TEST_F(TimeTextTest, PatternsOfTheUsersLocale) {
    EXPECT_EQ(DateTime::GetShortDatePattern(), L"MM/dd/yyyy");
    EXPECT_EQ(DateTime::GetTimePattern(), L"HH:mm:ss");
}
