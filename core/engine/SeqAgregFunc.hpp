#pragma once

// The aggregator of a sequence: owns the block function chosen for the sequence's result kind and
// says whether aggregating that kind makes sense. Users hand every block of an aggregator that is not
// enabled on with fill kind 3 (its value is not to be used).

#include <cstdint>
#include <memory>
#include <utility>

#include "core/engine/BandBlockFunc.hpp"
#include "core/engine/BlockFunc.hpp"
#include "core/engine/BlockFuncNone.hpp"
#include "core/engine/DoseBlockFunc.hpp"
#include "core/engine/FFTBlockFunc.hpp"
#include "core/engine/HistogramBlockFunc.hpp"
#include "core/engine/LevelBlockFunc.hpp"
#include "core/engine/MarkerBlockFunc.hpp"
#include "core/engine/OctaveBlockFunc.hpp"
#include "core/engine/OctaveHistogramBlockFunc.hpp"
#include "core/engine/OctaveStatBlockFunc.hpp"
#include "core/engine/SLMBlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/StatBlockFunc.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"

// The dosimeter settings of the descriptor's setup record; null without one (meter and dosimeter
// sequences are then passed on unreduced and octave average levels take the default 3 dB exchange
// rate).
const DoseMeterInfo* agregDoseMeterInfo(const SeqInfo& info);

// Reduction of spectrum bands for a result kind.
enum class SpectrumReduction { none, rms, peak, min, lav };
// The reduction of a spectrum sequence of this kind; Lav only for octave spectra.
SpectrumReduction spectrumReduction(const ComplexResultType& kind, bool octave);

// What a sequence's result type gives its aggregator.
template <class R>
struct AgregChoice {
    std::unique_ptr<BlockFunc<R>> blockFunc;
    bool enabled = false;
    bool useLastValidTime = false;
};
template <class R>
struct AgregTag {};

// Any record type without a reduction of its own is passed on unreduced.
template <class R, class I>
AgregChoice<R> makeAgregChoice(AgregTag<R>, const I&, const SeqInfo*, bool plain) {
    (void)plain;
    return {std::make_unique<BlockFuncNone<R>>(), false, false};
}

namespace vm::engine {

template <class R, class F>
AgregChoice<R> mainResultsChoice(const SeqInfo& info, const SeqInfo* profileRecord, bool plain) {
    const DoseMeterInfo* settings = agregDoseMeterInfo(info);
    if (plain || settings == nullptr || info.profileInfo == nullptr)
        return {std::make_unique<BlockFuncNone<R>>(), false, false};
    return {std::make_unique<F>(settings, profileRecord, 0.0), true, false};
}

template <template <class> class Spectrum, class R>
AgregChoice<R> spectrumChoice(const SeqInfo& info, int bandCount, bool octave) {
    SpectrumReduction reduction = spectrumReduction(info.resultType, octave);
    if (reduction == SpectrumReduction::none)
        return {std::make_unique<Spectrum<SimpleBlockFuncNone>>(bandCount, 0.0), false, false};
    if (info.resultType.extra_type == ComplexResultType::extraRunning)
        return {std::make_unique<Spectrum<SimpleBlockFuncRunningLeq>>(bandCount, 0.0), true, false};
    switch (reduction) {
        case SpectrumReduction::peak:
            return {std::make_unique<Spectrum<SimpleBlockFuncPeak>>(bandCount, 0.0), true, false};
        case SpectrumReduction::min:
            return {std::make_unique<Spectrum<SimpleBlockFuncMin>>(bandCount, 0.0), true, false};
        case SpectrumReduction::lav: {
            static const DoseMeterInfo defaultSettings;
            const DoseMeterInfo* settings = agregDoseMeterInfo(info);
            const double rate = (settings != nullptr ? settings : &defaultSettings)->getExchangeRate(-1);
            return {std::make_unique<Spectrum<SimpleBlockFuncLav>>(bandCount, rate), true, false};
        }
        default:
            return {std::make_unique<Spectrum<SimpleBlockFuncRms>>(bandCount, 0.0), true, false};
    }
}

// Level and number sequences reduce by their quantity as spectrum bands do, whatever band of a
// spectrum kind they hold (no average level: its exchange rate belongs to dosimeter spectra). Tm5 is
// averaged like Ltm3 and LTeq; the sequence allows the three over whole clock intervals only.
inline constexpr int tm5Type = 10;
template <class R, template <class> class Wrap>
AgregChoice<R> scalarChoice(const SeqInfo& info) {
    const ComplexResultType quantity(info.resultType.simple_type, 0, info.resultType.extra_type);
    SpectrumReduction reduction = spectrumReduction(quantity, false);
    if (quantity.simple_type == tm5Type)
        reduction = SpectrumReduction::rms;
    if (reduction == SpectrumReduction::none)
        return {std::make_unique<Wrap<SimpleBlockFuncNone>>(0.0), false, false};
    if (info.resultType.extra_type == ComplexResultType::extraRunning)
        return {std::make_unique<Wrap<SimpleBlockFuncRunningLeq>>(0.0), true, false};
    switch (reduction) {
        case SpectrumReduction::peak:
            return {std::make_unique<Wrap<SimpleBlockFuncPeak>>(0.0), true, false};
        case SpectrumReduction::min:
            return {std::make_unique<Wrap<SimpleBlockFuncMin>>(0.0), true, false};
        default:
            return {std::make_unique<Wrap<SimpleBlockFuncRms>>(0.0), true, false};
    }
}

template <class F>
using Plain = F;

}  // namespace vm::engine

template <class I>
AgregChoice<Db100> makeAgregChoice(AgregTag<Db100>, const I& info, const SeqInfo*, bool) {
    return vm::engine::scalarChoice<Db100, LevelBlockFunc>(info);
}

template <class I>
AgregChoice<double> makeAgregChoice(AgregTag<double>, const I& info, const SeqInfo*, bool) {
    return vm::engine::scalarChoice<double, vm::engine::Plain>(info);
}

template <class I>
AgregChoice<SLMResults> makeAgregChoice(AgregTag<SLMResults>, const I& info, const SeqInfo* profileRecord,
                                        bool plain) {
    return vm::engine::mainResultsChoice<SLMResults, SLMBlockFunc>(info, profileRecord, plain);
}

template <class I>
AgregChoice<DoseMeterResults> makeAgregChoice(AgregTag<DoseMeterResults>, const I& info,
                                              const SeqInfo* profileRecord, bool plain) {
    return vm::engine::mainResultsChoice<DoseMeterResults, DoseBlockFunc>(info, profileRecord, plain);
}

template <class I>
AgregChoice<OctaveResults> makeAgregChoice(AgregTag<OctaveResults>, const I& info, const SeqInfo*, bool) {
    return vm::engine::spectrumChoice<OctaveBlockFunc, OctaveResults>(
        info, info.octFreqInfo.nofOctaves + info.octFreqInfo.nofTotals, true);
}

template <class I>
AgregChoice<FFTResults> makeAgregChoice(AgregTag<FFTResults>, const I& info, const SeqInfo*, bool) {
    return vm::engine::spectrumChoice<FFTBlockFunc, FFTResults>(
        info, info.fftFreqInfo.nofLines + info.fftFreqInfo.nofTotals, false);
}

// Level histograms add up class by class; the running kinds keep the last record's classes.
template <class I>
AgregChoice<HistogramResults> makeAgregChoice(AgregTag<HistogramResults>, const I& info, const SeqInfo*,
                                              bool) {
    const int classes = info.histInfo.nofClasses;
    if (info.resultType.extra_type == ComplexResultType::extraRunning)
        return {std::make_unique<HistogramBlockFunc<SimpleBlockFuncRunningLeq>>(classes, 0.0), true, false};
    return {std::make_unique<HistogramBlockFunc<SimpleBlockFuncSum>>(classes, 0.0), true, false};
}

template <class I>
AgregChoice<OctaveHistogramResults> makeAgregChoice(AgregTag<OctaveHistogramResults>, const I& info,
                                                    const SeqInfo*, bool) {
    const int bands = info.octHistInfo.nofHistograms;
    const int classes = info.octHistInfo.nofClasses;
    if (info.resultType.extra_type == ComplexResultType::extraRunning)
        return {std::make_unique<OctaveHistogramBlockFunc<SimpleBlockFuncRunningLeq>>(bands, classes, 0.0),
                true, false};
    return {std::make_unique<OctaveHistogramBlockFunc<SimpleBlockFuncSum>>(bands, classes, 0.0), true, false};
}

// Statistical spectra reduce every value of their rows by the kind of the spectrum.
template <class I>
AgregChoice<OctaveStatResults> makeAgregChoice(AgregTag<OctaveStatResults>, const I& info, const SeqInfo*,
                                               bool) {
    const auto rows = static_cast<int>(info.statInfo.statN.size());
    const int bands = info.octHistInfo.nofHistograms;
    return vm::engine::spectrumChoice<OctaveStatBlockFunc, OctaveStatResults>(info, rows * bands, true);
}

// Statistical levels are not reduced: a block hands on its last levels, with fill kind 3.
template <class I>
AgregChoice<StatResults> makeAgregChoice(AgregTag<StatResults>, const I& info, const SeqInfo*, bool) {
    const auto levels = static_cast<int>(info.statInfo.statN.size());
    return {std::make_unique<StatBlockFunc<SimpleBlockFuncNone>>(levels, 0.0), false, false};
}

// Marker states add up; blocks are handed on with their last valid tick.
template <class I>
AgregChoice<MarkerState> makeAgregChoice(AgregTag<MarkerState>, const I&, const SeqInfo*, bool) {
    return {std::make_unique<MarkerBlockFunc>(), true, true};
}

template <class R, class I>
class SeqAgregFunc {
public:
    // runningKind: the sequence's isExtraType2 (the reductions read the extra type from the
    // descriptor); plain asks for a pass-through of meter and dosimeter results.
    SeqAgregFunc(const I& info, bool runningKind, bool plain) : descriptor_(info) {
        (void)runningKind;
        AgregChoice<R> choice = makeAgregChoice(AgregTag<R>{}, info, &descriptor_, plain);
        blockFunc = std::move(choice.blockFunc);
        enabled = choice.enabled;
        useLastValidTime = choice.useLastValidTime;
    }
    SeqAgregFunc(const SeqAgregFunc&) = delete;
    SeqAgregFunc& operator=(const SeqAgregFunc&) = delete;
    virtual ~SeqAgregFunc() = default;

    BlockFunc<R>& func() const { return *blockFunc; }

    std::unique_ptr<BlockFunc<R>> blockFunc;
    // False for a pass-through, and cleared by the sequence where the block length does not suit the kind.
    bool enabled = false;
    // Blocks are handed with the last valid tick instead of the last tick.
    bool useLastValidTime = false;

private:
    // The descriptor part the block functions refer to, kept as long as they live.
    SeqInfo descriptor_;
};

// The fill kind, status byte, tick and record of the aggregator's current block, as every user hands
// a block on.
template <class R, class I>
int agregFillKind(const SeqAgregFunc<R, I>& aggregator) {
    if (!aggregator.enabled)
        return fill_kind::unreduced;
    return aggregator.func().isEmpty() ? fill_kind::noData : fill_kind::record;
}
