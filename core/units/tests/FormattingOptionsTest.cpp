#include "core/units/FormattingOptions.hpp"

#include "core/base/AppSettings.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

std::wstring written(const FormattingOptions& options, double v) {
    std::wostringstream out;
    out.imbue(options.locale);
    out << std::fixed << std::setprecision(2) << v;
    return out.str();
}

TEST(FormattingOptions, Defaults) {
    const FormattingOptions o;
    EXPECT_EQ(o.fmt, 0);
    EXPECT_EQ(o.precision, 3);
    EXPECT_FALSE(o.centerToPoint);
    EXPECT_EQ(o.decimalSeparator, 1);
    EXPECT_EQ(o.dbResolution, 0);
    EXPECT_EQ(o.csvSeparator, 0);
    EXPECT_EQ(o.histResolution, 2);
    EXPECT_EQ(written(o, 1234.5), L"1234.50");
}

TEST(FormattingOptions, SeparatorChoiceGivesTheDecimalPoint) {
    FormattingOptions o;
    o.setDecimalSeparator(FormattingOptions::commaSeparator);
    EXPECT_EQ(o.decimalPoint(), L',');
    EXPECT_EQ(written(o, 1234.5), L"1234,50");

    AppSettings app;
    app.formattingDecimalSeparator = FormattingOptions::commaSeparator;
    setAppSettings(app);
    o.setDecimalSeparator(FormattingOptions::applicationSeparator);
    EXPECT_EQ(written(o, -0.25), L"-0,25");
    setAppSettings(AppSettings());

    o.setDecimalSeparator(7);  // a code of no choice formats with a comma
    EXPECT_EQ(o.decimalSeparator, 7);
    EXPECT_EQ(o.decimalPoint(), L',');

    // Building a locale never touches the process-wide one.
    o.setDecimalSeparator(FormattingOptions::systemSeparator);
    EXPECT_EQ(std::locale().name(), std::locale::classic().name());
}

TEST(FormattingOptions, FromSourceKeepsTheSeparatorOnly) {
    FormattingOptions source;
    source.setDecimalSeparator(FormattingOptions::commaSeparator);
    source.dbResolution = 2;
    source.csvSeparator = 1;
    source.histResolution = 0;

    const FormattingOptions o(source, FormattingOptions::scientificNotation, 1, true);
    EXPECT_EQ(o.fmt, 1);
    EXPECT_EQ(o.precision, 1);
    EXPECT_TRUE(o.centerToPoint);
    EXPECT_EQ(o.decimalSeparator, 2);
    EXPECT_EQ(o.decimalPoint(), L',');
    EXPECT_EQ(o.dbResolution, 0);
    EXPECT_EQ(o.csvSeparator, 0);
    EXPECT_EQ(o.histResolution, 2);
    EXPECT_FALSE(o == source);
    EXPECT_TRUE(FormattingOptions(o) == o);
}

}  // namespace
