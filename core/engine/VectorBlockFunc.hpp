#pragma once

// Common part of the block functions over records that carry a list of values (statistical levels,
// histogram classes, band rows): one scalar block function S per value, all built with one parameter,
// and a template record whose descriptive fields the result takes (the block's first record unless
// the owner sets one).
//
// An element that received no value in the block has none to give: bandResults answers NaN for it,
// and a stored partial block whose value is NaN counts for that element as a block without data.
// Runs without data and breaks reach every element, so means that count missing slots stay right.

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/engine/BlockFunc.hpp"

template <class T, class S>
class VectorBlockFunc : public BlockFunc<T> {
public:
    using typename BlockFunc<T>::Count;
    using BlockFunc<T>::operator();

    VectorBlockFunc(int elementCount, const double& parameter)
        : elements_(static_cast<std::size_t>(elementCount > 0 ? elementCount : 0), S(parameter)) {
        VectorBlockFunc::reset();
    }

    void reset() override {
        template_.reset();
        for (S& e : elements_)
            e.reset();
        BlockFunc<T>::reset();
    }

    void onStep(const DateTimeSpan& step) override {
        for (S& e : elements_)
            e.onStep(step);
        BlockFunc<T>::onStep(step);
    }

    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick,
                 unsigned char periodFlags) override {
        const Marks before = marks();
        BlockFunc<T>::onBreak(length, lastTick, periodFlags);
        spreadSince(before);
    }

    bool fillEmpty(DateTimeSpan& tick, const DateTimeSpan& until, const DateTimeSpan& step, bool counted,
                   const Count& blockLength) override {
        const Marks before = marks();
        const bool complete = BlockFunc<T>::fillEmpty(tick, until, step, counted, blockLength);
        spreadSince(before);
        return complete;
    }

    bool addBlockValues(const float* values, unsigned count, const DateTimeSpan& endTick,
                        unsigned char status, int fillKind, const Count& kValid, const Count& kEmpty,
                        const Count& kMissing) override {
        const std::size_t n = count < elements_.size() ? count : elements_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (std::isnan(values[i]) && fill_kind::hasValue(fillKind)) {
                // No value for this element: its slots count as empty.
                elements_[i].addBlock(&values[i], endTick, status, fill_kind::noData, 0, kValid + kEmpty,
                                      kMissing);
            } else {
                elements_[i].addBlock(&values[i], endTick, status, fillKind, kValid, kEmpty, kMissing);
            }
        }
        return BlockFunc<T>::addBlockValues(values, count, endTick, status, fillKind, kValid, kEmpty,
                                            kMissing);
    }

    // Always exactly one float per element, whatever the records held.
    unsigned bandResults(std::vector<float>& out) const override {
        out.resize(elements_.size());
        for (std::size_t i = 0; i < elements_.size(); ++i)
            out[i] = hasValue(i) ? static_cast<float>(elements_[i].result()) : std::nanf("");
        return static_cast<unsigned>(elements_.size());
    }

    void setTemplate(const T& record) override { template_ = record; }

    std::size_t elementCount() const { return elements_.size(); }
    const S& element(std::size_t i) const { return elements_[i]; }
    const std::optional<T>& templateRecord() const { return template_; }

protected:
    // The first record of a block describes the result; later ones do not replace it.
    void keepTemplate(const T& record) {
        if (!template_)
            template_ = record;
    }
    T startResult() const { return template_ ? *template_ : T(); }

    void addValue(std::size_t i, double x, const DateTimeSpan& endTick) { elements_[i](x, endTick, 0); }
    // False when the element saw no value, or its computation gave no finite number.
    bool hasValue(std::size_t i) const { return !elements_[i].isEmpty(); }
    double valueOf(std::size_t i) const { return elements_[i].result(); }

private:
    struct Marks {
        Count empty;
        Count missing;
        DateTimeSpan missingLength;
    };
    Marks marks() const { return {this->emptyCount(), this->missingCount(), this->missingLength()}; }
    void spreadSince(const Marks& before) {
        const Count empty = this->emptyCount() - before.empty;
        const Count missing = this->missingCount() - before.missing;
        const DateTimeSpan length = this->missingLength() - before.missingLength;
        for (S& e : elements_) {
            e.emptyCount() += empty;
            e.missingCount() += missing;
            e.missingLength() += length;
        }
    }

    std::vector<S> elements_;
    std::optional<T> template_;
};
