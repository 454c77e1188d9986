#include "core/base/ProgramVersion.hpp"

#include "BuildVersion.hpp"
#include "core/base/AppSettings.hpp"
#include "core/base/ResString.hpp"

#ifndef VM_BUILD_TIME_FIELDS
#error "the build sets VM_BUILD_TIME_FIELDS (year, month, day, hour, minute, second)"
#endif

namespace vm::platform {

VersionResource programVersionResource() {
    VersionResource r;
    r.fixed.signature = 0xFEEF04BD;  // marks a filled-in description
    r.fixed.structVersion = 0x00010000;
    r.fixed.fileVersionMS = (std::uint32_t{VM_VERSION_MAJOR} << 16) | std::uint32_t{VM_VERSION_MINOR};
    r.fixed.fileVersionLS = std::uint32_t{VM_VERSION_PATCH} << 16;
    r.fixed.productVersionMS = r.fixed.fileVersionMS;
    r.fixed.productVersionLS = r.fixed.fileVersionLS;
    r.productName = L"Veltramond";
    return r;
}

}  // namespace vm::platform

VersionInfo::VersionInfo(bool option) : VersionInfo(option, vm::platform::programVersionResource()) {}

VersionInfo::VersionInfo(bool option, const std::optional<vm::platform::VersionResource>& resource)
    : option_(option) {
    if (resource) {
        fixed_ = resource->fixed;
        productName_ = resource->productName;
    }
}

std::wstring VersionInfo::getProductName() const {
    return appSettings()->reducedMode ? L"Veltramond Lite" : productName_;
}

std::wstring VersionInfo::getVersionText(bool bare) const {
    std::wstring text = bare ? std::wstring() : LoadResString(3716) + L" ";
    text += std::to_wstring(major()) + L"." + std::to_wstring(minor()) + L"." + std::to_wstring(build());
    return text;
}

bool VersionInfo::isOlderThan(int major, int minor, int build, int revision) const {
    const int mine[] = {this->major(), this->minor(), this->build(), this->revision()};
    const int theirs[] = {major, minor, build, revision};
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i]) {
            return mine[i] < theirs[i];
        }
    }
    return false;
}

DateTime getBuildTime() {
    constexpr int f[] = {VM_BUILD_TIME_FIELDS};
    vm::platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(f[0]);
    st.wMonth = static_cast<std::uint16_t>(f[1]);
    st.wDay = static_cast<std::uint16_t>(f[2]);
    st.wHour = static_cast<std::uint16_t>(f[3]);
    st.wMinute = static_cast<std::uint16_t>(f[4]);
    st.wSecond = static_cast<std::uint16_t>(f[5]);
    return DateTime(st);
}

std::wstring getBuildTimeText() {
    return getBuildTime().Format(0);
}

std::wstring getAboutNotice() {
    return L"Copyright \u00A9 The Veltramond developers. All rights reserved.";
}
