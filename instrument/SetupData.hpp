#pragma once
// The setup editor's data of one setup, as far as the setup text conversion needs it: an ordered list
// of items, each with its item code, value, range, condition and default texts, attribute bits and a
// flag byte. The editor fills the rest in when it comes.

#include <cstdint>
#include <string>
#include <vector>

struct SetupItem {
    std::uint32_t code = 0;  // PackSetupCode of the item's code text
    std::wstring value;
    std::wstring range;
    std::wstring condition;
    std::wstring defaultValue;
    std::int32_t attributes = 0;
    std::uint8_t flag = 0;
};

class SetupData {
public:
    bool hasItems() const { return !items_.empty(); }
    // Appends an item; items with the same code stand in the list as often as they are added.
    void addItem(std::uint32_t code, const std::wstring& value, const std::wstring& range,
                 const std::wstring& condition, const std::wstring& defaultValue, std::int32_t attributes,
                 std::uint8_t flag);
    // The first item with the code; null when none.
    const SetupItem* findItem(std::uint32_t code) const;
    const std::vector<SetupItem>& items() const { return items_; }

private:
    std::vector<SetupItem> items_;
};
