#include "core/engine/DoseBlockFunc.hpp"

#include <cmath>

#include "core/engine/ResultFieldReduce.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

using R = DoseMeterResults;

enum class Kind { level, lca, count, span, real };

struct Row {
    std::uint32_t bit;
    Kind kind;
    Db100 R::*level;
    DateTimeSpan R::*span;
};
constexpr std::array<Row, 16> rows = {{
    {R::peakBit, Kind::level, &R::peak, nullptr},
    {R::maxBit, Kind::level, &R::max, nullptr},
    {R::minBit, Kind::level, &R::min, nullptr},
    {R::splBit, Kind::level, &R::spl, nullptr},
    {R::leqBit, Kind::level, &R::leq, nullptr},
    {R::lcaBit, Kind::lca, nullptr, nullptr},
    {R::ltm3Bit, Kind::level, &R::ltm3, nullptr},
    {R::ltm5Bit, Kind::level, &R::ltm5, nullptr},
    {R::lavBit, Kind::level, &R::lav, nullptr},
    {R::tlavBit, Kind::level, &R::tlav, nullptr},
    {R::pctcBit, Kind::count, nullptr, nullptr},
    {R::ultBit, Kind::span, nullptr, &R::ult},
    {R::idleBit, Kind::span, nullptr, &R::idle},
    {R::exBit, Kind::level, &R::ex, nullptr},
    {R::sdBit, Kind::level, &R::sd, nullptr},
    {R::kurtosisBit, Kind::real, nullptr, nullptr},
}};
constexpr std::size_t leqRow = 4;
constexpr std::size_t lcaRow = 5;

constexpr std::uint32_t reducedBits = 0x271401FF;

const ProfileInfo* profileOf(const SeqInfo* record) {
    return record != nullptr ? record->profileInfo : nullptr;
}

double exchangeRateFor(const DoseMeterInfo* settings, const SeqInfo* profileRecord) {
    if (settings == nullptr)
        return 3.0;
    const ProfileInfo* profile = profileOf(profileRecord);
    return static_cast<double>(settings->getExchangeRate(profile != nullptr ? profile->profileNo : -1));
}

}  // namespace

DoseBlockFunc::DoseBlockFunc(const DoseMeterInfo* doseSettings, const SeqInfo* profileRecord,
                             const double& parameter)
    : exchangeRate_(exchangeRateFor(doseSettings, profileRecord)),
      peak_(parameter),
      max_(parameter),
      min_(parameter),
      spl_(parameter),
      leq_(parameter),
      lca_(parameter),
      ltm3_(parameter),
      ltm5_(parameter),
      lav_(exchangeRate_),
      tlav_(exchangeRate_),
      pctc_(parameter),
      ult_(parameter),
      idle_(parameter),
      ex_(parameter),
      sd_(parameter),
      kurtosis_(parameter),
      doseSettings_(doseSettings),
      profileRecord_(profileRecord) {
    DoseBlockFunc::reset();
}

std::array<SimpleBlockFunc*, DoseBlockFunc::rowCount> DoseBlockFunc::members() {
    return {&peak_, &max_,  &min_,  &spl_, &leq_,  &lca_, &ltm3_, &ltm5_,
            &lav_,  &tlav_, &pctc_, &ult_, &idle_, &ex_,  &sd_,   &kurtosis_};
}

std::array<const SimpleBlockFunc*, DoseBlockFunc::rowCount> DoseBlockFunc::members() const {
    return {&peak_, &max_,  &min_,  &spl_, &leq_,  &lca_, &ltm3_, &ltm5_,
            &lav_,  &tlav_, &pctc_, &ult_, &idle_, &ex_,  &sd_,   &kurtosis_};
}

bool DoseBlockFunc::reducesLca() const {
    return profileRecord_ != nullptr && profileRecord_->seqType == SeqInfo::channelLevel;
}

void DoseBlockFunc::onStep(const DateTimeSpan& step) {
    recordLength_ = step;
    tlav_.onStep(step);
}

bool DoseBlockFunc::operator()(const DoseMeterResults& record, const DateTimeSpan& endTick,
                               unsigned char status) {
    if (!template_)
        template_ = record;
    template_->doseMeterResultsMask |= record.doseMeterResultsMask;
    totalLength_ += recordLength_;

    const auto m = members();
    const std::uint32_t mask = record.doseMeterResultsMask;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if ((mask & row.bit) == 0)
            continue;
        std::optional<double> value;
        switch (row.kind) {
            case Kind::level:
                value = vm::engine::determinedLevel(record, row.bit, record.*row.level);
                break;
            case Kind::lca: {
                if (!reducesLca())
                    continue;
                const auto lca = vm::engine::determinedLevel(record, row.bit, record.lca);
                const auto leq = (mask & R::leqBit) != 0
                                     ? vm::engine::determinedLevel(record, R::leqBit, record.leq)
                                     : std::nullopt;
                if (lca && leq)
                    value = *lca + *leq;
                break;
            }
            case Kind::count:
                if (!record.isUndefined(row.bit))
                    value = record.pctc * 1.0;
                break;
            case Kind::span:
                if (!record.isUndefined(row.bit))
                    value = static_cast<double>((record.*row.span).GetTotalMilliseconds());
                break;
            case Kind::real:
                if (!record.isUndefined(row.bit))
                    value = record.kurtosis;
                break;
        }
        if (!value) {
            undetermined_ |= row.bit;
            continue;
        }
        // Gaps and breaks counted for the whole block weigh in the average levels.
        if (row.bit == R::lavBit)
            lav_.missingCount() = missingCount();
        if (row.bit == R::tlavBit)
            tlav_.missingLength() = missingLength();
        (*m[i])(*value, endTick, status);
    }
    return BlockFunc<DoseMeterResults>::operator()(record, endTick, status);
}

void DoseBlockFunc::reset() {
    for (SimpleBlockFunc* f : members())
        f->reset();
    recordLength_ = DateTimeSpan();
    totalLength_ = DateTimeSpan();
    undetermined_ = 0;
    BlockFunc<DoseMeterResults>::reset();
}

DoseMeterResults DoseBlockFunc::result() const {
    DoseMeterResults r = template_ ? *template_ : DoseMeterResults();
    std::uint32_t m = r.doseMeterResultsMask & reducedBits;
    if (reducesLca())
        m |= r.doseMeterResultsMask & R::lcaBit;
    r.undefinedMask &= ~(reducedBits | R::lcaBit);

    const auto f = members();
    vm::engine::FieldOutcome out{m, r.undefinedMask, undetermined_};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if ((m & row.bit) == 0)
            continue;
        switch (row.kind) {
            case Kind::level:
                out.level(row.bit, *f[i], r.*row.level);
                break;
            case Kind::lca:
                out.difference(row.bit, *f[lcaRow], *f[leqRow], r.lca);
                break;
            case Kind::count:
                out.count(row.bit, *f[i], r.pctc);
                break;
            case Kind::span:
                out.span(row.bit, *f[i], r.*row.span);
                break;
            case Kind::real:
                out.real(row.bit, *f[i], r.kurtosis);
                break;
        }
    }
    r.doseMeterResultsMask = out.mask;
    r.undefinedMask = out.undefinedMask & out.mask;
    r.measureTime = totalLength_;
    static const DoseMeterInfo defaultSettings;
    static const ProfileInfo noProfile;
    const ProfileInfo* profile = profileOf(profileRecord_);
    r.calcDerivedResults(doseSettings_ != nullptr ? *doseSettings_ : defaultSettings,
                         profile != nullptr ? *profile : noProfile, DoseMeterResults::definedBits);
    return r;
}
