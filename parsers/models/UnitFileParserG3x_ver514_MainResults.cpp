// Main results (record 7 with one nested record 8 per profile) of the G3x root parser.
#include <array>
#include <utility>

#include "core/base/ParserException.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/UnitFileParserG3x_ver514.hpp"

#include "parsers/LoggerBodyReader.hpp"

namespace {

constexpr std::size_t slmMaskBit = 0;
constexpr std::size_t vlmMaskBit = 1;
constexpr std::size_t doseMaskBit = 2;
constexpr std::uint16_t nestedResultsId = 8;
constexpr std::uint16_t nestedResultsMinWords = 13;

// One level of a nested record 8: stored x 10 (the undefined word too), its bit noted when undefined.
struct LevelField {
    std::size_t offset;
    std::uint32_t undefinedBits;
    std::array<std::int32_t, 2> codes;  // result codes; 0 = none
};

template <class R, class Note>
void readLevels(PayloadReader& r, R& result, std::initializer_list<std::pair<LevelField, Db100 R::*>> fields,
                Note&& note) {
    for (const auto& [f, member] : fields) {
        r.seek(f.offset);
        const std::int16_t w = r.i16();
        result.*member = Db100::fromRaw(10 * static_cast<std::int32_t>(w));
        if (static_cast<std::uint16_t>(w) == PayloadReader::undefinedWord) {
            result.undefinedMask |= f.undefinedBits;
            for (std::int32_t code : f.codes)
                if (code != 0)
                    note(code);
        }
    }
}

// Applies `f` to each meter's results of two profiles: SLM, VLM and dose, in that order.
template <class F>
void forEachMeter(ProfileResults& to, const ProfileResults& from, F&& f) {
    f(to.slmResults, from.slmResults);
    f(to.vlmResults, from.vlmResults);
    f(to.doseMeterResults, from.doseMeterResults);
}

}  // namespace

UnitFileParserG3x_ver514::MainMeter UnitFileParserG3x_ver514::mainResultsMeter() const {
    if (channel().mode != ChannelInfo::acousticMode)
        return MainMeter::Vlm;
    return isDoseMeasurement() ? MainMeter::Dose : MainMeter::Slm;
}

void UnitFileParserG3x_ver514::readMainResultsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 2);
    PayloadReader r(p, 7);
    ChannelInfo& c = channel();
    ChannelResults& cr = channelResults();
    const MainMeter meter = mainResultsMeter();
    const bool sound = meter != MainMeter::Vlm;
    const bool dose = meter == MainMeter::Dose;
    const std::size_t bit = !sound ? vlmMaskBit : dose ? doseMaskBit : slmMaskBit;
    const unsigned mask = r.u16() & 0xFF;

    for (unsigned i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        if (i >= cr.profileResults.size())
            throw InvalidFileFormatException(5);
        ProfileResults& pr = *std::next(cr.profileResults.begin(), i);
        const NestedRecord n = readNestedHeader(r);
        if (n.id == nestedResultsId) {
            MemoryStream nested(std::span<const std::uint8_t>(p).subspan(n.start, std::size_t{2} * n.words));
            if (!sound)
                readVlmResults(nested, n.words, pr);
            else if (dose)
                readDoseResults(nested, n.words, pr);
            else
                readSlmResults(nested, n.words, pr);
            if (!inSRBlock) {
                results->resultsMask.set(bit);
                cr.resultsMask.set(bit);
                pr.resultsMask.set(bit);
            }
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }

    if (inSRBlock && completesMainResults())
        shareCycleOverload();
    if (inSRBlock || cr.profileResults.empty() || !completesMainResults())
        return;
    // Profile 1's record carries the measurement time, profile 2's the overload time.
    const ProfileResults& first = cr.profileResults.front();
    for (ProfileResults& pr : cr.profileResults)
        forEachMeter(pr, first, [](auto& to, const auto& from) { to.measureTime = from.measureTime; });
    if (cr.profileResults.size() >= 2) {
        const ProfileResults& second = *std::next(cr.profileResults.begin());
        for (ProfileResults& pr : cr.profileResults)
            forEachMeter(pr, second, [](auto& to, const auto& from) { to.overloadTime = from.overloadTime; });
    }
    int i = 0;
    for (ProfileResults& pr : cr.profileResults) {
        const ProfileInfo* pi = c.profilesInfo.itemAt(i++);
        if (pi == nullptr)
            break;
        if (!sound)
            pr.vlmResults.calcDerivedResults(*pi);
        else if (dose)
            pr.doseMeterResults.calcDerivedResults(*measureInfo, *pi, 0x3FFFFFFF);
        else
            pr.slmResults.calcDerivedResults(*measureInfo, 0x7FFFFF);
    }
}

namespace {

// The profile's setup record, found by its number.
const ProfileInfo* profileInfoOf(const ChannelInfo& c, const ProfileResults& pr) {
    return c.profilesInfo.itemAt(pr.profileNo - 1);
}

}  // namespace

// What the three layouts of nested record 8 share: the result's descriptor, no undefined value yet,
// the time field (profile 1's measurement time, profile 2's overload time) and the underrange word.
template <class R>
static void beginMeterValues(PayloadReader& r, std::uint16_t words, const ProfileResults& pr, R& result,
                             const SeqInfo& info, std::optional<std::uint32_t>& parsedMeasureTime) {
    result.seqInfo = info;
    result.undefinedMask = 0;
    r.seek(0);
    const std::uint32_t seconds = r.u32();
    if (pr.profileNo == 1) {
        result.measureTime = DateTimeSpan(std::int64_t{seconds} * 1000);
        parsedMeasureTime = seconds;
    } else if (pr.profileNo == 2) {
        result.overloadTime = DateTimeSpan(std::int64_t{seconds} * 1000);
    }
    if (words > nestedResultsMinWords) {
        r.seek(26);
        result.underrange = r.u16() != 0;
    }
}

void UnitFileParserG3x_ver514::readSlmResults(std::istream& in, std::uint16_t words, ProfileResults& pr) {
    const auto p = readPayloadAtLeast(in, words, nestedResultsMinWords);
    PayloadReader r(p, nestedResultsId);
    ChannelInfo& c = channel();
    SLMResults& s = pr.slmResults;
    beginMeterValues(r, words, pr, s,
                     SeqInfo(0, ComplexResultType(74, 0), settings, &c, profileInfoOf(c, pr), true),
                     parsedMeasureTime);
    using S = SLMResults;
    auto note = [&](std::int32_t code) { noteUndefinedResult(pr, code); };
    readLevels(r, s,
               {{{4, S::peakBit, {1, 0}}, &S::peak},
                {{8, S::maxBit, {2, 0}}, &S::max},
                {{10, S::minBit, {3, 0}}, &S::min},
                {{12, S::splBit, {5, 0}}, &S::spl},
                {{14, S::leqBit, {6, 0}}, &S::leq},
                {{16, S::ldenBit, {11, 0}}, &S::lden},
                {{18, S::ltm3Bit, {8, 0}}, &S::ltm3},
                {{20, S::ltm5Bit, {9, 0}}, &S::ltm5}},
               note);
    s.slmResultsMask = 0x1DF;
    s.ldenType = (setupFlags >> 3) & 7;
    if (inSRBlock)
        noteCycleMeter(pr, s);
}

void UnitFileParserG3x_ver514::readDoseResults(std::istream& in, std::uint16_t words, ProfileResults& pr) {
    const auto p = readPayloadAtLeast(in, words, nestedResultsMinWords);
    PayloadReader r(p, nestedResultsId);
    ChannelInfo& c = channel();
    DoseMeterResults& d = pr.doseMeterResults;
    beginMeterValues(r, words, pr, d,
                     SeqInfo(0, ComplexResultType(76, 0), settings, &c, profileInfoOf(c, pr), true),
                     parsedMeasureTime);
    using D = DoseMeterResults;
    auto note = [&](std::int32_t code) { noteUndefinedResult(pr, code); };
    // An undefined LAV leaves the TLAV derived from it undefined as well.
    readLevels(r, d,
               {{{4, 0x001, {1, 0}}, &D::peak},
                {{8, 0x002, {2, 0}}, &D::max},
                {{10, 0x004, {3, 0}}, &D::min},
                {{12, 0x008, {5, 0}}, &D::spl},
                {{14, 0x010, {6, 0}}, &D::leq},
                {{18, 0x020, {8, 0}}, &D::ltm3},
                {{20, 0x040, {9, 0}}, &D::ltm5},
                {{22, 0x180, {19, 20}}, &D::lav},
                {{24, 0x100, {20, 0}}, &D::tlav}},
               note);
    d.doseMeterResultsMask = 0x1FF;
    if (inSRBlock)
        noteCycleMeter(pr, d);
}

void UnitFileParserG3x_ver514::readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& pr) {
    const auto p = readPayloadAtLeast(in, words, nestedResultsMinWords);
    PayloadReader r(p, nestedResultsId);
    ChannelInfo& c = channel();
    const ProfileInfo* pi = profileInfoOf(c, pr);
    VLMResults& v = pr.vlmResults;
    beginMeterValues(r, words, pr, v, SeqInfo(0, ComplexResultType(75, 0), settings, &c, pi, true),
                     parsedMeasureTime);
    using V = VLMResults;
    auto note = [&](std::int32_t code) { noteUndefinedResult(pr, code); };
    readLevels(r, v,
               {{{4, 0x01, {1, 0}}, &V::peak},
                {{6, 0x02, {42, 0}}, &V::p_p},
                {{8, 0x04, {2, 0}}, &V::max},
                {{14, 0x08, {4, 0}}, &V::rms},
                {{16, 0x10, {43, 0}}, &V::vdv}},
               note);
    v.vlmResultsMask = 0x1F;
    const std::int32_t filter = pi ? pi->filter.filter : FilterType::noFilter;
    v.isVDV = isVibrationWeighting(filter);
    if (pi && pi->detector == 4 && v.isVDV && (v.vlmResultsMask & 0x04) != 0) {
        v.mtvv = v.max;
        v.vlmResultsMask = (v.vlmResultsMask & ~0x04u) | 0x80u;
        if ((v.undefinedMask & 0x04) != 0)
            v.undefinedMask = (v.undefinedMask & ~0x04u) | 0x80u;
    }
    if (inSRBlock)
        noteCycleMeter(pr, v);
}

// ---- The meter state of a summary cycle -------------------------------------------------------

LoggerBodyReader::SRCycleMeter* UnitFileParserG3x_ver514::cycleMeter(const ProfileResults& pr) {
    LoggerBodyReader* reader = loggerReader();
    if (reader == nullptr || pr.profileNo < 1)
        return nullptr;
    return &reader->srCycleMeters[{0u, static_cast<std::uint32_t>(pr.profileNo - 1)}];
}

void UnitFileParserG3x_ver514::shareCycleOverload() {
    LoggerBodyReader* reader = loggerReader();
    if (reader == nullptr)
        return;
    // Profile 2's copy carries the cycle's overload time for every profile; without it the cycle
    // reports none (profile 1's field holds the measurement time).
    auto& meters = reader->srCycleMeters;
    const auto second = meters.find({0u, 1u});
    const LoggerBodyReader::SRCycleMeter from =
        second != meters.end() ? second->second : LoggerBodyReader::SRCycleMeter{};
    for (auto& [key, m] : meters) {
        m.slmOverload = from.slmOverload;
        m.vlmOverload = from.vlmOverload;
        m.doseOverload = from.doseOverload;
    }
}

void UnitFileParserG3x_ver514::noteCycleMeter(const ProfileResults& pr, const SLMResults& r) {
    if (LoggerBodyReader::SRCycleMeter* m = cycleMeter(pr)) {
        m->slmOverload = r.overloadTime;
        m->slmUnder = r.underrange;
    }
}

void UnitFileParserG3x_ver514::noteCycleMeter(const ProfileResults& pr, const DoseMeterResults& r) {
    if (LoggerBodyReader::SRCycleMeter* m = cycleMeter(pr)) {
        m->doseOverload = r.overloadTime;
        m->doseUnder = r.underrange;
    }
}

void UnitFileParserG3x_ver514::noteCycleMeter(const ProfileResults& pr, const VLMResults& r) {
    if (LoggerBodyReader::SRCycleMeter* m = cycleMeter(pr)) {
        m->vlmOverload = r.overloadTime;
        m->vlmUnder = r.underrange;
        m->forceUnderrange = r.forceUnderrange;
    }
}
