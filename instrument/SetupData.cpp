#include "instrument/SetupData.hpp"

void SetupData::addItem(std::uint32_t code, const std::wstring& value, const std::wstring& range,
                        const std::wstring& condition, const std::wstring& defaultValue,
                        std::int32_t attributes, std::uint8_t flag) {
    items_.push_back({code, value, range, condition, defaultValue, attributes, flag});
}

const SetupItem* SetupData::findItem(std::uint32_t code) const {
    for (const auto& item : items_) {
        if (item.code == code)
            return &item;
    }
    return nullptr;
}
