#include "settings/LayoutOptions.hpp"

#include <cstdlib>

#include "settings/OptionSection.hpp"

namespace {

// The order in which the inventory columns are stored.
constexpr int storedColumnOrder[LayoutOptions::inventoryColumnCount] = {0,  1,  4,  5,  6,  7, 8, 9, 10,
                                                                        11, 12, 13, 14, 15, 3, 2, 16};
constexpr bool fullColumns[LayoutOptions::inventoryColumnCount] = {true,  true,  true,  false, true, true,
                                                                   true,  false, false, true,  true, true,
                                                                   false, true,  false, true,  false};
constexpr bool liteColumns[LayoutOptions::inventoryColumnCount] = {false, true,  true,  false, true,  true,
                                                                   true,  false, false, true,  false, true,
                                                                   false, false, false, false, false};

std::vector<std::wstring> split(const std::wstring& text) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(L',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::wstring::npos)
            return parts;
        start = comma + 1;
    }
}

int number(const std::wstring& part) {
    return static_cast<int>(std::wcstoll(part.c_str(), nullptr, 10));
}

template <class T>
std::wstring join(const std::vector<T>& list) {
    std::wstring text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0)
            text += L',';
        text += std::to_wstring(static_cast<int>(list[i]));
    }
    return text;
}

}  // namespace

LayoutOptions::LayoutOptions()
    : UnitTypeOrder{3, 15, 13, 12, 2, 11, 6, 16, 18, 10, 14, 17, 8, 7, 9, 1, 4, 5, 0},
      UnitTypeEnabled{false, false, true, true, false, false, true, false, true, true,
                      true,  true,  true, true, true,  true,  true, true,  true} {
    resetInventoryColumns(false);
    resetInventoryColumns(true);
}

bool LayoutOptions::inventoryColumnShown(int index, bool lite) const {
    const auto& list = lite ? InventoryColumnsLite : InventoryColumns;
    return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
           list[static_cast<std::size_t>(index)];
}

void LayoutOptions::resetInventoryColumns(bool lite) {
    const bool* defaults = lite ? liteColumns : fullColumns;
    inventoryColumns(lite).assign(defaults, defaults + inventoryColumnCount);
}

std::wstring LayoutOptions::inventoryColumnsText(bool lite) const {
    std::wstring text;
    for (const int column : storedColumnOrder)
        text += inventoryColumnShown(column, lite) ? L"1," : L"0,";
    return text;
}

void LayoutOptions::setInventoryColumnsText(const std::wstring& text, bool lite) {
    resetInventoryColumns(lite);
    const auto parts = split(text);
    auto& list = inventoryColumns(lite);
    for (std::size_t k = 0; k < parts.size() && k < std::size(storedColumnOrder); ++k)
        list[static_cast<std::size_t>(storedColumnOrder[k])] = parts[k] == L"1";
}

bool LayoutOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, true, [&](SettingsStream& s) {
        const bool reading = !s.isWriting();
        std::wstring order = reading ? std::wstring() : join(UnitTypeOrder);
        bool ok = s.exchange(L"UnitTypeOrder", order);
        if (reading && !order.empty()) {
            const auto parts = split(order);
            if (parts.size() == UnitTypeOrder.size()) {
                for (std::size_t i = 0; i < parts.size(); ++i)
                    UnitTypeOrder[i] = number(parts[i]);
            }
        }
        for (const bool lite : {false, true}) {
            std::wstring columns = reading ? std::wstring() : inventoryColumnsText(lite);
            ok = s.exchange(lite ? L"InventoryColumnsLite" : L"InventoryColumns", columns) && ok;
            if (reading && !columns.empty())
                setInventoryColumnsText(columns, lite);
        }
        ok = s.exchange(L"YellowWarningDays", YellowWarningDays) && ok;
        ok = s.exchange(L"OrangeWarningDays", OrangeWarningDays) && ok;
        ok = s.exchange(L"ShowCalExpiredWarning", ShowCalExpiredWarning) && ok;
        std::wstring tags = reading ? std::wstring() : join(DownloadTags);
        ok = s.exchange(L"DownloadTags", tags) && ok;
        if (reading && !tags.empty()) {
            DownloadTags.clear();
            for (const auto& part : split(tags))
                DownloadTags.push_back(number(part));
        }
        ok = s.exchange(L"DeleteAllResults", DeleteAllResults) && ok;
        ok = s.exchange(L"DeleteAllLoggers", DeleteAllLoggers) && ok;
        std::wstring enabled = reading ? std::wstring() : join(UnitTypeEnabled);
        ok = s.exchange(L"UnitTypeEnabled", enabled) && ok;
        if (reading && !enabled.empty()) {
            const auto parts = split(enabled);
            if (parts.size() == UnitTypeEnabled.size()) {
                for (std::size_t i = 0; i < parts.size(); ++i)
                    UnitTypeEnabled[i] = number(parts[i]) != 0;
            }
        }
        return ok;
    });
}
