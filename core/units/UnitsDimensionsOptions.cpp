#include "core/units/UnitsDimensionsOptions.hpp"

#include "core/types/SettingsStream.hpp"

namespace {

struct Quantity {
    int unitKind;
    PrefixInfo UnitsDimensionsOptions::*prefix;
    bool UnitsDimensionsOptions::*res;
    const wchar_t* prefixName;
    const wchar_t* resName;
};

// In stored order.
const Quantity quantities[] = {
    {1, &UnitsDimensionsOptions::pressurePrefix, &UnitsDimensionsOptions::pressureRes, L"PressurePrefix",
     L"PressureRes"},
    {2, &UnitsDimensionsOptions::accPrefix, &UnitsDimensionsOptions::accRes, L"AccPrefix", L"AccRes"},
    {3, &UnitsDimensionsOptions::velPrefix, &UnitsDimensionsOptions::velRes, L"VelPrefix", L"VelRes"},
    {4, &UnitsDimensionsOptions::dilPrefix, &UnitsDimensionsOptions::dilRes, L"DilPrefix", L"DilRes"},
    {12, &UnitsDimensionsOptions::dosePrefix, &UnitsDimensionsOptions::doseRes, L"DosePrefix", L"DoseRes"},
    {9, &UnitsDimensionsOptions::siPrefix, &UnitsDimensionsOptions::siRes, L"SIPrefix", L"SIRes"},
    {14, &UnitsDimensionsOptions::timePrefix, &UnitsDimensionsOptions::timeRes, L"TimePrefix", L"TimeRes"},
};

const Quantity* quantity(int unitKind) {
    for (const auto& q : quantities) {
        if (q.unitKind == unitKind)
            return &q;
    }
    return nullptr;
}

}  // namespace

UnitsDimensionsOptions::Slot UnitsDimensionsOptions::slot(int unitKind) {
    const Quantity* q = quantity(unitKind);
    return q ? q->prefix : nullptr;
}

UnitsDimensionsOptions::Flag UnitsDimensionsOptions::flag(int unitKind) {
    const Quantity* q = quantity(unitKind);
    return q ? q->res : nullptr;
}

bool UnitsDimensionsOptions::hasPrefix(int unitKind) {
    return slot(unitKind) != nullptr;
}

const PrefixInfo& UnitsDimensionsOptions::prefixFor(int unitKind) const {
    const Slot s = slot(unitKind);
    return s ? this->*s : defaultPrefix;
}

bool UnitsDimensionsOptions::setPrefix(int unitKind, const PrefixInfo& prefix) {
    const Slot s = slot(unitKind);
    if (!s)
        return false;
    this->*s = prefix;
    return true;
}

void UnitsDimensionsOptions::resetPrefixes() {
    const PrefixInfo& none = PrefixInfo::fromType(PrefixInfo::noPrefix);
    defaultPrefix = none;
    for (const auto& q : quantities)
        this->*q.prefix = none;
}

bool UnitsDimensionsOptions::appliesBeyondLogger(int unitKind) const {
    const Flag f = flag(unitKind);
    return f && this->*f;
}

void UnitsDimensionsOptions::setAppliesBeyondLogger(int unitKind, bool on) {
    if (const Flag f = flag(unitKind))
        this->*f = on;
}

bool UnitsDimensionsOptions::serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    if (!stream || !(defaultUser ? stream->openDefaultUser(path) : stream->open(path)))
        return false;
    const bool reading = !stream->isWriting();
    if (reading)
        resetPrefixes();
    bool ok = true;
    for (const auto& q : quantities) {
        int index = (this->*q.prefix).type;
        ok = stream->exchange(q.prefixName, index) && ok;
        if (reading && index >= 0 && index < PrefixInfo::tableSize)
            this->*q.prefix = PrefixInfo::fromType(index);
    }
    for (const auto& q : quantities)
        ok = stream->exchange(q.resName, this->*q.res) && ok;
    stream->close();
    return ok;
}
