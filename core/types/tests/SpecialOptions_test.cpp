#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/SettingsStream.hpp"
#include "core/types/SpecialOptions.hpp"

namespace {

class SpecialOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = setDiagnosticSink([this](std::wstring_view line) { log_.emplace_back(line); });
    }
    void TearDown() override { setDiagnosticSink(previous_); }

    std::vector<std::wstring> log_;
    DiagnosticSink previous_;
};

TEST_F(SpecialOptionsTest, WritesAndReadsTheTermsFlag) {
    MemorySettingsStream stream(false);
    SpecialOptions saved;
    saved.AITermsAccepted = true;
    EXPECT_TRUE(saved.serialize(&stream, L"Special"));
    EXPECT_EQ(stream.getBool(L"Special", L"AITermsAccepted"), true);
    EXPECT_FALSE(stream.currentSection());

    stream.setLoading(true);
    SpecialOptions loaded;
    EXPECT_FALSE(loaded.AITermsAccepted);
    EXPECT_TRUE(loaded.serialize(&stream, L"Special"));
    EXPECT_EQ(loaded, saved);

    // A store without the value leaves the default.
    SpecialOptions fresh;
    EXPECT_FALSE(fresh.serialize(&stream, L"Other"));
    EXPECT_FALSE(fresh.AITermsAccepted);
    EXPECT_EQ(stream.closeCount(), 3);
}

TEST_F(SpecialOptionsTest, FailuresKeepTheValue) {
    SpecialOptions options;
    options.AITermsAccepted = true;
    EXPECT_FALSE(options.serialize(nullptr, L"Special"));

    MemorySettingsStream stream(true);
    stream.setBool(L"Special", L"AITermsAccepted", false);
    stream.lockedSections.insert(L"Special");
    EXPECT_FALSE(options.serialize(&stream, L"Special"));
    EXPECT_EQ(stream.closeCount(), 0);  // never opened, so not closed
    EXPECT_TRUE(options.AITermsAccepted);

    stream.lockedSections.clear();
    stream.exchangeError = "settings file unreadable";
    EXPECT_FALSE(options.serialize(&stream, L"Special"));
    EXPECT_TRUE(options.AITermsAccepted);
    EXPECT_EQ(stream.closeCount(), 1);
    EXPECT_FALSE(stream.currentSection());
    EXPECT_EQ(log_, std::vector<std::wstring>{L"settings file unreadable"});
}

}  // namespace
