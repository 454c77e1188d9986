#pragma once
// The program's own version and build: the product name, the version text shown to the user, the
// comparison the update check makes, the build time and the about box's notice.

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTime.hpp"

namespace vm::platform {

// The fixed part of a program's version description: four 16-bit numbers each for the file and the
// product version (major and minor in the high word, build and revision in the low word), flags,
// system, type and date.
struct FixedVersionInfo {
    std::uint32_t signature = 0;
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

// The version description that goes with the program: what the build stamped into it.
struct VersionResource {
    FixedVersionInfo fixed;
    std::wstring productName;
};

// The description of this program, from the build's version numbers.
VersionResource programVersionResource();

}  // namespace vm::platform

class VersionInfo {
public:
    // Reads the program's own version description.
    explicit VersionInfo(bool option = false);
    // From a given description; none leaves every number 0 and the product name empty.
    VersionInfo(bool option, const std::optional<vm::platform::VersionResource>& resource);
    virtual ~VersionInfo() = default;

    // "Veltramond Lite" in the reduced mode, else the described product name.
    std::wstring getProductName() const;
    // "ver. 3.10.2" (the prefix is a text by number), or "3.10.2" when bare; the revision is not shown.
    std::wstring getVersionText(bool bare = false) const;
    // True when the program's file version is below major.minor.build.revision.
    bool isOlderThan(int major, int minor, int build, int revision) const;

    int major() const noexcept { return static_cast<int>(fixed_.fileVersionMS >> 16); }
    int minor() const noexcept { return static_cast<int>(fixed_.fileVersionMS & 0xFFFF); }
    int build() const noexcept { return static_cast<int>(fixed_.fileVersionLS >> 16); }
    int revision() const noexcept { return static_cast<int>(fixed_.fileVersionLS & 0xFFFF); }
    bool option() const noexcept { return option_; }
    const vm::platform::FixedVersionInfo& fixedInfo() const noexcept { return fixed_; }

private:
    bool option_;
    vm::platform::FixedVersionInfo fixed_;
    std::wstring productName_;
};

// When this program was built (local time, stamped by the build).
DateTime getBuildTime();
// The build time in the user's date and time form.
std::wstring getBuildTimeText();
// The notice line of the about box.
std::wstring getAboutNotice();
