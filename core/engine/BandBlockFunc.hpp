#pragma once

// Band-by-band reduction of spectrum records: one scalar block function per band, all of one kind F.
// The result takes every other field from a template record (the block's first record unless the
// owner sets one), the reduced band levels and, as overload, the OR of the block's status bytes.
//
// Band levels are hundredths of a dB. An undefined band level of a record is not reduced, and a band
// that has no value in the block comes out as the undefined level (as NaN from bandResults), not as
// 0 dB; a stored partial block whose band value is NaN counts for that band as a block without data.

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/engine/BlockFunc.hpp"

template <class R, class F, std::vector<Db100> R::*Bands>
class BandBlockFunc : public BlockFunc<R> {
public:
    using typename BlockFunc<R>::Count;
    using BlockFunc<R>::operator();

    // bandCount: bands plus totals of the sequence's layout; parameter: that of the kind F.
    BandBlockFunc(int bandCount, const double& parameter)
        : bands_(static_cast<std::size_t>(bandCount > 0 ? bandCount : 0), F(parameter)) {
        BandBlockFunc::reset();
    }

    bool operator()(const R& record, const DateTimeSpan& endTick, unsigned char status) override {
        if (!template_)
            template_ = record;
        const std::vector<Db100>& values = record.*Bands;
        const std::size_t n = values.size() < bands_.size() ? values.size() : bands_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!values[i].isUndefined())
                bands_[i](values[i].toDouble(), endTick, 0);
        }
        return BlockFunc<R>::operator()(record, endTick, status);
    }

    void reset() override {
        template_.reset();
        for (F& band : bands_)
            band.reset();
        BlockFunc<R>::reset();
    }

    bool addBlockValues(const float* values, unsigned count, const DateTimeSpan& endTick,
                        unsigned char status, int fillKind, const Count& kValid, const Count& kEmpty,
                        const Count& kMissing) override {
        const std::size_t n = count < bands_.size() ? count : bands_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isnan(values[i]) && fill_kind::hasValue(fillKind)) {
                // No value for this band: its slots count as empty.
                bands_[i].addBlock(&values[i], endTick, status, fill_kind::noData, 0, kValid + kEmpty,
                                   kMissing);
            } else {
                bands_[i].addBlock(&values[i], endTick, status, fillKind, kValid, kEmpty, kMissing);
            }
        }
        return BlockFunc<R>::addBlockValues(values, count, endTick, status, fillKind, kValid, kEmpty,
                                            kMissing);
    }

    R result() const override {
        R r = template_ ? *template_ : R();
        std::vector<Db100>& out = r.*Bands;
        out.resize(bands_.size());
        for (std::size_t i = 0; i < bands_.size(); ++i)
            out[i] = bands_[i].isEmpty() ? Db100::fromRaw(Db100::undefinedLevel) : Db100(bands_[i].result());
        r.overload = this->statusFlags() != 0;
        return r;
    }

    unsigned bandResults(std::vector<float>& out) const override {
        out.resize(bands_.size());
        for (std::size_t i = 0; i < bands_.size(); ++i)
            out[i] = bands_[i].isEmpty() ? std::nanf("") : static_cast<float>(bands_[i].result());
        return static_cast<unsigned>(bands_.size());
    }

    void setTemplate(const R& record) override { template_ = record; }

    std::size_t bandCount() const { return bands_.size(); }
    const F& band(std::size_t i) const { return bands_[i]; }

private:
    std::vector<F> bands_;
    std::optional<R> template_;
};
