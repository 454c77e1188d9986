#include "core/base/SettingsStream.hpp"

#include <stdexcept>

bool MemorySettingsStream::openSection(const std::wstring& name) {
    if (current_ || lockedSections.count(name) != 0)
        return false;
    current_ = name;
    return true;
}

void MemorySettingsStream::closeSection() {
    current_.reset();
    ++closeCount_;
}

bool MemorySettingsStream::exchange(const std::wstring& name, bool& value) {
    if (!current_)
        return false;
    if (exchangeError)
        throw std::runtime_error(*exchangeError);
    auto& section = values_[*current_];
    if (!loading_) {
        section[name] = value;
        return true;
    }
    const auto it = section.find(name);
    if (it == section.end())
        return false;
    value = it->second;
    return true;
}

std::optional<bool> MemorySettingsStream::getBool(const std::wstring& section,
                                                  const std::wstring& name) const {
    const auto s = values_.find(section);
    if (s == values_.end())
        return std::nullopt;
    const auto v = s->second.find(name);
    if (v == s->second.end())
        return std::nullopt;
    return v->second;
}
