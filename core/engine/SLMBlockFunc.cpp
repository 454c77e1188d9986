#include "core/engine/SLMBlockFunc.hpp"

#include <cmath>

#include "core/engine/ResultFieldReduce.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/SeqInfo.hpp"

namespace {

using R = SLMResults;

// The reduced fields in member order. A null field is one with a rule of its own.
struct Row {
    std::uint32_t bit;
    Db100 R::*field;
};
constexpr std::array<Row, 16> rows = {{
    {R::peakBit, &R::peak},
    {R::minBit, &R::min},
    {R::splBit, &R::spl},
    {R::maxBit, &R::max},
    {R::ldenBit, &R::lden},
    {R::leqBit, &R::leq},
    {R::lcaBit, nullptr},
    {R::ltm3Bit, &R::ltm3},
    {R::ltm5Bit, &R::ltm5},
    {R::lr15Bit, &R::lr15},
    {R::lr60Bit, &R::lr60},
    {R::lr1Bit, &R::lr1},
    {R::lr2Bit, &R::lr2},
    {R::selfVibOvlBit, nullptr},
    {R::exBit, &R::ex},
    {R::sdBit, &R::sd},
}};
constexpr std::size_t lcaRow = 6;
constexpr std::size_t leqRow = 5;

// Fields that the reduction gives; every other bit stands for a derived or unreduced field.
constexpr std::uint32_t reducedBits = 0x3E7DF;

}  // namespace

SLMBlockFunc::SLMBlockFunc(const DoseMeterInfo* doseSettings, const SeqInfo* profileRecord,
                           const double& parameter)
    : peak_(parameter),
      min_(parameter),
      spl_(parameter),
      max_(parameter),
      lden_(parameter),
      leq_(parameter),
      lca_(parameter),
      ltm3_(parameter),
      ltm5_(parameter),
      lr15_(parameter),
      lr60_(parameter),
      lr1_(parameter),
      lr2_(parameter),
      selfVibOvl_(parameter),
      ex_(parameter),
      sd_(parameter),
      doseSettings_(doseSettings),
      profileRecord_(profileRecord) {
    SLMBlockFunc::reset();
}

std::array<SimpleBlockFunc*, SLMBlockFunc::rowCount> SLMBlockFunc::members() {
    return {&peak_, &min_,  &spl_,  &max_, &lden_, &leq_,        &lca_, &ltm3_,
            &ltm5_, &lr15_, &lr60_, &lr1_, &lr2_,  &selfVibOvl_, &ex_,  &sd_};
}

std::array<const SimpleBlockFunc*, SLMBlockFunc::rowCount> SLMBlockFunc::members() const {
    return {&peak_, &min_,  &spl_,  &max_, &lden_, &leq_,        &lca_, &ltm3_,
            &ltm5_, &lr15_, &lr60_, &lr1_, &lr2_,  &selfVibOvl_, &ex_,  &sd_};
}

bool SLMBlockFunc::reducesLca() const {
    return profileRecord_ != nullptr && profileRecord_->seqType == SeqInfo::channelLevel;
}

bool SLMBlockFunc::operator()(const SLMResults& record, const DateTimeSpan& endTick, unsigned char status) {
    if (!template_)
        template_ = record;
    template_->slmResultsMask |= record.slmResultsMask;
    totalLength_ += recordLength_;

    const auto m = members();
    const std::uint32_t mask = record.slmResultsMask;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if ((mask & row.bit) == 0)
            continue;
        std::optional<double> value;
        if (row.field != nullptr) {
            value = vm::engine::determinedLevel(record, row.bit, record.*row.field);
        } else if (i == lcaRow) {
            if (!reducesLca())
                continue;
            // LC-LA enters as LCeq, so that it can be averaged as a level; it needs the record's Leq.
            const auto lca = vm::engine::determinedLevel(record, row.bit, record.lca);
            const auto leq = (mask & R::leqBit) != 0
                                 ? vm::engine::determinedLevel(record, R::leqBit, record.leq)
                                 : std::nullopt;
            if (lca && leq)
                value = *lca + *leq;
        } else {
            if (!record.isUndefined(row.bit))
                value = static_cast<double>(record.selfVibOvl.GetTotalMilliseconds());
        }
        if (value)
            (*m[i])(*value, endTick, status);
        else
            undetermined_ |= row.bit;
    }
    return BlockFunc<SLMResults>::operator()(record, endTick, status);
}

void SLMBlockFunc::reset() {
    for (SimpleBlockFunc* f : members())
        f->reset();
    recordLength_ = DateTimeSpan();
    totalLength_ = DateTimeSpan();
    undetermined_ = 0;
    BlockFunc<SLMResults>::reset();
}

SLMResults SLMBlockFunc::result() const {
    SLMResults r = template_ ? *template_ : SLMResults();
    std::uint32_t m = r.slmResultsMask & reducedBits;
    if (reducesLca())
        m |= r.slmResultsMask & R::lcaBit;
    r.undefinedMask &= ~(reducedBits | R::lcaBit);

    const auto f = members();
    vm::engine::FieldOutcome out{m, r.undefinedMask, undetermined_};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if ((m & row.bit) == 0)
            continue;
        if (row.field != nullptr) {
            out.level(row.bit, *f[i], r.*row.field);
        } else if (i == lcaRow) {
            out.difference(row.bit, *f[lcaRow], *f[leqRow], r.lca);
        } else {
            out.span(row.bit, *f[i], r.selfVibOvl);
        }
    }
    r.slmResultsMask = out.mask;
    r.undefinedMask = out.undefinedMask & out.mask;
    r.measureTime = totalLength_;
    static const DoseMeterInfo defaultSettings;
    r.calcDerivedResults(doseSettings_ != nullptr ? *doseSettings_ : defaultSettings,
                         SLMResults::definedBits);
    return r;
}
