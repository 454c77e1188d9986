#include "core/base/RecurrenceSetting.hpp"

#include <algorithm>

// Minutes and seconds stop at 58: the stored settings have always been limited so.
void RecurrenceSetting::setSeconds(int value) noexcept {
    seconds_ = std::clamp(value, 0, 58);
}

void RecurrenceSetting::setMinutes(int value) noexcept {
    minutes_ = std::clamp(value, 0, 58);
}

void RecurrenceSetting::setHour(int value) noexcept {
    hour_ = std::clamp(value, 0, 23);
}

void RecurrenceSetting::setWeekday(int value) noexcept {
    weekday_ = std::clamp(value, 0, 6);
}

void RecurrenceSetting::setMonthDay(int value) noexcept {
    monthDay_ = std::clamp(value, 1, 31);
}

void RecurrenceSetting::set(int kind, int first, int second) {
    kind_ = kind;
    setHour(first);
    switch (kind) {
        case weekly:
            setWeekday(second);
            break;
        case monthly:
            setMonthDay(second);
            break;
        case daily:
            setMinutes(second);
            break;
        case interval:
            if (first == inHours) {
                setHour(second);
                minutes_ = 0;
                seconds_ = 0;
            } else {
                hour_ = 0;
                setMinutes(first == inMinutes ? second : 0);
                setSeconds(first == inMinutes ? 0 : second);
            }
            break;
        default:
            break;
    }
}
