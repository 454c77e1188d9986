#include "core/types/SettingsStream.hpp"

#include <arpa/inet.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/RecurrenceSetting.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/DeviceAddr.hpp"

namespace {

// An invalid time is stored under this fixed text, whatever the user-interface language, so that
// a change of language cannot make stored times unreadable.
constexpr wchar_t invalidTimeText[] = L"Infinity";
constexpr unsigned invalidTimeTextId = 3137;

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::wstring::npos)
            return parts;
        start = at + 1;
    }
}

// The C library's decimal rule: leading digits, 0 when there are none.
int decimalPrefix(const std::wstring& text) {
    return static_cast<int>(std::wcstoll(text.c_str(), nullptr, 10));
}

bool asciiOnly(const std::wstring& text, std::string& out) {
    out.clear();
    for (const wchar_t c : text) {
        if (c < 0 || c > 0x7F)
            return false;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

// Reads exactly `digits` decimal digits at `pos`.
bool fixedNumber(const std::string& text, std::size_t pos, std::size_t digits, int& value) {
    if (pos + digits > text.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::wstring settingsDoubleText(double value) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return Utf8ToWide(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool parseSettingsDouble(const std::wstring& text, double& value) {
    std::string narrow;
    if (text.empty() || !asciiOnly(text, narrow))
        return false;
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    if (*first == '+')
        ++first;
    double parsed = 0;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

std::wstring settingsDateTimeText(const DateTime& value) {
    if (!value.IsValid())
        return invalidTimeText;
    const auto st = value.RoundForDisplay(true).GetSystemTime();
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return buffer;
}

bool parseSettingsDateTime(const std::wstring& text, DateTime& value) {
    if (text == invalidTimeText || text == LoadResString(invalidTimeTextId)) {
        value = DateTime(false);
        return true;
    }
    std::string s;
    if (text.size() != 19 || !asciiOnly(text, s) || s[4] != '-' || s[7] != '-' || s[10] != 'T' ||
        s[13] != ':' || s[16] != ':')
        return false;
    int year, month, day, hour, minute, second;
    if (!fixedNumber(s, 0, 4, year) || !fixedNumber(s, 5, 2, month) || !fixedNumber(s, 8, 2, day) ||
        !fixedNumber(s, 11, 2, hour) || !fixedNumber(s, 14, 2, minute) || !fixedNumber(s, 17, 2, second))
        return false;
    vm::platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    double days = 0;
    if (!vm::platform::systemTimeToVariantTime(st, days))
        return false;
    value = DateTime(st);
    return value.IsValid();
}

bool SettingsStream::writeSchedule(const std::wstring& name, const RecurrenceSetting& value) {
    int third = 0;
    switch (value.kind()) {
        case RecurrenceSetting::weekly:
            third = value.weekday();
            break;
        case RecurrenceSetting::monthly:
            third = value.monthDay();
            break;
        case RecurrenceSetting::daily:
        case RecurrenceSetting::interval:
            third = value.minutes();
            break;
        default:
            break;
    }
    std::wstring text =
        std::to_wstring(value.kind()) + L',' + std::to_wstring(value.hour()) + L',' + std::to_wstring(third);
    if (value.kind() == RecurrenceSetting::interval)
        text += L',' + std::to_wstring(value.seconds());
    return writeWString(name, text);
}

bool SettingsStream::readSchedule(const std::wstring& name, RecurrenceSetting& value) {
    std::wstring text;
    if (!readWString(name, text))
        return false;
    const auto parts = split(text, L',');
    if (parts.size() < 3)
        return false;
    const int kind = decimalPrefix(parts[0]);
    const int hour = decimalPrefix(parts[1]);
    const int third = decimalPrefix(parts[2]);
    if (kind != RecurrenceSetting::interval) {
        value.set(kind, hour, third);
        return true;
    }
    if (parts.size() < 4)
        return false;
    const int second = decimalPrefix(parts[3]);
    if (hour >= 1)
        value.set(kind, RecurrenceSetting::inHours, hour);
    else if (third < 1)
        value.set(kind, RecurrenceSetting::inSeconds, second);
    else
        value.set(kind, RecurrenceSetting::inMinutes, third);
    return true;
}

bool SettingsStream::writeDeviceAddr(const std::wstring& name, const DeviceAddr& value) {
    return writeString(name, value.toSettingsText());
}

bool SettingsStream::readDeviceAddr(const std::wstring& name, DeviceAddr& value) {
    std::string text;
    return readString(name, text) && value.fromSettingsText(text);
}

bool SettingsStream::writeTimeSpan(const std::wstring& name, const DateTimeSpan& value) {
    return writeQword(name, static_cast<std::uint64_t>(value.GetTotalMilliseconds()));
}

bool SettingsStream::readTimeSpan(const std::wstring& name, DateTimeSpan& value) {
    std::uint64_t ms = 0;
    if (!readQword(name, ms))
        return false;
    value = DateTimeSpan(static_cast<std::int64_t>(ms));
    return true;
}

bool SettingsStream::writeDateTime(const std::wstring& name, const DateTime& value) {
    return writeWString(name, settingsDateTimeText(value));
}

bool SettingsStream::readDateTime(const std::wstring& name, DateTime& value) {
    std::wstring text;
    return readWString(name, text) && parseSettingsDateTime(text, value);
}

bool SettingsStream::writeString(const std::wstring& name, const std::string& value) {
    return writeWString(name, Utf8ToWide(value));
}

bool SettingsStream::readString(const std::wstring& name, std::string& value) {
    std::wstring text;
    if (!readWString(name, text))
        return false;
    value = WideToUtf8(text);
    return true;
}

bool SettingsStream::writeByte(const std::wstring& name, std::uint8_t value) {
    return writeDword(name, value);
}

bool SettingsStream::readBool(const std::wstring& name, bool& value) {
    std::uint32_t raw = 0;
    if (!readDword(name, raw))
        return false;
    value = raw != 0;
    return true;
}

bool SettingsStream::writeIpAddress(const std::wstring& name, std::uint32_t ipv4) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%u.%u.%u.%u", ipv4 & 0xFFu, (ipv4 >> 8) & 0xFFu,
                  (ipv4 >> 16) & 0xFFu, (ipv4 >> 24) & 0xFFu);
    return writeString(name, buffer);
}

bool SettingsStream::readIpAddress(const std::wstring& name, std::uint32_t& ipv4) {
    std::string text;
    if (!readString(name, text))
        return false;
    // inet_addr gives the address in network byte order in memory; the first number is the first byte.
    const in_addr_t address = ::inet_addr(text.c_str());
    unsigned char bytes[4];
    std::memcpy(bytes, &address, 4);
    ipv4 = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool SettingsStream::exchange(const std::wstring& name, bool& value) {
    return writing_ ? writeByte(name, value ? 1 : 0) : readBool(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, signed char& value) {
    if (writing_)
        return writeDword(name, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    std::uint32_t raw = 0;
    if (!readDword(name, raw))
        return false;
    value = static_cast<signed char>(raw & 0xFFu);
    return true;
}

bool SettingsStream::exchange(const std::wstring& name, unsigned char& value) {
    if (writing_)
        return writeByte(name, value);
    std::uint32_t raw = 0;
    if (!readDword(name, raw))
        return false;
    value = static_cast<unsigned char>(raw & 0xFFu);
    return true;
}

bool SettingsStream::exchange(const std::wstring& name, int& value) {
    if (writing_)
        return writeDword(name, static_cast<std::uint32_t>(value));
    std::uint32_t raw = 0;
    if (!readDword(name, raw))
        return false;
    value = static_cast<int>(raw);
    return true;
}

bool SettingsStream::exchange(const std::wstring& name, unsigned int& value) {
    if (writing_)
        return writeDword(name, value);
    return readDword(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, double& value) {
    if (writing_)
        return writeWString(name, settingsDoubleText(value));
    std::wstring text;
    return readWString(name, text) && parseSettingsDouble(text, value);
}

bool SettingsStream::exchange(const std::wstring& name, std::wstring& value) {
    return writing_ ? writeWString(name, value) : readWString(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, std::string& value) {
    return writing_ ? writeString(name, value) : readString(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, DateTime& value) {
    return writing_ ? writeDateTime(name, value) : readDateTime(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, DateTimeSpan& value) {
    return writing_ ? writeTimeSpan(name, value) : readTimeSpan(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, RecurrenceSetting& value) {
    return writing_ ? writeSchedule(name, value) : readSchedule(name, value);
}

bool SettingsStream::exchange(const std::wstring& name, DeviceAddr& value) {
    return writing_ ? writeDeviceAddr(name, value) : readDeviceAddr(name, value);
}
