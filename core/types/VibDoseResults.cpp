#include "core/types/VibDoseResults.hpp"

#include <array>

namespace {

using R = VibDoseResults;

// One value of the record: its flag, result kind and member (exactly one of the three is set).
struct Row {
    std::uint64_t flag;
    std::int32_t simpleType;
    Db100 R::*level;
    std::int32_t R::*points;
    DateTimeSpan R::*span;
};

constexpr Row L(std::uint64_t flag, std::int32_t type, Db100 R::*m) {
    return {flag, type, m, nullptr, nullptr};
}
constexpr Row P(std::uint64_t flag, std::int32_t type, std::int32_t R::*m) {
    return {flag, type, nullptr, m, nullptr};
}
constexpr Row S(std::uint64_t flag, std::int32_t type, DateTimeSpan R::*m) {
    return {flag, type, nullptr, nullptr, m};
}
constexpr std::uint64_t H(std::uint32_t bits) {
    return R::highWord(bits);
}

// In the order in which the values are listed.
const std::array<Row, 43> rows = {{
    L(0x1, 40, &R::maxRms),
    L(0x2, 41, &R::maxVdv),
    L(0x4, 38, &R::ahv),
    L(0x8, 30, &R::currentDose),
    L(0x10, 31, &R::dailyDose),
    P(0x10000000, 195, &R::currentPoints),
    P(0x20000000, 196, &R::dailyPoints),
    L(0x20, 32, &R::currentExposure),
    L(0x40, 33, &R::dailyExposure),
    S(0x80, 34, &R::eavTotalTime),
    S(0x100, 35, &R::eavTimeLeft),
    S(0x200, 36, &R::elvTotalTime),
    S(0x400, 37, &R::elvTimeLeft),
    S(0x800, 146, &R::ndnTotalTime),
    S(0x1000, 147, &R::ndnTimeLeft),
    L(0x2000, 159, &R::a8),
    L(0x4000, 160, &R::a4),
    L(0x8000, 161, &R::a1),
    L(0x10000, 162, &R::vectorVdv),
    L(0x20000, 163, &R::dailyDoseVec),
    L(0x40000, 164, &R::dailyExposureVec),
    S(0x80000, 165, &R::vaeRms),
    S(0x100000, 166, &R::vaeRmsTimeLeft),
    S(0x200000, 167, &R::vleRms),
    S(0x400000, 168, &R::vleRmsTimeLeft),
    S(0x800000, 169, &R::vaeVdv),
    S(0x1000000, 170, &R::vaeVdvTimeLeft),
    S(0x2000000, 171, &R::vleVdv),
    S(0x4000000, 172, &R::vleVdvTimeLeft),
    L(H(0x1), 197, &R::vdvr),
    L(H(0x2), 198, &R::aren),
    L(H(0x4), 199, &R::vdvExpX),
    L(H(0x8), 200, &R::vdvExpY),
    L(H(0x10), 201, &R::vdvExpZ),
    S(H(0x20), 202, &R::vaeAren),
    S(H(0x40), 203, &R::vaeArenTimeLeft),
    S(H(0x80), 204, &R::vleAren),
    S(H(0x100), 205, &R::vleArenTimeLeft),
    S(H(0x200), 206, &R::vaeVdvr),
    S(H(0x400), 207, &R::vaeVdvrTimeLeft),
    S(H(0x800), 208, &R::vleVdvr),
    S(H(0x1000), 209, &R::vleVdvrTimeLeft),
    L(0x8000000, 39, &R::vector),
}};

const Row* findRow(std::uint64_t flag) {
    for (const Row& row : rows) {
        if (row.flag == flag) {
            return &row;
        }
    }
    return nullptr;
}

std::uint32_t lowOf(std::uint64_t flag) {
    return static_cast<std::uint32_t>(flag);
}
std::uint32_t highOf(std::uint64_t flag) {
    return static_cast<std::uint32_t>(flag >> 32);
}

// The row of a flag that is present in the record and names exactly one value.
const Row* presentRow(const R& r, std::uint32_t lowBits, std::int32_t highBits) {
    const std::uint64_t flag = R::makeFlag(lowBits, highBits);
    if ((flag & r.vibDoseResultsMask) == 0) {
        return nullptr;
    }
    return findRow(flag);
}

}  // namespace

bool VibDoseResults::getResult(std::uint32_t lowBits, std::int32_t highBits, Db100& out) const {
    const Row* row = presentRow(*this, lowBits, highBits);
    if (row == nullptr || row->level == nullptr) {
        return false;
    }
    out = this->*(row->level);
    return true;
}

bool VibDoseResults::getPoints(std::uint32_t lowBits, std::int32_t highBits, int& out) const {
    const Row* row = presentRow(*this, lowBits, highBits);
    if (row == nullptr || row->points == nullptr) {
        return false;
    }
    out = this->*(row->points);
    return true;
}

bool VibDoseResults::getSpan(std::uint32_t lowBits, std::int32_t highBits, DateTimeSpan& out) const {
    const Row* row = presentRow(*this, lowBits, highBits);
    if (row == nullptr || row->span == nullptr) {
        return false;
    }
    out = this->*(row->span);
    return true;
}

bool VibDoseResults::isLevelBit(std::uint32_t lowBits, std::int32_t highBits) {
    const Row* row = findRow(makeFlag(lowBits, highBits));
    return row != nullptr && row->level != nullptr;
}

bool VibDoseResults::isPointsBit(std::uint32_t lowBits, std::int32_t highBits) {
    const Row* row = findRow(makeFlag(lowBits, highBits));
    return row != nullptr && row->points != nullptr;
}

bool VibDoseResults::isSpanBit(std::uint32_t lowBits, std::int32_t highBits) {
    const Row* row = findRow(makeFlag(lowBits, highBits));
    return row != nullptr && row->span != nullptr;
}

ComplexResultType VibDoseResults::MakeComplexResultType(std::uint64_t flag) {
    const Row* row = findRow(flag);
    return row != nullptr ? ComplexResultType(row->simpleType) : ComplexResultType();
}

std::uint64_t VibDoseResults::getResultBit(const ComplexResultType& type) {
    for (const Row& row : rows) {
        if (row.simpleType == type.simple_type) {
            return row.flag;
        }
    }
    return 0;
}

bool VibDoseResults::setLevel(Db100 value, const ComplexResultType& type) {
    const std::uint64_t flag = getResultBit(type);
    if (flag == 0 || (vibDoseResultsMask & flag) != 0) {
        return false;
    }
    const Row* row = findRow(flag);
    if (row->level == nullptr) {
        return false;
    }
    this->*(row->level) = value;
    vibDoseResultsMask |= flag;
    return true;
}

bool VibDoseResults::setSpan(DateTimeSpan value, const ComplexResultType& type) {
    const std::uint64_t flag = getResultBit(type);
    if (flag == 0 || (vibDoseResultsMask & flag) != 0) {
        return false;
    }
    const Row* row = findRow(flag);
    if (row->span == nullptr) {
        return false;
    }
    this->*(row->span) = value;
    vibDoseResultsMask |= flag;
    return true;
}

void VibDoseResults::forEachValue(const Visitor& visitor) {
    for (const Row& row : rows) {
        if ((vibDoseResultsMask & row.flag) == 0) {
            continue;
        }
        ValueRef value = row.level != nullptr    ? ValueRef(&(this->*(row.level)))
                         : row.points != nullptr ? ValueRef(&(this->*(row.points)))
                                                 : ValueRef(&(this->*(row.span)));
        visitor(value, lowOf(row.flag), highOf(row.flag));
    }
}

void VibDoseResults::forEachValue(const ConstVisitor& visitor) const {
    for (const Row& row : rows) {
        if ((vibDoseResultsMask & row.flag) == 0) {
            continue;
        }
        ConstValueRef value = row.level != nullptr    ? ConstValueRef(&(this->*(row.level)))
                              : row.points != nullptr ? ConstValueRef(&(this->*(row.points)))
                                                      : ConstValueRef(&(this->*(row.span)));
        visitor(value, lowOf(row.flag), highOf(row.flag));
    }
}

bool VibDoseResults::visitValue(const Visitor& visitor, std::uint32_t lowBits, std::int32_t highBits) {
    const std::uint64_t flag = makeFlag(lowBits, highBits);
    if ((flag & vibDoseResultsMask) == 0) {
        return false;
    }
    forEachValue([&](ValueRef value, std::uint32_t low, std::uint32_t high) {
        if ((low | highWord(high)) == flag) {
            visitor(value, low, high);
        }
    });
    return true;
}

bool VibDoseResults::visitValue(const ConstVisitor& visitor, std::uint32_t lowBits,
                                std::int32_t highBits) const {
    const std::uint64_t flag = makeFlag(lowBits, highBits);
    if ((flag & vibDoseResultsMask) == 0) {
        return false;
    }
    forEachValue([&](ConstValueRef value, std::uint32_t low, std::uint32_t high) {
        if ((low | highWord(high)) == flag) {
            visitor(value, low, high);
        }
    });
    return true;
}
