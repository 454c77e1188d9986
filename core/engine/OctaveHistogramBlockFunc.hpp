#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/engine/HistogramBlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/engine/VectorBlockFunc.hpp"
#include "core/types/OctaveHistogramResults.hpp"

// Reduces per-band level histograms class by class with the scalar kind S: element b × classCount + c
// takes class c of band b. A record may hold fewer bands or classes than configured (a damaged or
// differently set-up record): what it lacks is not read and is not reduced, and a class that no
// record of the block had comes out as 0.
template <class S, class R = OctaveHistogramResults>
class OctaveHistogramBlockFunc : public VectorBlockFunc<R, S> {
    using Base = VectorBlockFunc<R, S>;

public:
    using Base::operator();

    // The counts come from a descriptor read from a file: a layout that is not positive, or too large
    // to index, gets no element functions.
    OctaveHistogramBlockFunc(int bandCount, int classCount, const double& parameter)
        : Base(usable(bandCount, classCount) ? bandCount * classCount : 0, parameter),
          bandCount_(usable(bandCount, classCount) ? static_cast<std::size_t>(bandCount) : 0),
          classCount_(usable(bandCount, classCount) ? static_cast<std::size_t>(classCount) : 0) {}

    bool operator()(const R& record, const DateTimeSpan& endTick, unsigned char status) override {
        this->keepTemplate(record);
        const std::size_t bands =
            record.octHistogram.size() < bandCount_ ? record.octHistogram.size() : bandCount_;
        for (std::size_t b = 0; b < bands; ++b) {
            const auto& counts = record.octHistogram[b].histogram;
            const std::size_t classes = counts.size() < classCount_ ? counts.size() : classCount_;
            for (std::size_t c = 0; c < classes; ++c)
                this->addValue(b * classCount_ + c, static_cast<double>(counts[c]), endTick);
        }
        return BlockFunc<R>::operator()(record, endTick, status);
    }

    R result() const override {
        R r = this->startResult();
        r.octHistogram.resize(bandCount_);
        for (std::size_t b = 0; b < bandCount_; ++b) {
            auto& counts = r.octHistogram[b].histogram;
            counts.resize(classCount_);
            for (std::size_t c = 0; c < classCount_; ++c) {
                const std::size_t i = b * classCount_ + c;
                counts[c] = histogram_block::toCount(this->hasValue(i), this->valueOf(i));
            }
        }
        return r;
    }

    bool hasResultVector() const { return true; }
    std::size_t bandCount() const { return bandCount_; }
    std::size_t classCount() const { return classCount_; }

private:
    static bool usable(int bandCount, int classCount) {
        return bandCount > 0 && classCount > 0 &&
               static_cast<std::int64_t>(bandCount) * classCount <= std::numeric_limits<int>::max();
    }

    std::size_t bandCount_;
    std::size_t classCount_;
};

extern template class OctaveHistogramBlockFunc<SimpleBlockFuncSum>;
extern template class OctaveHistogramBlockFunc<SimpleBlockFuncRunningLeq>;
