#include "core/results/LoggerDoseOptions.hpp"

#include <atomic>

namespace {

std::shared_ptr<const LoggerDoseOptions>& installed() {
    static std::shared_ptr<const LoggerDoseOptions> options = std::make_shared<const LoggerDoseOptions>();
    return options;
}

}  // namespace

std::shared_ptr<const LoggerDoseOptions> loggerDoseOptions() {
    return std::atomic_load(&installed());
}

void setLoggerDoseOptions(const LoggerDoseOptions& options) {
    std::atomic_store(&installed(), std::make_shared<const LoggerDoseOptions>(options));
}
