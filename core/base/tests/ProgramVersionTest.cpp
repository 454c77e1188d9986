#include "core/base/ProgramVersion.hpp"

#include <gtest/gtest.h>

#include "BuildVersion.hpp"
#include "core/base/AppSettings.hpp"
#include "core/base/ResString.hpp"

namespace {

vm::platform::VersionResource described(int major, int minor, int build, int revision) {
    vm::platform::VersionResource r;
    r.fixed.fileVersionMS = (static_cast<std::uint32_t>(major) << 16) | static_cast<std::uint32_t>(minor);
    r.fixed.fileVersionLS = (static_cast<std::uint32_t>(build) << 16) | static_cast<std::uint32_t>(revision);
    r.productName = L"Veltramond";
    return r;
}

TEST(VersionInfo, ComparesFieldByFieldFromMajor) {
    struct Case {
        int major, minor, build, revision;
        bool older;
    };
    const Case cases[] = {
        {1, 2, 3, 4, false}, {1, 2, 3, 3, true},  {0, 9, 9, 9, true},     {1, 2, 3, 5, false},
        {1, 1, 9, 9, true},  {2, 0, 0, 0, false}, {1, 2, 2, 65535, true},
    };
    for (const auto& c : cases) {
        // isOlderThan(1, 2, 3, 4) of a program whose own version is the case's.
        const VersionInfo info(false, described(c.major, c.minor, c.build, c.revision));
        EXPECT_EQ(info.isOlderThan(1, 2, 3, 4), c.older)
            << c.major << "." << c.minor << "." << c.build << "." << c.revision;
    }
}

TEST(VersionInfo, VersionTextLeavesOutTheRevision) {
    const VersionInfo info(false, described(3, 10, 2, 7));
    EXPECT_EQ(info.getVersionText(), LoadResString(3716) + L" 3.10.2");
    EXPECT_EQ(info.getVersionText(true), L"3.10.2");

    const VersionInfo none(false, std::nullopt);
    EXPECT_EQ(none.getVersionText(true), L"0.0.0");
    EXPECT_EQ(none.getProductName(), L"");
}

TEST(VersionInfo, OwnVersionComesFromTheBuild) {
    const VersionInfo own;
    EXPECT_EQ(own.getVersionText(true), L"" VM_VERSION_TEXT);
    EXPECT_EQ(own.getProductName(), L"Veltramond");
    EXPECT_FALSE(own.isOlderThan(VM_VERSION_MAJOR, VM_VERSION_MINOR, VM_VERSION_PATCH, 0));
    EXPECT_TRUE(own.isOlderThan(VM_VERSION_MAJOR, VM_VERSION_MINOR, VM_VERSION_PATCH + 1, 0));
}

TEST(VersionInfo, ReducedModeNamesTheLiteProduct) {
    const auto before = *appSettings();
    AppSettings lite = before;
    lite.reducedMode = true;
    setAppSettings(lite);
    EXPECT_EQ(VersionInfo().getProductName(), L"Veltramond Lite");
    setAppSettings(before);
}

TEST(BuildTime, IsAValidWholeSecondTime) {
    const DateTime built = getBuildTime();
    ASSERT_TRUE(built.IsValid());
    EXPECT_GE(built.GetSystemTime().wYear, 2024);
    EXPECT_EQ(built.GetMilliseconds(), 0);
    EXPECT_FALSE(getBuildTimeText().empty());
    EXPECT_FALSE(getAboutNotice().empty());
}

}  // namespace
