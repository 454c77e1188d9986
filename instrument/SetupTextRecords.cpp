#include "instrument/SetupTextRecords.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/base/SetupFileDataException.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/SetupParamTable.hpp"
#include "platform/TextCodec.hpp"

namespace {

constexpr int kEof = std::char_traits<char>::eof();

std::string narrow(const std::wstring& text) {
    return vm::platform::toCodePage(text);
}
std::wstring widen(const std::string& text) {
    return vm::platform::fromCodePage(text);
}

// The value as _wtoi reads it: leading blanks, a sign, leading digits; 0 when none.
std::int64_t toInt(const std::wstring& text) {
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        v = std::min<std::int64_t>(v * 10 + (text[i] - L'0'), INT32_MAX);
    return negative ? -v : v;
}

std::string codeText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        if (c == 0)
            break;
        text.push_back(c);
    }
    return text;
}

class Emission {
public:
    explicit Emission(const SetupData& setup) : setup_(setup) {}

    const SetupItem* item(const std::string& code) const { return setup_.findItem(PackSetupCode(code)); }
    bool is(const std::string& code, const wchar_t* value) const {
        const SetupItem* i = item(code);
        return i && i->value == value;
    }
    bool isNot(const std::string& code, const wchar_t* value) const {
        const SetupItem* i = item(code);
        return i && i->value != value;
    }

    // Whether the rules leave a parameter out.
    bool skipped(const std::string& code) const {
        const std::string family = code.substr(0, 2);
        const int x = code.size() >= 3 ? code[2] - '0' : -1;
        const bool lowHalf = x >= 0 && x <= 2;
        const std::string ev = lowHalf ? "EV" : "EW";
        if (family == "CC" && code.size() == 4)
            return isNot("AK", L"1");
        if (code == "FR" || code == "FS" || code == "FT" || code == "FU")
            return isNot("AK", L"0");
        if (code.size() == 4) {
            const bool x0 = code[3] == '0';
            if (family == "GA")
                return isNot("HA", L"1") || isNot(ev, L"1") || is("DA", L"1");
            if (family == "GO")
                return isNot("HA", L"1") || isNot(ev, L"1") || isNot("DA", L"1");
            if (family == "GB" || family == "GL") {
                static const wchar_t* const selects[] = {L"1", L"2", L"3", L"4", L"5", L"6"};
                const std::string fe = lowHalf ? "FE" : "FF";
                const bool selected = family == "GB" ? is(fe, selects[x]) : isNot(fe, selects[x]);
                return isNot("HA", L"1") || isNot(ev, L"2") || selected;
            }
            const std::string gc0 = "GC" + std::string(1, code[2]) + "0";
            if (family == "GC" && x0)
                return isNot("HA", L"0");
            static const std::pair<const char*, const wchar_t*> selectors[] = {
                {"GC", L"21"}, {"GD", L"16"}, {"GE", L"17"}, {"GF", L"18"}, {"GG", L"19"},
                {"GH", L"20"}, {"GI", L"22"}, {"GJ", L"23"}, {"GK", L"24"}, {"GN", L"26"}};
            for (const auto& [letters, value] : selectors) {
                if (family == letters && !x0)
                    return isNot("HA", L"0") || isNot(gc0, value);
            }
            if (family == "GM" && !x0) {
                const SetupItem* selector = item(gc0);
                const bool allowed = !selector || selector->value == L"15" || selector->value == L"118" ||
                                     selector->value == L"150" || selector->value == L"151";
                return isNot("HA", L"0") || !allowed;
            }
        }
        static const char* const groups[4][4] = {{"HT", "HU", "HV", "HW"},
                                                 {"IC", "ID", "IE", "IF"},
                                                 {"IM", "IN", "IO", "IP"},
                                                 {"IV", "IW", "IX", "IY"}};
        for (const auto& g : groups) {
            if (code == g[1])
                return isNot(g[0], L"1");
            if (code == g[2])
                return isNot(g[0], L"2") || isNot("HB", L"2");
            if (code == g[3])
                return isNot(g[0], L"2") || isNot("HB", L"3");
        }
        return false;
    }

    // Hours, minutes and seconds items as one number of seconds; a missing minutes item leaves out the
    // seconds too.
    std::uint64_t seconds(std::int64_t hours, const std::string& minutes, const std::string& secs) const {
        std::uint64_t total = static_cast<std::uint64_t>(hours) * 3600;
        if (const SetupItem* m = item(minutes)) {
            total += static_cast<std::uint64_t>(toInt(m->value)) * 60;
            if (const SetupItem* s = item(secs))
                total += static_cast<std::uint64_t>(toInt(s->value));
        }
        return total;
    }

private:
    const SetupData& setup_;
};

std::string valueText(const Emission& emission, const SetupParamDef& entry, std::int64_t v) {
    const std::string& l = entry.m_sLetters;
    char buffer[32];
    if (l == "W") {
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld.%lld", static_cast<long long>(v / 1000),
                      static_cast<long long>((v / 10) % 100), static_cast<long long>(v % 10));
        return buffer;
    }
    if (l == "D") {
        static const char* const named[] = {"24h", "8h", "1h", "15m", "5m", "1m"};
        if (v == 149 || v <= 0)
            return "0";
        if (v <= 6)
            return named[v - 1];
        if (v <= 65)
            return std::to_string(v - 6) + "s";
        if (v <= 124)
            return std::to_string(v - 65) + "m";
        return std::to_string(v - 124) + "h";
    }
    if (l == "d") {
        if (v >= 1000 && v <= 60000)
            return std::to_string(v / 1000) + "s";
        if (v > 60000 && v <= 3'600'000)
            return std::to_string(v / 60000) + "m";
        return std::to_string(v);
    }
    if (l == "g")
        return std::to_string(v == 1 ? 4 : v);
    if (l == "XD")
        return std::to_string(v == 1 ? 8 : v);
    if (l == "XG")
        return std::to_string(v == 255 ? 4 : v);
    if (l == "Xr")
        return std::to_string(emission.seconds(v, "JK", "JL"));
    if (l == "Xs")
        return emission.is("HP", L"0") ? "0" : std::to_string(emission.seconds(v, "JN", "JO"));
    return std::to_string(v);
}

std::string indices(const SetupParamDef& entry) {
    std::string text;
    if (entry.m_nIndex1 != -1)
        text += ":" + std::to_string(entry.m_nIndex1);
    if (entry.m_nIndex2 != -1)
        text += ":" + std::to_string(entry.m_nIndex2);
    return text;
}

void appendPieces(const std::string& record, std::vector<std::string>& out) {
    std::vector<std::string> pieces;
    if (!SplitSetupRecord(record, pieces, 200))
        throw SetupFileDataException(3, "A setup record holds a field too long for the instrument");
    out.insert(out.end(), pieces.begin(), pieces.end());
}

// Decimal digits at the stream's position; false when none.
bool readDigits(std::istream& in, std::int32_t& value) {
    if (!std::isdigit(in.peek()))
        return false;
    std::int64_t v = 0;
    while (std::isdigit(in.peek()))
        v = std::min<std::int64_t>(v * 10 + (in.get() - '0'), INT32_MAX);
    value = static_cast<std::int32_t>(v);
    return true;
}

bool readUnsignedDigits(std::istream& in, std::uint32_t& value) {
    if (!std::isdigit(in.peek()))
        return false;
    std::uint64_t v = 0;
    while (std::isdigit(in.peek()))
        v = std::min<std::uint64_t>(v * 10 + static_cast<std::uint64_t>(in.get() - '0'), UINT32_MAX);
    value = static_cast<std::uint32_t>(v);
    return true;
}

void addTimeItems(SetupData& setup, bool xs, std::uint32_t s) {
    auto add = [&](const char* code, std::uint32_t value, const wchar_t* range, const wchar_t* def) {
        setup.addItem(PackSetupCode(code), std::to_wstring(value), range, L"", def, 1, 0);
    };
    add(xs ? "JM" : "JJ", s / 3600, L"0:23", L"0");
    add(xs ? "JN" : "JK", (s % 3600) / 60, L"0:59", L"0");
    if (xs) {
        add("JO", s == 0 ? 1 : s % 60, L"1:59", L"1");
        add("HP", s != 0 ? 1 : 0, L"0:1", L"0");
    } else {
        add("JL", s % 60, L"0:59", L"0");
    }
}

}  // namespace

bool SplitSetupRecord(const std::string& record, std::vector<std::string>& pieces, int maximum) {
    pieces.clear();
    const std::size_t limit = static_cast<std::size_t>(std::max(maximum - 3, 1));
    if (record.empty())
        return false;
    if (record.size() <= limit) {
        pieces.push_back(record.substr(0, record.size() - 1) + ",S?;");
        return true;
    }
    const auto comma = record.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string prefix = record.substr(0, comma + 1);
    std::string rest = record.substr(comma + 1, record.size() - comma - 2);
    if (limit <= prefix.size() + 1)
        return false;
    const std::size_t window = limit - prefix.size() - 1;
    while (rest.size() > window) {
        const auto cut = rest.rfind(',', window);
        if (cut == std::string::npos) {
            // A field longer than a piece can hold: the record cannot go out whole.
            pieces.clear();
            return false;
        }
        pieces.push_back(prefix + rest.substr(0, cut) + ",S?;");
        rest.erase(0, cut + 1);
    }
    if (!rest.empty())
        pieces.push_back(prefix + rest + ",S?;");
    return true;
}

void WriteSetupTextRecords(const SetupData& setup, std::vector<std::string>& records) {
    const Emission emission(setup);
    std::string main = ";#1";
    std::string input = ";#1";
    std::string name;
    std::string mode;
    for (const SetupParamDef& entry : SetupParamTable()) {
        const SetupItem* item = setup.findItem(entry.m_nCode);
        if (!item)
            continue;
        const std::string& letters = entry.m_sLetters;
        if (letters == "IM") {
            mode = ";#7,IM," + narrow(item->value) + ";";
            continue;
        }
        if (letters == "AN") {
            name = ";#7,AN," + narrow(item->value) + ";";
            continue;
        }
        const std::string code = codeText(entry.m_nCode);
        if (emission.skipped(code))
            continue;
        const std::int64_t v = toInt(item->value);
        if (letters == "I") {
            input += ",I" + std::to_string(v) + indices(entry);
        } else if (letters == "G" && (code == "FR" || code == "FS" || code == "FT")) {
            for (int i = 0; i < 3; ++i)
                main += ",G" + std::to_string(v) + ":" + std::to_string(entry.m_nIndex1 + i);
        } else {
            main += "," + letters + valueText(emission, entry, v) + indices(entry);
        }
    }
    records.clear();
    appendPieces(main + ";", records);
    if (input.size() > 3)
        appendPieces(input + ";", records);
    if (!name.empty())
        records.push_back(name);
    if (!mode.empty())
        records.push_back(mode);
}

void AddSetupItemsForToken(const UnitInfo& unit, SetupData& setup, const std::string& letters,
                           std::int32_t value, std::int32_t index1, std::int32_t index2) {
    const std::int32_t firmware = unit.softwareVersion.int100;
    const bool newInputs = (unit.isM26K() && firmware >= 403) || unit.isM26N();
    for (const SetupParamDef& entry : SetupParamTable()) {
        if (entry.m_sLetters != letters || (index1 != -1 && entry.m_nIndex1 != index1) ||
            (index2 != -1 && entry.m_nIndex2 != index2))
            continue;
        const std::int32_t w = applyFixedValue(entry, value);
        const std::wstring wText = std::to_wstring(w);
        std::wstring range = widen(entry.m_sRange);
        std::wstring def = widen(entry.m_sDefault);
        std::wstring itemValue = wText;
        const std::string code = codeText(entry.m_nCode);
        const bool go = code.size() == 4 && code.compare(0, 2, "GO") == 0;
        const bool gc = code.size() == 4 && code.compare(0, 2, "GC") == 0;
        if (letters == "W" || letters == "U" || letters == "N") {
            def = wText;
        } else if (go && code[3] == '0' && newInputs) {
            itemValue = std::to_wstring(value);
            range = L"27";
            def = L"27";
        } else if (go && code[3] == '1' && newInputs) {
            range = L"0,5,21";
            def = L"5";
        } else if (gc && code[3] == '0' && firmware >= 333) {
            if (newInputs)
                range = L"15,21,16,17,18,19,20,22,23,24,26,27,118,152,153";
            else if (firmware >= 335)
                range = L"15,21,16,17,18,19,20,22,23,24,26,118,152,153";
            else
                range = L"15,21,16,17,18,19,20,22,23,24,26,118,150,151";
        } else if (code == "DA" && (unit.isM26N() || (unit.isM26K() && firmware >= 401) ||
                                    (unit.isM26() && firmware >= 335))) {
            range = L"0,1,2,3,5,6,7,8,255";
        }
        setup.addItem(entry.m_nCode, itemValue, range, widen(entry.m_sCondition), def, entry.m_nAttributes,
                      0);
    }
}

bool ReadSetupText(const UnitInfo& unit, std::istream& in, SetupData& setup) {
    std::string token;
    auto atEnd = [&] { return in.eof() || in.peek() == kEof; };
    // Reads the indices after a value and adds the token's items.
    auto indexStep = [&](std::int32_t value) {
        std::int32_t i1 = -1;
        std::int32_t i2 = -1;
        if (in.peek() == ':') {
            in.get();
            if (!readDigits(in, i1))
                i1 = -1;
            if (in.peek() == ':') {
                in.get();
                if (!readDigits(in, i2))
                    i2 = -1;
            }
        }
        AddSetupItemsForToken(unit, setup, token, value, i1, i2);
    };
    for (;;) {
        const int c = in.get();
        if (c == kEof) {
            if (in.bad())
                return false;
            return setup.hasItems();
        }
        if (c == ',' || c == ';' || c == '\r' || c == '\n' || c == 0xFF) {
            token.clear();
            continue;
        }
        token.push_back(static_cast<char>(c));
        std::int32_t n = 0;
        if (token == "W") {
            std::int32_t a = 0, b = 0, d = 0;
            if (readDigits(in, a) && in.get() != kEof && readDigits(in, b) && in.get() != kEof &&
                readDigits(in, d))
                indexStep(a * 1000 + b * 10 + d);
        } else if (token == "D") {
            if (readDigits(in, n)) {
                const int unitChar = in.peek();
                if (unitChar != ',' && unitChar != ';' && unitChar != kEof) {
                    in.get();
                    if (n > 0)
                        n += 6;
                    if (unitChar == 'm')
                        n += 59;
                    else if (unitChar == 'h')
                        n += 118;
                }
                indexStep(n);
            }
        } else if (token == "d") {
            if (readDigits(in, n)) {
                const int unitChar = in.peek();
                if (unitChar == 's') {
                    in.get();
                    n *= 1000;
                } else if (unitChar == 'm') {
                    in.get();
                    n = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{n} * 60000, INT32_MAX));
                } else if (unitChar != ',' && unitChar != ';' && unitChar != kEof) {
                    in.get();
                }
                indexStep(n);
            }
        } else if (token == "g" || token == "XD" || token == "XG") {
            if (readDigits(in, n)) {
                if ((token == "g" && n == 4) || (token == "XD" && n == 8))
                    n = 1;
                else if (token == "XG" && n == 4)
                    n = 255;
                indexStep(n);
            }
        } else if (token == "Q") {
            std::int32_t a = 0;
            if (readDigits(in, a) && in.get() != kEof && readDigits(in, n))
                indexStep(n);
        } else if (token == "AN") {
            in.get();
            std::string name;
            for (int ch = in.peek(); ch != kEof && ch != ',' && ch != ';'; ch = in.peek())
                name.push_back(static_cast<char>(in.get()));
            setup.addItem(PackSetupCode("CN"), widen(name), L"0:9,a:z,A:Z,_", L"L=8,S=2", L"@RES", 1, 0);
        } else if (token == "IM") {
            const int comma = in.get();
            if (comma == kEof)
                return setup.hasItems();
            if (comma == ',') {
                const int value = in.get();
                if (value == kEof)
                    return setup.hasItems();
                setup.addItem(PackSetupCode("AK"), value == '1' ? L"1" : L"0", L"0:1", L"", L"0", 1, 0);
            }
        } else if (token == "Xr" || token == "Xs") {
            std::uint32_t s = 0;
            if (!readUnsignedDigits(in, s))
                return setup.hasItems();
            addTimeItems(setup, token == "Xs", s);
        } else if (readDigits(in, n)) {
            indexStep(n);
        }
        if (atEnd() && in.bad())
            return false;
    }
}

void GetSetupQueries(std::vector<std::string>& queries) {
    queries = {";#1;", ";#7,AN;", ";#7,IM,?;"};
}

std::string SplitReplyParameters(const std::string& reply, std::vector<std::string>& inputPieces) {
    if (reply.empty())
        return reply;
    std::string body = reply;
    if (body.back() == ';')
        body.pop_back();
    std::string main = "#1";
    std::string input = "#1";
    std::size_t start = 0;
    while (start <= body.size()) {
        auto end = body.find(',', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string field = body.substr(start, end - start);
        start = end + 1;
        if (field.empty() || field[0] == '#' || field[0] == ';')
            continue;
        for (const SetupParamDef& entry : SetupParamTable()) {
            if (field.compare(0, entry.m_sLetters.size(), entry.m_sLetters) != 0)
                continue;
            (entry.m_sLetters == "I" ? input : main) += "," + field;
            break;
        }
    }
    if (input.size() > 2) {
        inputPieces.clear();
        std::vector<std::string> pieces;
        if (!SplitSetupRecord(input + ";", pieces, 200))
            throw SetupFileDataException(3, "A setup reply holds a field too long for the instrument");
        inputPieces = std::move(pieces);
    }
    return main + ";";
}
