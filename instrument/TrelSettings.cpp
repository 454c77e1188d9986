#include "instrument/TrelSettings.hpp"

#include <cctype>
#include <charconv>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "platform/TextCodec.hpp"

namespace {

// The value text of an item: from `from` up to the next "," or ";" (or the end).
std::string valueAt(const std::string& text, std::size_t from) {
    const auto end = text.find_first_of(",;", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The integer at the start of `text` (at least one digit, a sign allowed).
bool leadingInt(const std::string& text, std::int32_t& value, std::size_t* used = nullptr) {
    const char* begin = text.data();
    const auto [p, ec] = std::from_chars(begin, begin + text.size(), value);
    if (ec != std::errc())
        return false;
    if (used)
        *used = static_cast<std::size_t>(p - begin);
    return true;
}

bool isLetter(int c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool TrelSettings::getIntItem(const std::string& name, std::int32_t& value) const {
    const std::string key = "," + name;
    for (auto pos = reply_.find(key); pos != std::string::npos; pos = reply_.find(key, pos + 1)) {
        std::int32_t read = 0;
        if (leadingInt(valueAt(reply_, pos + key.size()), read)) {
            value = read;
            return true;
        }
    }
    return false;
}

bool TrelSettings::getTextItem(const std::string& name, std::string& text) const {
    const std::string key = "," + name;
    const auto pos = reply_.find(key);
    if (pos == std::string::npos)
        return false;
    std::string value = valueAt(reply_, pos + key.size());
    const auto blank = value.find_first_of(" \t\r\n");
    text = value.substr(0, blank);
    return true;
}

bool TrelSettings::getUnitType(std::int32_t& type, std::int32_t& subType) const {
    std::string text;
    if (!getTextItem("U", text))
        return false;
    std::int32_t value = 0;
    std::size_t used = 0;
    if (!leadingInt(text, value, &used))
        return false;
    type = value;
    subType = used < text.size() ? static_cast<unsigned char>(text[used]) - 63 : 0;
    return true;
}

bool TrelSettings::getSoftwareVersion(std::int32_t& version, std::int32_t& subVersion) const {
    version = -1;
    subVersion = -1;
    for (auto pos = reply_.find(",W"); pos != std::string::npos; pos = reply_.find(",W", pos + 1)) {
        const std::size_t from = pos + 2;
        if (reply_.size() - from < 2)
            return false;
        if (!std::isdigit(static_cast<unsigned char>(reply_[from])))
            continue;
        std::int32_t parts[3] = {0, 0, 0};
        int count = 0;
        std::size_t i = from;
        bool thirdHasZero = false;
        while (count < 3) {
            const auto end = reply_.find_first_of(".,;", i);
            const std::string part = reply_.substr(i, end == std::string::npos ? std::string::npos : end - i);
            std::size_t used = 0;
            if (part.empty() || !leadingInt(part, parts[count], &used) || used != part.size())
                return false;
            if (count == 2)
                thirdHasZero = part.front() == '0';
            ++count;
            if (end == std::string::npos || reply_[end] != '.')
                break;
            i = end + 1;
        }
        if (parts[0] < 100)
            version = parts[0] * 100 + parts[1];
        subVersion = count >= 3 ? (thirdHasZero ? parts[2] / 10 : parts[2]) : 0;
        return true;
    }
    return false;
}

bool TrelSettings::getStateFlag(bool& flag) const {
    std::int32_t value = 0;
    if (!getIntItem("S", value))
        return false;
    flag = value != 0;
    return true;
}

void TrelSettings::attachTarget(std::ostream* target, int mode) {
    target_ = target;
    mode_ = mode;
}

void TrelSettings::writeEnd() {
    if (target_)
        *target_ << ';';
}

void TrelSettings::putText(const std::string& key, const std::string& text) {
    if (!target_)
        return;
    if (mode_ == writeSet)
        *target_ << ',' << key << text;
    else
        putKeyName(key);
}

void TrelSettings::putReal(const std::string& key, double value) {
    if (!target_)
        return;
    if (mode_ != writeSet)
        return putKeyName(key);
    const auto flags = target_->flags();
    *target_ << ',' << key << std::fixed << value;
    target_->flags(flags);
}

void TrelSettings::putInt(const std::string& key, std::int32_t value) {
    if (!target_)
        return;
    if (mode_ == writeSet)
        *target_ << ',' << key << value;
    else
        putKeyName(key);
}

void TrelSettings::putKey(const std::string& key) {
    if (target_)
        *target_ << ',' << key;
}

void TrelSettings::putDuration(const std::string& key, const DateTimeSpan& span) {
    if (!target_)
        return;
    if (mode_ != writeSet)
        return putKeyName(key);
    std::int64_t v = span.GetTotalMilliseconds();
    if (v < 1000) {
        *target_ << ',' << key << v;
        return;
    }
    v /= 1000;
    if (v < 60) {
        *target_ << ',' << key << v << 's';
        return;
    }
    v /= 60;
    if (v < 60) {
        *target_ << ',' << key << v << 'm';
        return;
    }
    v /= 60;
    if (v < 25)
        *target_ << ',' << key << v << 'h';
}

void TrelSettings::putTriple(const std::string& key, std::int32_t a, std::int32_t b, std::int32_t value) {
    if (!target_)
        return;
    if (mode_ == writeSet)
        *target_ << ',' << key << value << ':' << a << ':' << b;
    else if (mode_ == writeQuery)
        *target_ << ',' << key << ':' << a << ':' << b << '?';
    else
        *target_ << key << ':' << a << ':' << b;
}

void TrelSettings::putIndexedReal(const std::string& key, std::int32_t index, double value, bool withIndex) {
    if (!target_)
        return;
    if (mode_ == writeSet) {
        const auto flags = target_->flags();
        *target_ << ',' << key << std::fixed << value << ':' << index;
        target_->flags(flags);
    } else if (!withIndex) {
        putKeyName(key);
    } else if (mode_ == writeQuery) {
        *target_ << ',' << key << ':' << index << '?';
    } else {
        *target_ << key << ':' << index;
    }
}

void TrelSettings::putIndexedInt(const std::string& key, std::int32_t index, std::int32_t value,
                                 bool withIndex) {
    if (!target_)
        return;
    if (mode_ == writeSet)
        *target_ << ',' << key << value << ':' << index;
    else if (!withIndex)
        putKeyName(key);
    else if (mode_ == writeQuery)
        *target_ << ',' << key << ':' << index << '?';
    else
        *target_ << key << ':' << index;
}

void TrelSettings::queryLetter(char letter) {
    if (target_ && letter != 0)
        *target_ << ',' << letter << '?';
}

void TrelSettings::queryKey(const std::string& key) {
    if (target_ && !key.empty())
        *target_ << ',' << key << '?';
}

void TrelSettings::nameLetter(char letter) {
    if (target_ && letter != 0)
        *target_ << letter;
}

void TrelSettings::nameKey(const std::string& key) {
    if (target_ && !key.empty())
        *target_ << key;
}

void TrelSettings::putLetterName(char letter) {
    if (mode_ == writeQuery)
        queryLetter(letter);
    else if (mode_ == writeNames)
        nameLetter(letter);
}

void TrelSettings::putKeyName(const std::string& key) {
    if (mode_ == writeQuery)
        queryKey(key);
    else if (mode_ == writeNames)
        nameKey(key);
}

bool TrelSettings::readDuration(std::istream& in, DateTimeSpan& span) {
    std::int64_t n = 0;
    if (!(in >> n))
        return false;
    const int c = in.get();
    switch (c) {
        case ',':
        case ';':
            in.unget();
            span = DateTimeSpan(n);
            break;
        case 'h':
            span = DateTimeSpan(0, n, 0, 0, 0);
            break;
        case 'm':
            span = DateTimeSpan(0, 0, n, 0, 0);
            break;
        case 's':
            span = DateTimeSpan(0, 0, 0, n, 0);
            break;
        default:
            if (c == std::char_traits<char>::eof())
                in.clear(std::ios::eofbit);
            break;
    }
    return true;
}

bool TrelSettings::readCoarseDuration(std::istream& in, DateTimeSpan& span) {
    span = DateTimeSpan(0);
    std::int64_t n = 0;
    if (!(in >> n))
        return false;
    const int c = in.get();
    if (c == ',' || c == ';')
        in.unget();
    else if (c == 'h')
        span = DateTimeSpan(0, n, 0, 0, 0);
    else if (c == 'm')
        span = DateTimeSpan(0, 0, n, 0, 0);
    else if (c == 's')
        span = DateTimeSpan(0, 0, 0, n, 0);
    else if (c == std::char_traits<char>::eof())
        in.clear(std::ios::eofbit);
    return true;
}

bool TrelSettings::skipItem(std::istream& in) {
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == ',' || c == ';') {
            in.unget();
            break;
        }
    }
    return in.good();
}

bool TrelSettings::skipRecord(std::istream& in) {
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == ';') {
            in.unget();
            break;
        }
    }
    return in.good();
}

void TrelSettings::readNameStart(std::istream& in, std::string& name, bool& more) {
    name.clear();
    more = false;
    int c = in.get();
    if (c == std::char_traits<char>::eof() || c == ';')
        return;
    if (c == '#') {
        // A group header: its letters are skipped up to and including the next ",".
        for (c = in.get(); c != ',' && c != ';' && c != std::char_traits<char>::eof(); c = in.get()) {
        }
        if (c != ',')
            return;
        c = in.get();
    } else if (c == ',') {
        c = in.get();
    }
    if (c == std::char_traits<char>::eof() || c == ';' || c == ',')
        return;
    name.push_back(static_cast<char>(c));
    more = true;
}

void TrelSettings::readItemName(std::istream& in, std::string& name) {
    bool more = false;
    readNameStart(in, name, more);
    while (more) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof() || c == ',' || c == ';')
            return;
        if (!isLetter(c)) {
            in.unget();
            return;
        }
        name.push_back(static_cast<char>(c));
    }
}

void TrelSettings::readExtendedName(std::istream& in, std::string& name) {
    bool more = false;
    readNameStart(in, name, more);
    // One letter, or a run of "X" and one more letter: Xa, XXm, XXXj.
    while (more && name.find_first_not_of('X') == std::string::npos) {
        const int c = in.peek();
        if (c == std::char_traits<char>::eof() || !isLetter(c))
            return;
        name.push_back(static_cast<char>(in.get()));
    }
}

void TrelSettings::readTextValue(std::istream& in, std::wstring& text) {
    std::string bytes;
    for (int c = in.peek(); c != std::char_traits<char>::eof() && c != ',' && c != ';'; c = in.peek())
        bytes.push_back(static_cast<char>(in.get()));
    text = vm::platform::fromCodePage(bytes);
}

bool TrelSettings::matchReplyHead(std::istream& in, const std::string& literal) {
    const auto start = in.tellg();
    auto restore = [&] {
        in.clear();
        in.seekg(start);
        return false;
    };
    if (in.get() == std::char_traits<char>::eof())
        return restore();
    while (in.peek() == '#')
        in.get();
    for (char expected : literal) {
        if (in.get() != static_cast<unsigned char>(expected))
            return restore();
    }
    return true;
}

// --- the G3x command set and the families

TrelSettingsG3x::TrelSettingsG3x()
    : slm_{{'P', 1}, {'M', 2}, {'N', 4}, {'S', 8}, {'R', 16}, {'U', 32}, {'B', 64}, {'Y', 128}, {'Z', 256}},
      vlm_{{'P', 1}, {'Q', 2}, {'M', 4}, {'R', 8}, {'H', 16}, {'v', 32}},
      dose_{{'P', 1},    {'M', 2},    {'N', 4},   {'S', 8},    {'D', 8192},  {'d', 16384},
            {'A', 128},  {'R', 16},   {'U', 512}, {'u', 1024}, {'E', 32768}, {'e', 65536},
            {'I', 4096}, {'J', 2048}, {'Y', 32},  {'Z', 64}} {}

char TrelSettingsG3x::letterOf(const std::map<char, std::uint32_t>& map, std::uint32_t bit) {
    for (const auto& [letter, b] : map) {
        if (b == bit)
            return letter;
    }
    return 0;
}

std::uint32_t TrelSettingsG3x::bitOf(const std::map<char, std::uint32_t>& map, char letter) {
    auto found = map.find(letter);
    return found == map.end() ? 0 : found->second;
}

void TrelSettingsG3x::beginIdentification() {
    if (target_)
        *target_ << ";#1";
}

void TrelSettingsG3x::beginIndexedCommand(std::int32_t channel, std::int32_t profile) {
    if (target_)
        *target_ << ";#2," << joinIndex(channel, profile);
}

void TrelSettingsG3x::splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const {
    channel = 1;
    profile = index;
}

std::int32_t TrelSettingsG3x::joinIndex(std::int32_t, std::int32_t profile) const {
    return profile;
}

std::string TrelSettingsG3x::statusCommand(std::int32_t) const {
    return ";#3;";
}

std::string TrelSettingsG3x::groupFiveCommand(std::int32_t, std::int32_t number) const {
    return ";#5," + std::to_string(number) + ";";
}

std::string TrelSettingsG3x::slCommand(std::int32_t a, std::int32_t b) const {
    return ";#7,SL," + std::to_string(a) + "," + std::to_string(b) + ";";
}

void TrelSettingsG3x::putDateTimeNames() {
    putKeyName("F");
    putKeyName("G");
}

void TrelSettingsG3x::putSlmResultNames() {
    for (std::uint32_t bit = 1; bit <= 256; bit <<= 1)
        putLetterName(slmLetterOf(bit));
}

void TrelSettingsG3x::putDoseResultNames() {
    for (std::uint32_t bit : {8192u, 16384u, 128u, 1024u, 32768u, 65536u, 4096u, 2048u})
        putLetterName(doseLetterOf(bit));
}

void TrelSettingsG3x::putVlmResultNames() {
    for (std::uint32_t bit : {2u, 8u, 16u, 32u})
        putLetterName(vlmLetterOf(bit));
}

bool TrelSettingsG3x::readRealAndIndex(std::istream& in, std::int32_t& index, double& value) {
    double v = 0;
    char colon = 0;
    std::int32_t i = 0;
    if (!(in >> v) || !in.get(colon) || !(in >> i) || colon != ':')
        return false;
    value = v;
    index = i;
    return true;
}

bool TrelSettingsG3x::readIntAndIndex(std::istream& in, std::int32_t& index, std::int32_t& value) {
    std::int32_t v = 0;
    char colon = 0;
    std::int32_t i = 0;
    if (!(in >> v) || !in.get(colon) || !(in >> i) || colon != ':')
        return false;
    value = v;
    index = i;
    return true;
}

void TrelSettingsG38::splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const {
    channel = (index - 1) % 4 + 1;
    profile = (index - 1) / 4 + 1;
}

std::int32_t TrelSettingsG38::joinIndex(std::int32_t channel, std::int32_t profile) const {
    return channel + 4 * (profile - 1);
}

std::string TrelSettingsG38::statusCommand(std::int32_t channel) const {
    return ";#3," + std::to_string(channel) + ";";
}

std::string TrelSettingsG38::groupFiveCommand(std::int32_t channel, std::int32_t) const {
    return ";#5," + std::to_string(channel) + ";";
}

TrelSettingsM22::TrelSettingsM22() {
    dose_.insert({{'C', 262144}, {'c', 131072}, {'W', 524288}, {'l', 1048576}});
}

void TrelSettingsM22::splitIndex(std::int32_t index, std::int32_t& channel, std::int32_t& profile) const {
    channel = (index - 1) / 3 + 1;
    profile = (index - 1) % 3 + 1;
}

std::int32_t TrelSettingsM22::joinIndex(std::int32_t channel, std::int32_t profile) const {
    return 3 * (channel - 1) + profile;
}

std::string TrelSettingsM22::statusCommand(std::int32_t channel) const {
    return ";#3," + std::to_string(channel) + ";";
}

std::string TrelSettingsM22::groupFiveCommand(std::int32_t channel, std::int32_t) const {
    return ";#5," + std::to_string(channel) + ";";
}

void TrelSettingsM22::putExtraDoseResultNames() {
    for (std::uint32_t bit : {262144u, 131072u, 524288u, 1048576u})
        putLetterName(doseLetterOf(bit));
}

std::unique_ptr<TrelSettingsG3x> createModelSettings(const UnitInfo& unit) {
    using namespace instrument_models;
    const std::int32_t model = GetUnitModelNumber(unit.unitType, unit.unitSubType);
    const std::int32_t tens = model % 100 / 10;
    if (model == code(L"G38"))
        return std::make_unique<TrelSettingsG38>();
    if (model == code(L"G45"))
        return std::make_unique<TrelSettingsG45>();
    if (tens == familyDigit(L"G4x"))
        return std::make_unique<TrelSettingsG4x>();
    if (tens == familyDigit(L"H5x"))
        return std::make_unique<TrelSettingsH5x>();
    if (model == code(L"M20") || model == code(L"M21") || model == code(L"M23"))
        return std::make_unique<TrelSettingsG38>();
    if (model == code(L"M22"))
        return std::make_unique<TrelSettingsM22>();
    if (model == code(L"M40"))
        return std::make_unique<TrelSettingsM40>();
    return std::make_unique<TrelSettingsG3x>();
}
