#include "core/testsupport/DateBuilders.hpp"

#include <cstdint>

namespace vm::testsupport {

vm::platform::SYSTEMTIME systemTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    vm::platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    st.wMilliseconds = static_cast<std::uint16_t>(ms);
    return st;
}

DateTime dateTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    return DateTime(systemTime(year, month, day, hour, minute, second, ms));
}

}  // namespace vm::testsupport
