#include "core/types/ComplexResultType.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

constexpr SimpleTypeName simpleTypeTable[] = {
    {1, 3348, L"Lpeak"},
    {2, 3360, L"Lmax"},
    {3, 3361, L"Lmin"},
    {4, 3347, L"RMS"},
    {5, 3362, L"SPL"},
    {6, 3363, L"Leq"},
    {7, 3364, L"SEL"},
    {8, 3365, L"Ltm3"},
    {9, 3366, L"LTeq"},
    {10, 7112, L"Tm5"},
    {11, 3368, L"Lden"},
    {12, 7113, L"Lday"},
    {13, 7114, L"Leve"},
    {14, 3586, L"Lnight"},
    {15, 7092, L"min(Leq)"},
    {16, 7093, L"max(Leq)"},
    {17, 7162, L"max(Lmax)"},
    {18, 7163, L"max(Lpeak)"},
    {19, 3369, L"LAV"},
    {20, 3370, L"TLAV"},
    {21, 3371, L"SEL8"},
    {22, 3372, L"PSEL"},
    {23, 3373, L"LEPd"},
    {24, 3374, L"DOSE"},
    {25, 3375, L"DOSE_8h"},
    {26, 3376, L"E"},
    {27, 3377, L"E_8h"},
    {28, 3378, L"PCTP"},
    {29, 3379, L"PCTC"},
    {30, 3428, L"Current dose"},
    {31, 3429, L"Daily dose"},
    {32, 3430, L"Current exposure"},
    {33, 3431, L"Daily exposure"},
    {34, 3432, L"EAV total time"},
    {35, 3433, L"EAV time left"},
    {36, 3434, L"ELV total time"},
    {37, 3435, L"ELV time left"},
    {38, 3427, L"ahv"},
    {39, 3089, L"VECTOR"},
    {40, 3425, L"MaxRMS"},
    {41, 3426, L"MaxVDV"},
    {42, 3380, L"P-P"},
    {43, 3381, L"VDV"},
    {44, 5801, L"min(RMS)"},
    {45, 5802, L"max(RMS)"},
    {46, 7096, L"Total RMS"},
    {47, 7097, L"Total VDV"},
    {48, 3787, L"Rotation"},
    {49, 3927, L"SingleFile"},
    {50, 3286, L"Meteo"},
    {51, 3592, L"Temp"},
    {52, 3229, L"Pressure"},
    {53, 3230, L"Humidity"},
    {54, 3231, L"Avg. wind speed"},
    {55, 3594, L"Wind dir"},
    {56, 3610, L"Max wind speed"},
    {57, 3595, L"Wind dir distr"},
    {58, 3596, L"Max wind speed distr"},
    {59, 3597, L"Avg. wind speed distr"},
    {60, 3795, L"Combined"},
    {61, 3340, L"Marker"},
    {62, 3651, L"Impulse"},
    {63, 3300, L"RT60"},
    {64, 3693, L"Avg. RT60"},
    {65, 3694, L"RT60 avg. between chan"},
    {66, 3695, L"Avg. RT60 avg. between chan"},
    {67, 7174, L"Ldn"},
    {68, 3836, L"Wave"},
    {69, 4945, L"ELC"},
    {70, 4945, L"ELC"},
    {71, 3653, L"TWA"},
    {72, 3217, L"Loudness"},
    {73, 3654, L"MSDV"},
    {74, 3924, L"SLM Results"},
    {75, 3925, L"VLM Results"},
    {76, 3926, L"DoseMeter Results"},
    {77, 3294, L"Ln spectra"},
    {78, 3050, L"Channel"},
    {79, 3199, L"Profile"},
    {80, 7305, L"Abs"},
    {81, 7278, L"Phase"},
    {82, 7279, L"Coherence"},
    {83, 4242, L"MIRE"},
    {84, 4256, L"VECTOR 1-3"},
    {85, 4257, L"VECTOR 4-6"},
    {86, 3703, L"Wind direction total gusts"},
    {87, 4248, L"Rain"},
    {88, 5803, L"max(Max)"},
    {89, 5797, L"max(Peak)"},
    {90, 7474, L"Avg. SEL"},
    {91, 4627, L"ULT"},
    {92, 4990, L"Leq_sel"},
    {93, 4991, L"Lden_sel"},
    {94, 4992, L"Ldn_sel"},
    {95, 4993, L"Lday_sel"},
    {96, 4994, L"Leve_sel"},
    {97, 4995, L"Lnight_sel"},
    {98, 3627, L"Multifile"},
    {99, 6623, L"Measurement tracking"},
    {100, 6624, L"Instrument"},
    {101, 6625, L"Source file"},
    {102, 6608, L"Instrument date & time"},
    {103, 6609, L"Mobile date & time"},
    {104, 6610, L"Mobile time zone"},
    {105, 6611, L"Instrument GPS latitude"},
    {106, 6612, L"Instrument GPS longitude"},
    {107, 6613, L"Mobile GPS latitude"},
    {108, 6614, L"Mobile GPS longitude"},
    {109, 6621, L"Results file"},
    {110, 6622, L"Logger file"},
    {111, 6618, L"Commentary"},
    {112, 6617, L"Photo"},
    {113, 6619, L"Voice clip"},
    {114, 6620, L"Video clip"},
    {122, 4972, L"MTVV"},
    {123, 7519, L"max(MTVV)"},
    {124, 5147, L"Comparison"},
    {125, 5147, L"Comparison"},
    {126, 5147, L"Comparison"},
    {127, 5147, L"Comparison"},
    {128, 3788, L"Rotation max"},
    {129, 3789, L"Rotation min"},
    {130, 5245, L"Leq,15m"},
    {131, 5246, L"Leq,60m"},
    {132, 5462, L"CRF"},
    {133, 10341, L"Project"},
    {134, 5478, L"SEAT"},
    {135, 5479, L"SEAT RMS"},
    {136, 5480, L"SEAT VDV"},
    {137, 5479, L"SEAT RMS"},
    {138, 5480, L"SEAT VDV"},
    {139, 5479, L"SEAT RMS"},
    {140, 5480, L"SEAT VDV"},
    {141, 5479, L"SEAT RMS"},
    {142, 5480, L"SEAT VDV"},
    {143, 3787, L"Rotation"},
    {144, 5529, L"PTP"},
    {145, 5528, L"PTC"},
    {146, 3547, L"NDN total time"},
    {147, 3548, L"NDN time left"},
    {148, 5793, L"Vib dose (1-3)"},
    {149, 5794, L"Vib dose (4-6)"},
    {150, 5793, L"Vib dose (1-3)"},
    {151, 5794, L"Vib dose (4-6)"},
    {156, 5575, L"Force"},
    {157, 5578, L"Force avg."},
    {158, 5577, L"Force max"},
    {159, 8048, L"A(8)"},
    {160, 5586, L"A(4)"},
    {161, 5587, L"A(1)"},
    {162, 5588, L"Vector VDV"},
    {163, 5589, L"Daily dose(vec)"},
    {164, 5590, L"Daily exposure(vec)"},
    {165, 5591, L"VAE(RMS)"},
    {166, 5592, L"VAE(RMS) time left"},
    {167, 5593, L"VLE(RMS)"},
    {168, 5594, L"VLE(RMS) time left"},
    {169, 5595, L"VAE(VDV)"},
    {170, 5596, L"VAE(VDV) time left"},
    {171, 5597, L"VLE(VDV)"},
    {172, 5598, L"VLE(VDV) time left"},
    {173, 5614, L"Lc-a"},
    {174, 5615, L"PrTWA"},
    {175, 5616, L"PrDOSE"},
    {176, 4244, L"LFF"},
    {177, 4245, L"LDF"},
    {178, 3374, L"DOSE"},
    {179, 3653, L"TWA"},
    {180, 5662, L"STIPA"},
    {181, 5697, L"Force FL+ time"},
    {182, 5702, L"Force 1-3"},
    {183, 5704, L"Force avg. 1-3"},
    {184, 5703, L"Force max 1-3"},
    {185, 5706, L"Force min 1-3"},
    {186, 5705, L"Force peak 1-3"},
    {187, 5707, L"Force 4-6"},
    {188, 5709, L"Force avg. 4-6"},
    {189, 5708, L"Force max 4-6"},
    {190, 5711, L"Force min 4-6"},
    {191, 5710, L"Force peak 4-6"},
    {192, 5714, L"PPV"},
    {193, 3144, L"Events"},
    {194, 4161, L"System check"},
    {195, 5727, L"Current points"},
    {196, 5728, L"Daily points"},
    {197, 8171, L"VDVR"},
    {198, 5729, L"AREN"},
    {199, 5730, L"VDVexp(X)"},
    {200, 5731, L"VDVexp(Y)"},
    {201, 5732, L"VDVexp(Z)"},
    {202, 5733, L"VAE(AREN)"},
    {203, 5734, L"VAE(AREN) time left"},
    {204, 5735, L"VLE(AREN)"},
    {205, 5736, L"VLE(AREN) time left"},
    {206, 5737, L"VAE(VDVR)"},
    {207, 5738, L"VAE(VDVR) time left"},
    {208, 5739, L"VLE(VDVR)"},
    {209, 5740, L"VLE(VDVR) time left"},
    {210, 5787, L"NR result"},
    {211, 5788, L"NC result"},
    {212, 8128, L"Dominant frequency"},
    {213, 5804, L"LR(1)"},
    {214, 5805, L"LR(2)"},
    {215, 10552, L"GPS"},
    {216, 3784, L"Speed"},
    {217, 5894, L"LAeqLF"},
    {218, 5919, L"Oscilloscope"},
    {219, 3299, L"Tonality"},
    {220, 6045, L"NoMotion time"},
    {221, 6052, L"High vibration time"},
    {222, 6245, L"Nof aver. meteo 1s"},
    {223, 6246, L"Rain intensity"},
    {224, 6247, L"Rain accumulation"},
    {225, 6248, L"Rain duration"},
    {226, 6249, L"Hail intensity"},
    {227, 6250, L"Hail accumulation"},
    {228, 6251, L"Hail duration"},
    {229, 1877, L"Welmec rec"},
    {232, 965, L"SD"},
    {234, 3362, L"SPL"},
    {235, 5658, L"EX"},
    {242, 5662, L"STIPA"},
    {243, 6801, L"VECTOR P2"},
    {251, 6867, L"Rotation avg."},
    {252, 6868, L"Rotation median"},
    {257, 3787, L"Rotation"},
    {281, 9307, L"LEX,8h"},
    {282, 11105, L"Sound class (BETA)"},
    {283, 9328, L"Kurtosis"},
    {288, 9387, L"LEX,8h kurtosis"},
    {289, 9388, L"KurtosisMean"},
    {16385, 3299, L"Tonality"},
    {16386, 3299, L"Tonality"},
    {16387, 3299, L"Tonality"},
    {16388, 3299, L"Tonality"},
    {16392, 7343, L"Airborne Sound Insulation"},
    {16393, 7344, L"Impact Sound Insulation"},
    {16394, 4314, L"STI"},
    {16395, 7387, L"Norm curve"},
    {16396, 7388, L"Shifted norm curve"},
    {16397, 7530, L"Averaged Source room"},
    {16398, 7531, L"Averaged Receiving room"},
    {16399, 7532, L"Averaged Background noise"},
    {16400, 7403, L"Delta Lsrc-Lrcv"},
    {16401, 7409, L"Delta Lrcv-Lbkgnd"},
    {16402, 7553, L"Airborne DnT"},
    {16405, 7431, L"L1"},
    {16406, 7432, L"L2"},
    {16407, 7433, L"L3"},
    {16408, 7434, L"L4"},
    {16411, 7514, L"NR"},
    {16412, 7514, L"NR"},
    {16413, 7515, L"NC"},
    {16414, 7515, L"NC"},
    {16415, 4975, L"Schroeder curve"},
    {16416, 7520, L"Spectrum comparison"},
    {16417, 7520, L"Spectrum comparison"},
    {16418, 7527, L"Filter recalculation"},
    {16419, 7527, L"Filter recalculation"},
    {16420, 7551, L"Airborne R"},
    {16421, 7552, L"Airborne Dn"},
    {16422, 7554, L"Impact Ln"},
    {16423, 7555, L"Impact LnT"},
    {16424, 7557, L"Airborne R45"},
    {16425, 7563, L"Airborne D2m,n"},
    {16426, 7564, L"Airborne D2m,nT"},
    {16427, 7664, L"Stats recalculation"},
    {16428, 7673, L"LVAj"},
    {16429, 7675, L"LVAd"},
    {16430, 7677, L"LVAn"},
    {16431, 7845, L"PDose"},
    {16432, 7872, L"Leq calculations"},
    {16433, 7909, L"Logger vib dose (1-3)"},
    {16434, 7910, L"Logger vib dose (4-6)"},
    {16435, 7920, L"Slope line"},
    {16436, 7956, L"APV"},
    {16437, 7957, L"Noise spect."},
    {16438, 7958, L"Reduced spect."},
    {16439, 7520, L"Spectrum comparison"},
    {16440, 7990, L"Shifted norm curve (R)"},
    {16441, 7991, L"Shifted norm curve (Dn)"},
    {16442, 7992, L"Shifted norm curve (DnT)"},
    {16443, 7993, L"Shifted norm curve (R45)"},
    {16444, 7994, L"Shifted norm curve (D2m,n)"},
    {16445, 7995, L"Shifted norm curve (D2m,nT)"},
    {16446, 7996, L"Shifted norm curve (Ln)"},
    {16447, 7997, L"Shifted norm curve (LnT)"},
    {16448, 8100, L"EPNL"},
    {16449, 8101, L"PNL"},
    {16450, 8102, L"PNLT"},
    {16451, 8103, L"WECPNL"},
    {16452, 5651, L"LAV calculations"},
    {16453, 3363, L"Leq"},
    {16454, 8172, L"Band recalculation"},
    {16455, 8172, L"Band recalculation"},
    {16456, 8172, L"Band recalculation"},
    {16457, 8172, L"Band recalculation"},
    {16458, 5989, L"Octave Leq calculations"},
    {16459, 5990, L"Leq calculations"},
    {16460, 5994, L"Lpeak calculations"},
};
static_assert(std::ranges::is_sorted(simpleTypeTable, {}, &SimpleTypeName::code));

constexpr const wchar_t* oct11 = L"1/1 Octave";
constexpr const wchar_t* oct11s = L"1/1 Oct";
constexpr const wchar_t* oct13 = L"1/3 Octave";
constexpr const wchar_t* oct13s = L"1/3 Oct";
constexpr const wchar_t* oct16 = L"1/6 Octave";
constexpr const wchar_t* oct16s = L"1/6 Oct";
constexpr const wchar_t* oct112 = L"1/12 Octave";
constexpr const wchar_t* oct112s = L"1/12 Oct";
constexpr const wchar_t* none = L"";
constexpr const wchar_t* hist = L"Histogram";
constexpr const wchar_t* ln = L"Ln";
constexpr const wchar_t* avg = L"avg.";
constexpr const wchar_t* tones = L"Tones";

constexpr ComplexTypeText complexTypeTable[] = {
    {0, none, none, false, none, -1},
    {1, none, none, false, hist, -1},
    {2, none, none, false, ln, -1},
    {3, none, none, false, ln, -1},
    {4, oct11, oct11s, false, none, 0},
    {5, oct11, oct11s, false, avg, 0},
    {6, oct13, oct13s, false, none, 1},
    {7, oct13, oct13s, false, avg, 1},
    {8, L"User filt", L"User filt", false, none, 1},
    {9, oct11, oct11s, false, hist, 0},
    {10, none, none, false, none, -1},
    {11, oct11, oct11s, false, ln, 0},
    {12, oct13, oct13s, false, hist, 1},
    {13, none, none, false, none, -1},
    {14, oct13, oct13s, false, ln, 1},
    {15, L"FFT", L"FFT", false, none, 128},
    {16, L"Tonality short band FFT", L"Tonality short band FFT", true, none, 128},
    {17, L"Tonality full band FFT", L"Tonality full band FFT", true, none, 128},
    {18, L"FFT", L"FFT", false, L"Peaks", -1},
    {19, L"FFT", L"FFT", false, L"Harmonics", -1},
    {20, L"FFT", L"FFT", false, tones, -1},
    {21, L"FFT", L"FFT", false, avg, 128},
    {22, L"Cross-spect", L"Cross-spect", true, none, -1},
    {23, oct11, oct11s, false, tones, -1},
    {24, oct13, oct13s, false, tones, -1},
    {25, L"Sound intensity", L"Sound intensity", true, none, -1},
    {26, L"Tonality", L"Tonality", true, none, -1},
    {27, L"TF", L"TF", false, none, -1},
    {28, oct16, oct16s, false, none, 2},
    {29, oct16, oct16s, false, avg, 2},
    {30, oct16, oct16s, false, hist, 2},
    {31, oct16, oct16s, false, ln, 2},
    {32, oct16, oct16s, false, tones, -1},
    {33, oct112, oct112s, false, none, 3},
    {34, oct112, oct112s, false, avg, 3},
    {35, oct112, oct112s, false, hist, 3},
    {36, oct112, oct112s, false, ln, 3},
    {37, oct112, oct112s, false, tones, -1},
    {38, none, none, false, none, 128},
};
constexpr bool indexedByCode() {
    for (int i = 0; i < static_cast<int>(std::size(complexTypeTable)); ++i)
        if (complexTypeTable[i].code != i)
            return false;
    return true;
}
static_assert(indexedByCode());

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

}  // namespace

namespace vm::keytext {

void writeHex(std::wostream& out, std::uint32_t value, int digits) {
    static constexpr wchar_t hex[] = L"0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i)
        out.put(hex[(value >> (4 * i)) & 0xF]);
}

bool readHex(std::wistream& in, int digits, std::uint32_t& value) {
    std::uint32_t v = 0;
    for (int i = 0; i < digits; ++i) {
        in >> std::ws;
        const auto c = in.peek();
        const int d = c == std::char_traits<wchar_t>::eof() ? -1 : hexDigit(static_cast<wchar_t>(c));
        if (d < 0) {
            in.setstate(std::ios::failbit);
            return false;
        }
        in.get();
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    value = v;
    return true;
}

bool readSignedHex(std::wistream& in, int digits, std::int32_t& value) {
    std::uint32_t v = 0;
    if (!readHex(in, digits, v))
        return false;
    const int bits = digits * 4;
    if (bits < 32 && (v & (1u << (bits - 1))) != 0)
        v |= ~((1u << bits) - 1);  // sign-extend
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace vm::keytext

ComplexResultType::~ComplexResultType() = default;

int ComplexResultType::getSubTypeGroup() const {
    const auto* row = findComplexTypeText(complex_type);
    return row ? row->group : -1;
}

std::wstring ComplexResultType::toText() const {
    std::wostringstream out;
    writeComplexResultTypeText(out, *this);
    return std::move(out).str();
}

ComplexResultType ComplexResultType::fromText(std::wstring_view text) {
    std::wistringstream in{std::wstring(text)};
    ComplexResultType kind;
    readComplexResultTypeText(in, kind);
    return kind;
}

std::wstring_view ComplexResultType::getSimpleTypeName(SimpleType code) {
    const auto it = std::ranges::lower_bound(simpleTypeTable, code, {}, &SimpleTypeName::code);
    if (it == std::end(simpleTypeTable) || it->code != code)
        return {};
    return it->name;
}

void writeComplexResultTypeText(std::wostream& out, const ComplexResultType& kind) {
    using vm::keytext::writeHex;
    writeHex(out, 0, 2);
    writeHex(out, static_cast<std::uint32_t>(kind.simple_type), 4);
    writeHex(out, static_cast<std::uint32_t>(kind.complex_type), 4);
    writeHex(out, static_cast<std::uint32_t>(kind.extra_type), 2);
}

bool readComplexResultTypeText(std::wistream& in, ComplexResultType& kind) {
    using vm::keytext::readSignedHex;
    std::int32_t marker = 0, simple = 0, complex = 0, extra = 0;
    if (readSignedHex(in, 2, marker) && readSignedHex(in, 4, simple) && readSignedHex(in, 4, complex) &&
        readSignedHex(in, 2, extra)) {
        kind = ComplexResultType(simple, complex, extra);
        return true;
    }
    kind = ComplexResultType();
    return false;
}

std::span<const SimpleTypeName> simpleTypeNames() {
    return simpleTypeTable;
}

std::span<const ComplexTypeText> complexTypeTexts() {
    return complexTypeTable;
}

const ComplexTypeText* findComplexTypeText(ComplexResultType::ComplexType code) {
    if (code < 0 || code >= static_cast<int>(std::size(complexTypeTable)))
        return nullptr;
    return &complexTypeTable[code];
}

std::wstring resultKindName(const ComplexResultType& kind, bool fullNames) {
    std::wstring name;
    auto add = [&name](std::wstring_view part) {
        if (part.empty())
            return;
        if (!name.empty())
            name += L' ';
        name += part;
    };
    const auto* form = kind.complex_type != 0 ? findComplexTypeText(kind.complex_type) : nullptr;
    if (form && form->wholeName)
        return form->bandLong;
    if (form)
        add(fullNames ? form->bandLong : form->bandShort);
    const auto quantity = ComplexResultType::getSimpleTypeName(kind.simple_type);
    add(quantity);
    if (form)
        add(form->modifier);
    // The suffix belongs to a named quantity; L1..L4 never carry one.
    const bool noSuffix = quantity.empty() || (kind.simple_type >= 16405 && kind.simple_type <= 16408);
    if (!noSuffix && kind.extra_type == ComplexResultType::extraTotal)
        add(L"tot");
    else if (!noSuffix && kind.extra_type == ComplexResultType::extraRunning)
        add(L"run");
    return name.empty() ? std::wstring(L"???") : name;
}
