// The unit detail commands read when a unit is identified: clock, free memory, names, calibrations,
// and the unit list of a dock.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/base/CommException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/USBComm2.hpp"
#include "platform/TextCodec.hpp"

namespace {

// A unit of the given type, sub-type and firmware, for the model tests.
struct UnitModel {
    UnitInfo info;
    std::int32_t level;  // firmware version x 10 + build

    UnitModel(std::int32_t type, std::int32_t subType, std::int32_t version, std::int32_t build) {
        info.unitType = type;
        info.unitSubType = subType;
        level = version * 10 + build;
    }
    bool is(const wchar_t* model) const { return info.isModel(model); }
    bool is(const wchar_t* model, std::initializer_list<std::int32_t> subTypes) const {
        if (!is(model))
            return false;
        for (std::int32_t s : subTypes) {
            if (info.unitSubType == s)
                return true;
        }
        return false;
    }
};

// Unsigned numbers, each followed by one separator character of any kind.
bool readNumbers(const std::string& text, std::size_t from, std::uint32_t* values, int count,
                 bool lastSeparator = true) {
    std::size_t i = from;
    for (int n = 0; n < count; ++n) {
        std::uint32_t v = 0;
        const char* begin = text.data() + i;
        const auto [p, ec] = std::from_chars(begin, text.data() + text.size(), v);
        if (ec != std::errc() || v > 0xFFFF)
            return false;
        values[n] = v;
        i = static_cast<std::size_t>(p - text.data());
        if (n + 1 < count || lastSeparator) {
            if (i >= text.size())
                return false;
            ++i;
        }
    }
    return true;
}

// The local date of hour, minute, second, day, month, year.
DateTime localDate(const std::uint32_t* hmsdmy) {
    vm::platform::SYSTEMTIME st;
    st.wHour = static_cast<std::uint16_t>(hmsdmy[0]);
    st.wMinute = static_cast<std::uint16_t>(hmsdmy[1]);
    st.wSecond = static_cast<std::uint16_t>(hmsdmy[2]);
    st.wDay = static_cast<std::uint16_t>(hmsdmy[3]);
    st.wMonth = static_cast<std::uint16_t>(hmsdmy[4]);
    st.wYear = static_cast<std::uint16_t>(hmsdmy[5]);
    return DateTime(st);
}

// The text from `from` up to, not including, the reply's last character (its ";").
std::string valueUpToLast(const std::string& reply, std::size_t from) {
    return from + 1 <= reply.size() ? reply.substr(from, reply.size() - 1 - from) : std::string();
}

// Position of `head` in the reply when the reply goes on at least to p + 7; npos otherwise.
std::size_t detailAt(const std::string& reply, const std::string& head) {
    const auto p = reply.find(head);
    if (p == std::string::npos || reply.size() < p + 7)
        return std::string::npos;
    return p;
}

// Caps the calibration history a unit may announce: each record costs an exchange, and the count
// comes from the unit.
constexpr std::int64_t kMaxCalibrationRecords = 1000;

}  // namespace

std::string USBComm2::detailExchange(const DetailTarget& t, const std::string& command) {
    std::string reply;
    if (t.entry && t.entry->dock) {
        sendRoutedText(t.channel, *t.entry, t.route, t.unit, command, t.brk);
        readReply(t.channel, *t.entry, t.route, t.unit, reply, ";", t.brk);
    } else {
        writeLog(command, 1);
        writeText(t.channel, command, t.brk);
        readText(t.channel, reply, ";", t.brk);
        writeLog(reply, 0);
    }
    return reply;
}

void USBComm2::readUnitDetails(const DetailTarget& t, UsbUnitRecord& record) {
    const std::string rt = detailExchange(t, ";#7,RT;");
    const auto p = rt.find("#7,RT,");
    if (p != std::string::npos && rt.find("#7,RT,?;") == std::string::npos) {
        std::uint32_t v[6];
        if (readNumbers(rt, p + 6, v, 6)) {
            const DateTimeSpan offset = localDate(v) - DateTime::Now();
            record.clockOffset = offset.GetTotalMilliseconds();
        }
    }
    const std::int32_t type = record.unitType, sub = record.unitSubType;
    const std::int32_t version = record.firmwareVersion, build = record.firmwareBuild;
    record.freeMemory = readFreeMemory(t, type, sub, version, build);
    record.unitName = readUnitName(t, type, sub, version, build);
    readSetupName(t, type, sub, version, build, &record.setupName, &record.setupDate);
    std::vector<CalibrationRecord> calibrations;
    if (readCalibration(t, type, sub, version, build, calibrations))
        record.calibrations = std::move(calibrations);
}

std::int32_t USBComm2::readFreeMemory(const DetailTarget& t, std::int32_t type, std::int32_t sub,
                                      std::int32_t version, std::int32_t build) {
    const UnitModel u(type, sub, version, build);
    if (!(u.is(L"M24") || u.is(L"M31") || u.is(L"M23") || u.is(L"H51") || u.is(L"H53") || u.is(L"H57") ||
          u.is(L"M22", {3, 4}) || u.is(L"M20", {2})))
        return -1;
    long long total = 0;
    long long free = 0;
    if (u.is(L"M24", {2})) {
        const std::string reply = detailExchange(t, ";#7,BF;");
        if (reply.find("#7,?;") != std::string::npos || std::sscanf(reply.c_str(), "#7,BF,%lli;", &free) != 1)
            return -1;
        total = 65'011'712;
    } else {
        std::string reply = detailExchange(t, ";#7,NS;");
        if (reply.find("#7,?;") != std::string::npos ||
            std::sscanf(reply.c_str(), "#7,NS,%lli;", &total) != 1)
            return -1;
        reply = detailExchange(t, ";#7,NF;");
        if (reply.find("#7,?;") != std::string::npos || std::sscanf(reply.c_str(), "#7,NF,%lli;", &free) != 1)
            return -1;
    }
    // A unit that reports no memory at all has no percentage.
    if (total <= 0)
        return -1;
    return static_cast<std::int32_t>(
        std::trunc(static_cast<double>(free) / static_cast<double>(total) * 100.0));
}

std::int32_t USBComm2::getFreeMemory(std::int32_t type, std::int32_t sub, std::int32_t version,
                                     std::int32_t build, std::int32_t unitNumber,
                                     const std::stop_token& brk) {
    std::int32_t route = -1;
    auto entry = findEntry(unitNumber, &route);
    if (entry == instruments_.end())
        return -1;
    const DetailTarget t{entry->channel ? entry->channel.get() : &ownChannel_, &*entry, route, unitNumber,
                         brk};
    return readFreeMemory(t, type, sub, version, build);
}

std::wstring USBComm2::readUnitName(const DetailTarget& t, std::int32_t type, std::int32_t sub,
                                    std::int32_t version, std::int32_t build) {
    const UnitModel u(type, sub, version, build);
    if (!(u.is(L"M24") || u.is(L"M31") || u.is(L"M23") || u.is(L"M20", {2})))
        return {};
    const std::string reply = detailExchange(t, ";#7,UN;");
    const auto p = detailAt(reply, "#7,UN,");
    if (p == std::string::npos)
        return {};
    return vm::platform::fromCodePage(valueUpToLast(reply, p + 6));
}

void USBComm2::readSetupName(const DetailTarget& t, std::int32_t type, std::int32_t sub, std::int32_t version,
                             std::int32_t build, std::wstring* name, DateTime* date) {
    if (!name && !date)
        return;
    const UnitModel u(type, sub, version, build);
    if (!(u.is(L"M24") || u.is(L"M31")))
        return;
    if (u.is(L"M24", {1, 14, 18}) && u.level < 1075)
        return;
    std::string reply = detailExchange(t, ";#7,SN;");
    auto p = detailAt(reply, "#7,SN,");
    if (p == std::string::npos)
        return;
    if (name)
        *name = vm::platform::fromCodePage(valueUpToLast(reply, p + 6));
    if (date)
        *date = DateTime(false);
    if (!(sub == 2 || sub == 5 || u.level >= 1081))
        return;
    reply = detailExchange(t, ";#7,SD;");
    p = detailAt(reply, "#7,SD,");
    if (p == std::string::npos || !date)
        return;
    std::uint32_t v[6];
    if (readNumbers(reply, p + 6, v, 6, false))
        *date = localDate(v);
}

bool USBComm2::readCalibration(const DetailTarget& t, std::int32_t type, std::int32_t sub,
                               std::int32_t version, std::int32_t build,
                               std::vector<CalibrationRecord>& records) {
    const UnitModel u(type, sub, version, build);
    const bool has =
        (u.is(L"M24", {1, 14, 18}) && u.level >= 1124) || (u.is(L"M24", {2}) && u.level >= 1039) ||
        u.is(L"M24", {5, 17, 6, 7, 15, 19, 8, 16, 20}) || u.is(L"M31") || (u.is(L"M23") && u.level >= 1111) ||
        (u.is(L"M20", {2}) && u.level >= 1031) || u.is(L"M20", {3}) || u.is(L"H51", {2, 3, 4});
    if (!has)
        return false;
    if (u.is(L"M23") || u.is(L"M20")) {
        const std::string reply = detailExchange(t, ";#7,CT;");
        const auto p = detailAt(reply, "#7,CT,");
        if (p == std::string::npos)
            return false;
        std::vector<CalibrationRecord> dates;
        std::size_t i = p + 6;
        for (int group = 0; group < 3; ++group) {
            std::uint32_t dmyhms[6];
            if (!readNumbers(reply, i, dmyhms, 6))
                return false;
            for (int n = 0; n < 6; ++n)
                i = reply.find_first_not_of("0123456789", i) + 1;
            if (dmyhms[0] == 0 || dmyhms[1] == 0 || dmyhms[2] == 0)
                return false;
            const std::uint32_t hmsdmy[6] = {dmyhms[3], dmyhms[4], dmyhms[5],
                                             dmyhms[0], dmyhms[1], dmyhms[2]};
            dates.push_back({0, localDate(hmsdmy), 0});
        }
        records = std::move(dates);
        return true;
    }
    std::string reply = detailExchange(t, ";#7,CH;");
    auto p = detailAt(reply, "#7,CH,");
    if (p == std::string::npos)
        return false;
    std::int64_t count = 0;
    const std::string countText = valueUpToLast(reply, p + 6);
    const auto [cp, cec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (cec != std::errc() || count < 0 || count > kMaxCalibrationRecords)
        return false;
    records.clear();
    for (std::int64_t n = 1; n <= count; ++n) {
        reply = detailExchange(t, ";#7,CH," + std::to_string(n) + ";");
        p = detailAt(reply, "#7,CH,");
        if (p == std::string::npos)
            return false;
        const std::string text = valueUpToLast(reply, p + 6);
        long long number = 0;
        int kind = 0;
        unsigned h = 0, mi = 0, s = 0, d = 0, mo = 0, y = 0;
        int whole = 0;
        int fraction = 0;
        if (std::sscanf(text.c_str(), "%lli%*c%i%*c%u%*c%u%*c%u%*c%u%*c%u%*c%u%*c%i%*c%i", &number, &kind, &h,
                        &mi, &s, &d, &mo, &y, &whole, &fraction) != 10)
            return false;
        const std::uint32_t hmsdmy[6] = {h, mi, s, d, mo, y};
        const std::int32_t product = whole * 100;
        records.push_back({kind, localDate(hmsdmy), product < 0 ? product - fraction : product + fraction});
    }
    return true;
}

void USBComm2::readDockUnitList(UsbChannel* channel, std::int32_t route, std::vector<std::int32_t>& units,
                                const std::stop_token& brk) {
    const std::string command = "#@" + std::to_string(route) + ",7,UL;";
    writeLog(command, 1);
    writeText(channel, command, brk);
    std::string reply;
    readText(channel, reply, ";", brk);
    writeLog(reply, 0);
    const auto p = reply.find("#7,UL,");
    if (p == std::string::npos)
        throw CommException(14);
    const std::string list = valueUpToLast(reply, p + 6);
    std::size_t start = 0;
    for (;;) {
        const auto comma = list.find(',', start);
        units.push_back(static_cast<std::int32_t>(std::atoi(list.substr(start, comma - start).c_str())));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}
