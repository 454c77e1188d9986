#include "instrument/SetupParamTable.hpp"

#include <vector>

namespace {

constexpr const char* kC1 = "(1):(AC>=31|AC==1|AC==2|AC==3|AC==4|AC==5|AC==6|AM==1)";
constexpr const char* kC2 = "(7):(XZ==1)";
constexpr const char* kC3 = "(0):(HC==0|HC==1),(1):(HC==0|HC==2)";
constexpr const char* kC4 = "(1:3):(HC==0|HC==1),(4:6):(HC==0|HC==2)";
constexpr const char* kC5 = "(2):(HB==2|HB==3)";

class Builder {
public:
    void add(const std::string& code, const std::string& letters, const std::string& range,
             const std::string& condition, const std::string& def, int attributes = 1, int index1 = -1,
             int index2 = -1, int fixed = -1) {
        table.push_back(
            {letters, PackSetupCode(code), range, condition, def, attributes, index1, index2, fixed});
    }
    std::vector<SetupParamDef> table;
};

std::vector<SetupParamDef> build() {
    Builder b;
    const std::string digits = "0123456789";
    auto d = [&](int n) { return std::string(1, digits[static_cast<std::size_t>(n)]); };

    b.add("AA", "W", "", "", "", 0);
    b.add("ZY", "U", "", "", "", 0);
    b.add("ZZ", "N", "", "", "", 0);
    b.add("AK", "IM", "0:1", "", "");
    b.add("AC", "D", "0,1:149", "", "1");
    b.add("AD", "d", "100,200,500,1000:1000:60000,120", "", "");
    b.add("AJ", "L", "", "", "0", 3);
    b.add("AL", "XA", "0:1", kC1, "0");
    b.add("AM", "K", "1:1000,0", "", "1");
    b.add("AN", "XT", "0:1", "", "0");
    b.add("AO", "Xt", "0:1", "", "0");
    b.add("AT", "Xa", "1:100", "", "1");
    b.add("AU", "Xv", "1:100", "", "1");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            b.add("CB" + d(x) + d(y), "E", "", "", "4", 1, x + 1 + 6 * y);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            b.add("CC" + d(x) + d(y), "G", "0:31", "", "0", 1, x + 1 + 6 * y);
    for (int x = 0; x < 6; ++x)
        b.add("CE" + d(x), "g", "0:1", "", "0", 1, x + 1);
    b.add("CF", "XR", "0:1", "", "0");
    b.add("CN", "AN", "0:9,a:z,A:Z,_", "L=8,S=2", "@RES");
    b.add("CR", "XXXy", "0:3,7", "", "0");
    const char* cv[] = {"CV", "CW", "CY"};
    for (int i = 0; i < 3; ++i)
        b.add(cv[i], "XC", "0:200", "", "140", 1, 1, i + 1);
    const char* dv[] = {"DV", "DW", "DY"};
    for (int i = 0; i < 3; ++i)
        b.add(dv[i], "XC", "0:200", "", "140", 1, 2, i + 4);
    b.add("CZ", "XD", "0:1", "", "0");
    b.add("DA", "XG", "0,1,2,3,5,6,7,255", kC2, "0");
    b.add("DB", "XF", "0:1440", "", "480");
    b.add("EA", "XXXr", "0:9999", "", "910");
    b.add("ED", "XXXv", "0", "", "0", 1, 0);
    const char* ee[] = {"EE", "EF", "EG"};
    for (int i = 0; i < 3; ++i)
        b.add(ee[i], "XXXt", "0:9999", "", "910", 1, i);
    b.add("EH", "Y", "0:100:900,1000:1000:60000", "", "1000");
    b.add("EI", "XXXv", "0:1", "", "1", 1, 2);
    b.add("EK", "XXXs", "0:9999", "", "115");
    b.add("EN", "XXXv", "0", "", "0", 1, 1);
    const char* eo[] = {"EO", "EP", "ER"};
    for (int i = 0; i < 3; ++i)
        b.add(eo[i], "XXXu", "0:9999", "", "115", 1, i);
    b.add("ES", "XXXv", "0:1", "", "1", 1, 3);
    b.add("ET", "XB", "1:6", "", "1", 1, 1);
    b.add("EU", "XB", "1:6", "", "1", 1, 2);
    b.add("EV", "XE", "1:2", "", "1", 1, 1);
    b.add("EW", "XE", "1:2", "", "1", 1, 2);
    const char* pairs[][3] = {{"FA", "FB", "XH"}, {"FC", "FD", "XI"}, {"FE", "FF", "XJ"}};
    for (const auto& p : pairs) {
        b.add(p[0], p[2], "1:3", "", "1", 1, 1);
        b.add(p[1], p[2], "4:6", "", "1", 1, 2);
    }
    for (int x = 0; x < 6; ++x)
        b.add("FG" + d(x), "XK", "0:1", "", "1", 1, x + 1);
    b.add("FH", "Xb", "0:1", "", "0");
    for (int x = 0; x < 6; ++x)
        b.add("FI" + d(x), "e", "0:1", "", "1", 1, x + 1);
    for (int x = 0; x < 6; ++x)
        b.add("FJ" + d(x), "i", "", "", "0", 3, x + 1);
    b.add("FK", "x", "0:2", "", "0");
    b.add("FL", "y", "1:6", "", "1");
    b.add("FM", "XP", "", "", "0", 3);
    b.add("FN", "XQ", "0:1", "", "0");
    b.add("FO", "XU", "0:1", "", "0");
    b.add("FP", "XV", "0:1", "", "0");
    const char* fr[] = {"FR", "FS", "FT", "FU"};
    const int frIndex[] = {1, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        b.add(fr[i], "G", "0:31", "", "0", 1, frIndex[i]);
    b.add("FV", "XD", "0:1", "", "1", 1, 1);
    b.add("FW", "XD", "0:1", "", "1", 1, 2);

    // Input pairs: x0 entries with index x+1, x1 entries with index x+7.
    auto pairFamily = [&](const std::string& prefix, int low, const std::string& def1) {
        for (int x = 0; x < 6; ++x) {
            b.add(prefix + d(x) + "0", "I", std::to_string(low), "", std::to_string(low), 1, x + 1, -1, low);
            b.add(prefix + d(x) + "1", "I", "0,5," + std::to_string(low + 100), "", def1, 1, x + 7, -1,
                  low + 100);
        }
    };
    pairFamily("GA", 21, "21");
    pairFamily("GB", 17, "17");
    struct Selector {
        const char* letters;
        int value;
    };
    const Selector selectors[] = {{"GC", 121}, {"GD", 116}, {"GE", 117}, {"GF", 118}, {"GG", 119},
                                  {"GH", 120}, {"GI", 122}, {"GJ", 123}, {"GK", 124}, {"GN", 126}};
    for (int x = 0; x < 6; ++x) {
        b.add("GC" + d(x) + "0", "I", "15,21,16,17,18,19,20,22,23,24", "", "21", 1, x + 1);
        for (const Selector& s : selectors) {
            const std::string v = std::to_string(s.value);
            b.add(std::string(s.letters) + d(x) + "1", "I", "0,5," + v, "", v, 1, x + 7, -1, s.value);
        }
        b.add("GM" + d(x) + "1", "I", "0,5", "", "5", 1, x + 7, -1, 5);
    }
    pairFamily("GL", 16, "16");
    for (int x = 0; x < 6; ++x) {
        b.add("GO" + d(x) + "0", "I", "21", "", "21", 1, x + 1, -1, 21);
        b.add("GO" + d(x) + "1", "I", "0,5,121", "", "121", 1, x + 7, -1, 121);
    }

    b.add("HA", "XXv", "0:1", "", "1");
    b.add("HB", "M", "1:3", "", "1");
    b.add("HC", "XXXw", "0:2", "", "0");
    b.add("HD", "XXXx", "0:1", "", "0");
    b.add("HE", "XXu", "0:1", "", "0");
    b.add("HF", "m", "0:4,6,7", "", "0");
    b.add("HG", "s", "0,1,3,4", kC3, "3");
    b.add("HH", "c", "1:6", kC4, "1");
    b.add("HI", "o", "0,1,3,4", kC3, "3");
    b.add("HJ", "t", "0,1,3,4", kC3, "3");
    b.add("HK", "n", "60:200", "", "80");
    b.add("HL", "h", "60:200", "", "80");
    b.add("HM", "Xh", "1:100", "", "10");
    b.add("HN", "p", "0:20", "", "0");
    b.add("HO", "q", "0:20", "", "0");

    // The four nine-entry groups, one per index k; II stands between IH and IJ.
    const int ks[] = {0, 1, 2, 5};
    const char* codes[4][9] = {{"HR", "HS", "HT", "HU", "HV", "HW", "HX", "HY", "HZ"},
                               {"IA", "IB", "IC", "ID", "IE", "IF", "IG", "IH", "IJ"},
                               {"IK", "IL", "IM", "IN", "IO", "IP", "IQ", "IR", "IS"},
                               {"IT", "IU", "IV", "IW", "IX", "IY", "IZ", "JA", "JB"}};
    for (int g = 0; g < 4; ++g) {
        const int k = ks[g];
        b.add(codes[g][0], "XXXi", k == 0 || k == 5 ? "0:6" : "1:6", "", "0", 1, k);
        b.add(codes[g][1], "XXXj", "0:4", "", "2", 1, k);
        b.add(codes[g][2], "XXXm", "0:2", kC5, "1", 1, k);
        b.add(codes[g][3], "XXXk", "1:5", "", "4", 1, k, 1);
        b.add(codes[g][4], "XXXk", "6:19", "", "6", 1, k, 2);
        b.add(codes[g][5], "XXXk", "6:47", "", "6", 1, k, 2);
        b.add(codes[g][6], "XXXl", "600:2000", "", "800", 1, k);
        b.add(codes[g][7], "XXXp", "1:6", kC4, "1", 1, k);
        if (k == 1)
            b.add("II", "XXm", "0:2", "", "0");
        b.add(codes[g][8], "XXXq", "0:1", kC3, "0", 1, k);
    }

    b.add("JH", "XXk", "0:1", "", "0");
    b.add("JI", "XXl", "0:1", "", "0");
    b.add("JJ", "Xr", "0:23", "", "0");
    b.add("JM", "Xs", "0:23", "", "0");
    for (int x = 0; x < 6; ++x)
        b.add("JP" + d(x), "XXn", "0:3", "", "0", 1, x + 1);
    b.add("JQ", "XXK", "0:1", "", "0");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            b.add("JR" + d(x) + d(y), "XXXA", "0:31", "", "8", 1, x + 1 + 6 * y);
    b.add("JS", "XXXB", "0:15", "", "8", 1, 1);
    b.add("JT", "XXXB", "0:15", "", "8", 1, 2);
    b.add("JU", "XXXC", "0,8", "", "8", 1, 1);
    b.add("JV", "XXXC", "0,8", "", "8", 1, 2);
    b.add("JW", "XXXD", "0:15", "", "0", 1, 1);
    b.add("JX", "XXXD", "0:15", "", "0", 1, 2);
    return b.table;
}

const std::vector<SetupParamDef> kTable = build();

}  // namespace

std::span<const SetupParamDef> SetupParamTable() {
    return kTable;
}

std::int32_t applyFixedValue(const SetupParamDef& entry, std::int32_t value) {
    const std::int32_t f = entry.m_nFixedValue;
    if (f == -1)
        return value;
    if (f < 100)
        return f;
    if (f > 100 && value > 100)
        return f;
    return value;
}
