#pragma once
// The one interface through which every settings record loads and saves itself. A stream is made for
// one direction: writing stores the values a record hands it, reading loads them back into the same
// fields. Each record has one routine that walks its values in a fixed order and calls `exchange` for
// each, so its load and its save can never disagree about the names.
//
// A concrete store supplies the primitives (sections, deletions, 32-bit, 64-bit and text values); the
// richer kinds are built here on them in a store-independent form:
//   bool, 8-bit, int, unsigned, enumerations  32-bit (signed 8-bit values sign-extended)
//   double                                    text, 17 significant digits, "." as decimal point
//   narrow text                               text (UTF-8 in memory)
//   DateTime                                  text "YYYY-MM-DDTHH:MM:SS" or "Infinity" when invalid
//   DateTimeSpan                              64-bit milliseconds
//   pair                                      name "_first", name "_second"
//   optional                                  name "_opt" (present), name "_val"
//   map                                       name "Count", then name i "Key" and name i "Value"
//   vector of records                         name "Count", then each record under the prefix name i "Value"
// A read that fails leaves its output as it was (a map excepted: it is emptied first). Records and-
// their exchanges together, so one missing value makes a load report false while the rest still load.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class DateTime;
class DateTimeSpan;
class DeviceAddr;
class RecurrenceSetting;

class SettingsStream {
public:
    explicit SettingsStream(bool writing) : writing_(writing) {}
    SettingsStream(const SettingsStream&) = delete;
    SettingsStream& operator=(const SettingsStream&) = delete;
    virtual ~SettingsStream() = default;

    // True when the stream stores values, false when it loads them.
    bool isWriting() const { return writing_; }

    // --- Primitives of a store.
    // Opens the section at `path` (creating it when missing) in place of the open one.
    virtual bool open(const std::wstring& path) = 0;
    // The same path in the system-wide defaults that stand for a new user's settings.
    virtual bool openDefaultUser(const std::wstring& path) = 0;
    virtual void close() = 0;
    virtual bool deleteSection(const std::wstring& name) = 0;
    virtual bool deleteAllSections() = 0;
    virtual bool deleteValue(const std::wstring& name) = 0;
    virtual bool deleteAllValues() = 0;
    virtual bool writeWString(const std::wstring& name, const std::wstring& value) = 0;
    virtual bool writeQword(const std::wstring& name, std::uint64_t value) = 0;
    virtual bool writeDword(const std::wstring& name, std::uint32_t value) = 0;
    // `multiLine` lets a store hand over texts kept as lists of lines; typed reads never ask for it.
    virtual bool readWString(const std::wstring& name, std::wstring& value, bool multiLine = false) = 0;
    virtual bool readQword(const std::wstring& name, std::uint64_t& value) = 0;
    virtual bool readDword(const std::wstring& name, std::uint32_t& value) = 0;
    // True for the user's settings file, the only store that keeps account data.
    virtual bool isRegistryStore() const { return false; }
    // How many values the open section holds: no stored list can have more entries, so a damaged
    // count cannot make a load walk billions of missing entries.
    virtual std::size_t valueCount() const = 0;

    // --- Value kinds built on the primitives.
    bool writeSchedule(const std::wstring& name, const RecurrenceSetting& value);
    bool writeDeviceAddr(const std::wstring& name, const DeviceAddr& value);
    bool writeTimeSpan(const std::wstring& name, const DateTimeSpan& value);
    bool writeDateTime(const std::wstring& name, const DateTime& value);
    bool writeString(const std::wstring& name, const std::string& value);
    bool writeByte(const std::wstring& name, std::uint8_t value);
    // `ipv4` in network byte order (its lowest byte is the first number), stored as dotted text.
    bool writeIpAddress(const std::wstring& name, std::uint32_t ipv4);

    bool readSchedule(const std::wstring& name, RecurrenceSetting& value);
    bool readDeviceAddr(const std::wstring& name, DeviceAddr& value);
    bool readTimeSpan(const std::wstring& name, DateTimeSpan& value);
    // "Infinity" gives an invalid time; a text of no other form fails and leaves `value` unchanged.
    bool readDateTime(const std::wstring& name, DateTime& value);
    bool readString(const std::wstring& name, std::string& value);
    bool readBool(const std::wstring& name, bool& value);
    // A text that is no address gives all bits set; true whenever the text was read.
    bool readIpAddress(const std::wstring& name, std::uint32_t& ipv4);

    // --- Two-way exchange: stores `value` when writing, loads into it when reading.
    bool exchange(const std::wstring& name, bool& value);
    bool exchange(const std::wstring& name, signed char& value);
    bool exchange(const std::wstring& name, unsigned char& value);
    bool exchange(const std::wstring& name, int& value);
    bool exchange(const std::wstring& name, unsigned int& value);
    bool exchange(const std::wstring& name, double& value);
    bool exchange(const std::wstring& name, std::wstring& value);
    bool exchange(const std::wstring& name, std::string& value);
    bool exchange(const std::wstring& name, DateTime& value);
    bool exchange(const std::wstring& name, DateTimeSpan& value);

    template <class E>
    requires std::is_enum_v<E>
    bool exchange(const std::wstring& name, E& value) {
        auto raw = static_cast<std::int32_t>(value);
        if (!exchange(name, raw))
            return false;
        value = static_cast<E>(raw);
        return true;
    }

    // When "_first" cannot be read, "_second" is not tried.
    template <class A, class B>
    bool exchange(const std::wstring& name, std::pair<A, B>& value) {
        if (!exchange(name + L"_first", value.first))
            return false;
        return exchange(name + L"_second", value.second);
    }

    // "_val" is always written (a default value when empty); reading needs both values.
    template <class T>
    bool exchange(const std::wstring& name, std::optional<T>& value) {
        bool present = value.has_value();
        T item = present ? *value : T{};
        if (!exchange(name + L"_opt", present))
            return false;
        if (!exchange(name + L"_val", item))
            return false;
        if (!writing_) {
            value.reset();
            if (present)
                value = std::move(item);
        }
        return true;
    }

    template <class K, class V>
    bool exchange(const std::wstring& name, std::map<K, V>& value) {
        return exchangeMap(name, value, [this](const std::wstring& n, V& v) { return exchange(n, v); });
    }

    // A map whose values are exchanged by `exchangeValue(name, value)`. Reading empties the map, then
    // inserts every entry whose key and value were both read; single failed entries are skipped.
    template <class K, class V, class ExchangeValue>
    bool exchangeMap(const std::wstring& name, std::map<K, V>& value, ExchangeValue exchangeValue) {
        if (writing_) {
            int count = static_cast<int>(value.size());
            if (!exchange(name + L"Count", count))
                return false;
            int i = 0;
            for (auto& [key, item] : value) {
                K k = key;
                const std::wstring prefix = name + std::to_wstring(i);
                if (exchange(prefix + L"Key", k) && exchangeValue(prefix + L"Value", item))
                    ++i;
            }
            return true;
        }
        value.clear();
        int count = 0;
        if (!exchange(name + L"Count", count))
            return false;
        for (int i = 0; i < readableEntries(count); ++i) {
            const std::wstring prefix = name + std::to_wstring(i);
            K key{};
            V item{};
            if (exchange(prefix + L"Key", key) && exchangeValue(prefix + L"Value", item))
                value.insert_or_assign(std::move(key), std::move(item));
        }
        return true;
    }

    // A vector of records, each with its routine `serialize(SettingsStream*, prefix)`. Reading reuses
    // one element for every index, so a value an entry lacks keeps what the entry before gave it; an
    // entry whose routine fails is left out. A missing count leaves the vector as it was.
    template <class R>
    requires requires(R r, SettingsStream* s, const std::wstring& p) {
        { r.serialize(s, p) } -> std::convertible_to<bool>;
    }
    bool exchange(const std::wstring& name, std::vector<R>& value) {
        int count = static_cast<int>(value.size());
        if (!exchange(name + L"Count", count))
            return false;
        if (writing_) {
            for (int i = 0; i < count; ++i)
                value[static_cast<std::size_t>(i)].serialize(this, name + std::to_wstring(i) + L"Value");
            return true;
        }
        value.clear();
        R element{};
        for (int i = 0; i < readableEntries(count); ++i) {
            if (element.serialize(this, name + std::to_wstring(i) + L"Value"))
                value.push_back(element);
        }
        return true;
    }

    bool exchange(const std::wstring& name, RecurrenceSetting& value);
    bool exchange(const std::wstring& name, DeviceAddr& value);

private:
    int readableEntries(int count) const {
        const std::size_t limit = valueCount();
        return count < 0 ? 0 : static_cast<std::size_t>(count) > limit ? static_cast<int>(limit) : count;
    }

    bool writing_;
};

// Settings texts of a double: the shortest exact form C code gives with "%.17g", locale-free.
std::wstring settingsDoubleText(double value);
// The whole text must be a number ("+" and "-" signs, "nan" and "inf" allowed); false otherwise.
bool parseSettingsDouble(const std::wstring& text, double& value);
// Settings text of a time: "YYYY-MM-DDTHH:MM:SS" (milliseconds rounded, then cut), "Infinity" when invalid.
std::wstring settingsDateTimeText(const DateTime& value);
bool parseSettingsDateTime(const std::wstring& text, DateTime& value);
