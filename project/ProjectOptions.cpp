#include "project/ProjectOptions.hpp"

#include <mutex>

namespace trp {

namespace {
std::mutex optionsMutex;
std::shared_ptr<const project_options>& current() {
    static std::shared_ptr<const project_options> options = std::make_shared<const project_options>();
    return options;
}
}  // namespace

std::shared_ptr<const project_options> projectOptions() {
    std::lock_guard lock(optionsMutex);
    return current();
}

void setProjectOptions(const project_options& options) {
    auto fresh = std::make_shared<const project_options>(options);
    std::lock_guard lock(optionsMutex);
    current() = std::move(fresh);
}

}  // namespace trp
