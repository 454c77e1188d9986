#include "core/base/AppSettings.hpp"

#include <atomic>

namespace {
std::shared_ptr<const AppSettings>& current() {
    static std::shared_ptr<const AppSettings> settings = std::make_shared<const AppSettings>();
    return settings;
}
}  // namespace

std::shared_ptr<const AppSettings> appSettings() {
    return std::atomic_load(&current());
}

void setAppSettings(const AppSettings& settings) {
    std::atomic_store(&current(), std::make_shared<const AppSettings>(settings));
}
