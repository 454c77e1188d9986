#include "core/types/MeasureTrackingFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"

namespace {

constexpr std::string_view recordWord = "<MeasurementTrackingRecord";
constexpr std::int64_t fiveMinutesMs = 300000;

bool isSeparator(char c) {
    return c == '=' || c == '\r' || c == '\n' || c == ' ';
}

// "year/month/day hour:minute:second"; false (member untouched) unless all six numbers are there.
bool readTimestamp(const std::string& v, DateTime& out) {
    short y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(v.c_str(), "%hd/%hd/%hd %hd:%hd:%hd", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    vm::platform::SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(y);
    st.wMonth = static_cast<std::uint16_t>(mo);
    st.wDay = static_cast<std::uint16_t>(d);
    st.wHour = static_cast<std::uint16_t>(h);
    st.wMinute = static_cast<std::uint16_t>(mi);
    st.wSecond = static_cast<std::uint16_t>(s);
    out = DateTime(st);  // invalid when the numbers form no calendar time
    return true;
}

// "52d 13m 47.125s N"; false unless all four items are read, the degree and minute read before a
// failure staying in `out`.
bool readPosition(const std::string& v, GPSPosition& out) {
    int degree = 0, minute = 0;
    double seconds = 0;
    char direction = 0;
    const int n = std::sscanf(v.c_str(), "%dd %dm %lfs %c", &degree, &minute, &seconds, &direction);
    if (n >= 1)
        out.degree = degree;
    if (n >= 2)
        out.minute = minute;
    if (n < 4)
        return false;
    const double whole = std::trunc(seconds);
    out.second = static_cast<std::int32_t>(whole);
    out.millisecond = static_cast<std::int32_t>(std::lround((seconds - whole) * 1000.0));
    out.direction = static_cast<unsigned char>(direction);
    return true;
}

// A decimal number; `out` keeps its value when none can be read.
template <class T>
void readNumber(const std::wstring& v, T& out) {
    std::wistringstream in(v);
    T value{};
    if (in >> value)
        out = value;
}

std::int64_t readSize(const std::wstring& v) {
    std::uint64_t size = 0;
    readNumber(v, size);
    return static_cast<std::int64_t>(std::min<std::uint64_t>(size, std::numeric_limits<std::int64_t>::max()));
}

// Stores one attribute into the record.
void storeAttribute(const std::wstring& name, const std::string& raw, MeasureTracking& r) {
    using M = MeasureTracking;
    const std::wstring value = Utf8ToWide(raw);
    auto number = [&](std::int32_t& member, std::uint32_t bit) {
        readNumber(value, member);
        r.fieldsMask |= bit;
    };
    auto optionalNumber = [&](std::int32_t& member, std::uint32_t bit) {
        if (value.empty())
            return;
        number(member, bit);
    };
    auto text = [&](std::wstring& member, std::uint32_t bit) {
        member = value;
        r.fieldsMask |= bit;
    };
    auto time = [&](DateTime& member, std::uint32_t bit) {
        if (readTimestamp(raw, member))
            r.fieldsMask |= bit;
    };
    auto position = [&](GPSPosition& member, std::uint32_t bit) {
        if (readPosition(raw, member))
            r.fieldsMask |= bit;
    };
    if (name == L"unitType")
        readNumber(value, r.unitInfo.unitType);
    else if (name == L"unitSubType")
        readNumber(value, r.unitInfo.unitSubType);
    else if (name == L"unitNumber")
        readNumber(value, r.unitInfo.unitNumber);
    else if (name == L"unitTimestamp")
        time(r.unitTimestamp, M::unitTimestampBit);
    else if (name == L"trelMobileTimestamp")
        time(r.mobileTimestamp, M::mobileTimestampBit);
    else if (name == L"trelMobileTimezone") {
        readNumber(value.size() >= 2 && value[0] == L'+' ? value.substr(1) : value, r.mobileTimezone);
        r.fieldsMask |= M::mobileTimezoneBit;
    } else if (name == L"unitLatitude")
        position(r.unitLatitude, M::unitLatitudeBit);
    else if (name == L"unitLongtitude")
        position(r.unitLongtitude, M::unitLongtitudeBit);
    else if (name == L"mobileLatitude")
        position(r.mobileLatitude, M::mobileLatitudeBit);
    else if (name == L"mobileLongtitude")
        position(r.mobileLongtitude, M::mobileLongtitudeBit);
    else if (name == L"resultFile")
        text(r.resultFile, M::resultFileBit);
    else if (name == L"loggerFile")
        text(r.loggerFile, M::loggerFileBit);
    else if (name == L"commentary")
        text(r.comment, M::commentBit);
    else if (name == L"photoFile")
        text(r.photoFile, M::photoFileBit);
    else if (name == L"audioCommentFile")
        text(r.audioCommentFile, M::audioCommentFileBit);
    else if (name == L"videoClipFile")
        text(r.videoClipFile, M::videoClipFileBit);
    else if (name == L"weatherPressure")
        number(r.weatherPressure, M::weatherPressureBit);
    else if (name == L"weatherHumidity")
        number(r.weatherHumidity, M::weatherHumidityBit);
    else if (name == L"weatherTemperature")
        optionalNumber(r.weatherTemperature, M::weatherTemperatureBit);
    else if (name == L"weatherCloudcover")
        number(r.weatherCloudCover, M::weatherCloudCoverBit);
    else if (name == L"weatherWindspeedKmph")
        number(r.weatherWindSpeed, M::weatherWindSpeedBit);
    else if (name == L"weatherWinddirDegree")
        optionalNumber(r.weatherWindDirection, M::weatherWindDirectionBit);
    else if (name == L"weatherCode")
        number(r.weatherCode, M::weatherCodeBit);
    else if (name == L"project")
        text(r.project, M::projectBit);
    else if (name == L"trelMobileTimestampOnStart")
        time(r.mobileTimestampOnStart, M::mobileTimestampOnStartBit);
    else if (name == L"resultFileOnStart")
        text(r.resultFileOnStart, M::resultFileOnStartBit);
    else if (name == L"loggerFileOnStart")
        text(r.loggerFileOnStart, M::loggerFileOnStartBit);
    else if (name == L"unitTimestampOnStart")
        time(r.unitTimestampOnStart, M::unitTimestampOnStartBit);
    else if (name == L"photoSize")
        r.photoSize = readSize(value);
    else if (name == L"audioSize")
        r.audioCommentSize = readSize(value);
    else if (name == L"videoSize")
        r.videoClipSize = readSize(value);
}

// The first blank-separated word of `bytes`.
std::string firstWord(const std::string& bytes) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto begin = std::find_if_not(bytes.begin(), bytes.end(), blank);
    return std::string(begin, std::find_if(begin, bytes.end(), blank));
}

void readRecords(std::istream& in, const std::wstring& path, MeasureTrackingList& list) {
    MeasureTracking current(path);
    for (;;) {
        std::string word;
        in >> word;
        if (!in.good())
            return;
        if (word.find(recordWord) == std::string::npos)
            continue;
        for (;;) {
            std::string collected;
            bool failed = false;
            for (;;) {
                const int c = in.get();
                if (c == std::char_traits<char>::eof()) {
                    failed = true;
                    break;
                }
                if (isSeparator(static_cast<char>(c)))
                    break;
                collected.push_back(static_cast<char>(c));
            }
            const std::string name = firstWord(collected);
            if (name == ">" || name == "</MeasurementTrackingRecord>") {
                if (!ContainsTrackingRecord(list, current))
                    list.push_back(current);
                current = MeasureTracking(path);
                break;
            }
            if (failed || !in.good())
                break;
            if (name.empty())
                continue;
            const std::wstring wideName = Utf8ToWide(name);
            if (name == "photoData" || name == "audioData" || name == "videoData") {
                // The stream stands on the opening quote; the text is left in the file.
                const std::int64_t at = static_cast<std::int64_t>(in.tellg()) + 1;
                std::int64_t size = name == "photoData"   ? current.photoSize
                                    : name == "audioData" ? current.audioCommentSize
                                                          : current.videoClipSize;
                (name == "photoData"   ? current.photoOffset
                 : name == "audioData" ? current.audioCommentOffset
                                       : current.videoClipOffset) = at;
                in.seekg(static_cast<std::streamoff>(size) + 2, std::ios_base::cur);
                continue;
            }
            std::string value;
            in >> value;
            while (in.good() && (value.empty() || value.back() != '"')) {
                std::string more;
                in >> more;
                if (!in.good()) {
                    failed = true;
                    break;
                }
                value += ' ' + more;
            }
            if (failed || !in.good())
                continue;  // the next pass ends the record
            if (!value.empty() && value.front() == '"')
                value.erase(0, 1);
            if (!value.empty() && value.back() == '"')
                value.pop_back();
            storeAttribute(wideName, value, current);
        }
    }
}

}  // namespace

bool ReadTrackingFile(const std::wstring& path, MeasureTrackingList& list) {
    std::ifstream in(PathFromText(path), std::ios::binary);
    if (!in)
        return false;
    try {
        readRecords(in, path, list);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ReadTrackingFolder(const std::wstring& folder, MeasureTrackingList& list) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : PathFromText(folder);
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && ToLower(PathToText(it->path().extension())) == L".trmt")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        ReadTrackingFile(PathToText(f), list);
    return true;
}

bool ContainsTrackingRecord(const MeasureTrackingList& list, const MeasureTracking& record) {
    return std::any_of(list.begin(), list.end(), [&](const MeasureTracking& r) { return r == record; });
}

bool IsTrackingRecordOfFile(const UnitInfo& unit, const DateTime& start, DateTimeSpan duration,
                            const std::wstring& fileName, bool loggerFile, const MeasureTracking& record) {
    if (record.unitInfo.unitType != unit.unitType || record.unitInfo.unitNumber != unit.unitNumber)
        return false;
    if (start.IsValid()) {
        const DateTime& t = record.unitTimestamp;
        if (!t.IsValid() || t.GetDays() == 0.0)
            return false;
        const DateTime first = start - DateTimeSpan(fiveMinutesMs);
        const DateTime last = start + DateTimeSpan(duration.span + fiveMinutesMs);
        if (t < first || last < t)
            return false;
    }
    if (fileName.empty())
        return true;
    if (loggerFile)
        return record.loggerFile == fileName || record.loggerFileOnStart == fileName;
    return record.resultFile == fileName || record.resultFileOnStart == fileName;
}

void FindFileTrackingRecords(const MeasureTrackingList& records, const UnitInfo& unit, const DateTime& start,
                             DateTimeSpan duration, const std::wstring& fileName, bool loggerFile,
                             MeasureTrackingList& out) {
    out.clear();
    for (const MeasureTracking& r : records)
        if (IsTrackingRecordOfFile(unit, start, duration, fileName, loggerFile, r))
            out.push_back(r);
}
