#pragma once
// Bodies of CalcSequence<R,I>; included only by the instance units (CalcSequence_<R>_<I>.cpp).

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/base/PathText.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/GetResultSeqFunc.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/SeqFuncAgreg.hpp"
#include "core/engine/SequenceInstance_impl.hpp"
#include "platform/TempFolder.hpp"

namespace calc_sequence_detail {

// Plain kinds whose total is their last record.
inline constexpr std::array<std::int32_t, 21> lastRecordKinds = {4,  6,  7,  9,  11, 12, 13, 14,  15,  16, 23,
                                                                 30, 31, 32, 33, 38, 39, 43, 192, 243, 281};
// Plain kinds whose total aggregates the records of the run.
inline constexpr std::array<std::int32_t, 5> aggregatedKinds = {1, 2, 3, 40, 41};
// Plain kinds aggregated as totals of a logger dose calculation.
inline constexpr std::array<std::int32_t, 4> doseKinds = {24, 178, 71, 179};
// Running kinds whose blocks may not reach beyond the calculation interval.
inline constexpr std::array<std::int32_t, 5> intervalKinds = {11, 12, 13, 14, 67};

template <std::size_t N>
bool isOneOf(const std::array<std::int32_t, N>& kinds, std::int32_t kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace calc_sequence_detail

template <class R, class I>
CalcSequence<R, I>::CalcSequence(std::shared_ptr<SeqCommon> axis, const I& info, ConvFuncPtr convFunc,
                                 std::shared_ptr<SequenceDataAccess> access, const FuncParams& params)
    : Base(axis.get(), access.get(), info, std::move(convFunc)),
      funcParams(params),
      timeAxis(std::move(axis)),
      dataAccess(std::move(access)) {}

template <class R, class I>
CalcSequence<R, I>::CalcSequence(const CalcSequence& other)
    : Base(other),
      funcParams(other.funcParams),
      sourceSeqInfo(other.sourceSeqInfo),
      lastMergedMeasDate(other.lastMergedMeasDate),
      fileDeleter(other.fileDeleter),
      timeAxis(other.timeAxis),
      orgSeqCommon(other.orgSeqCommon),
      dataAccess(other.dataAccess),
      seqFile(other.seqFile),
      recSize(other.recSize) {}

template <class R, class I>
CalcSequence<R, I>::~CalcSequence() {
    // Its aggregation workers read through this object's axis and data access: they end first.
    this->releaseAgregBuffer();
}

template <class R, class I>
bool CalcSequence<R, I>::saveOrgSeqCommon() {
    if (this->getBackupSeqCommon() != nullptr)
        return false;
    std::shared_ptr<SeqCommon> saved;
    {
        SequenceLock::SharedHold hold(this->lock);
        saved = std::make_shared<SeqCommon>(*timeAxis);
    }
    orgSeqCommon = std::move(saved);
    Base::setBackupSeqCommon(orgSeqCommon.get());
    return true;
}

template <class R, class I>
void CalcSequence<R, I>::restoreOrgSeqCommon() {
    Base::restoreSeqCommon();  // clears the reference axis
    if (!orgSeqCommon)
        return;
    this->clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(this->lock);
    *timeAxis = *orgSeqCommon;
    orgSeqCommon.reset();
}

template <class R, class I>
bool CalcSequence<R, I>::isExtraType2() const {
    const ComplexResultType& kind = this->getInfo()->resultType;
    if (kind.complex_type == 0 &&
        calc_sequence_detail::isOneOf(calc_sequence_detail::doseKinds,
                                      static_cast<std::int32_t>(kind.simple_type)) &&
        funcParams.loggerDoseCalcSourceSeqInfo.has_value())
        return true;
    return Base::isExtraType2();
}

template <class R, class I>
void CalcSequence<R, I>::setupAgregFunc(SeqAgregFunc<R, I>& func, const std::int64_t& factor,
                                        const DateTimeSpan& step, bool& not3s, bool& not5s) {
    not3s = false;
    not5s = false;
    if (!func.enabled)
        return;
    Base::setupAgregFunc(func, factor, step, not3s, not5s);
    const SeqInfo& info = *this->getInfo();
    const ComplexResultType& kind = info.resultType;
    if (info.isSecondFamily() && kind.extra_type == 1 &&
        calc_sequence_detail::isOneOf(calc_sequence_detail::intervalKinds,
                                      static_cast<std::int32_t>(kind.simple_type)) &&
        step.span > 0 && funcParams.interval.span > 0) {
        // A block longer than the calculation interval would mix intervals.
        func.enabled = factor * step.span <= funcParams.interval.span;
    }
}

template <class R, class I>
bool CalcSequence<R, I>::getTotalResult(const DateTimeSpan& time, R& out) {
    using namespace calc_sequence_detail;
    SequenceLock::SharedHold hold(this->lock);
    const ComplexResultType& kind = this->getInfo()->resultType;
    const auto simple = static_cast<std::int32_t>(kind.simple_type);
    if (kind.extra_type == 1 || kind.complex_type != 0)
        return false;
    const SeqCommon& axis = *this->getSeqCommon();
    const std::int64_t count = axis.getRecsCount();

    if (isOneOf(lastRecordKinds, simple)) {
        const std::int64_t index =
            funcParams.bCumulate || simple == 9 ? count - 1 : seqSegmentEndIndex(axis, time);
        if (index < 0)
            return false;
        DateTimeSpan tick;
        DateTimeSpan step;
        unsigned char status = 0;
        return this->getRecord(index, out, tick, status, step);
    }
    if (!isOneOf(aggregatedKinds, simple))
        return false;

    std::int64_t first = 0;
    std::int64_t last = count - 1;
    if (!funcParams.bCumulate) {
        first = seqSegmentStartIndex(axis, time);
        last = seqSegmentEndIndex(axis, time);
    }
    if (first < 0 || last < 0 || last < first)
        return false;
    I totalInfo = *this->getInfo();
    totalInfo.resultType = ComplexResultType(simple == 3 ? 3 : 2, 0, 0);
    SeqAgregFunc<R, I> aggregator(totalInfo, isExtraType2(), false);
    const std::int64_t n = last - first + 1;
    DateTimeSpan tick;
    DateTimeSpan step;
    unsigned char status = 0;
    GetResultSeqFunc<R> receiver(&out, &tick, &status, &step);
    SeqFuncAgreg<R, I> groups(&receiver, &aggregator, &n);
    SeqDataParamsEx<Base> params(*this);
    this->readRecordRange(first, n, &groups, this->getSeqCommon(), &params);
    return receiver.found();
}

template <class R, class I>
bool CalcSequence<R, I>::openSeqFile(const std::wstring& path, std::int32_t recordSize,
                                     bool deleteOnDestroy) {
    if (!dataAccess || recordSize < 0)
        return false;
    SequenceLock::ExclusiveHold hold(this->lock);
    {
        // Try the new file first: the access closes its current file before it opens another.
        SequenceDataAccess probe;
        if (!probe.open(path, static_cast<unsigned>(recordSize)))
            return false;
    }
    if (!dataAccess->open(path, static_cast<unsigned>(recordSize))) {
        if (!seqFile.empty())
            dataAccess->open(seqFile, static_cast<unsigned>(recSize));
        return false;
    }
    seqFile = path;
    recSize = recordSize;
    setDeleteOnDestroy(deleteOnDestroy);
    this->setReadBlockCount(this->getReadBlockCount());
    return true;
}

template <class R, class I>
bool CalcSequence<R, I>::replaceData(const std::wstring& path, std::int32_t recordSize, bool deleteOnDestroy,
                                     const SeqCommon& axis) {
    this->clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(this->lock);
    if (!openSeqFile(path, recordSize, deleteOnDestroy))
        return false;
    *timeAxis = axis;
    return true;
}

template <class R, class I>
void CalcSequence<R, I>::replaceTimeAxis(const SeqCommon& axis) {
    this->clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(this->lock);
    *timeAxis = axis;
}

template <class R, class I>
bool CalcSequence<R, I>::createTempSeqFile(std::int32_t recordSize) {
    std::filesystem::path path;
    try {
        path = vm::platform::uniqueTempPath("seq", ".tmp");
    } catch (const std::exception&) {
        return false;
    }
    const std::wstring text = PathToText(path);
    if (openSeqFile(text, recordSize, true))
        return true;
    DeleteFileOnDestroy cleanup(text);
    return false;
}

template <class R, class I>
bool CalcSequence<R, I>::setDeleteOnDestroy(bool deleteOnDestroy) {
    if (!deleteOnDestroy) {
        // Released by its last holder, the attached file stays; other holders still delete it when they
        // go, and a deleter left from an earlier temporary file still deletes that one.
        if (fileDeleter && fileDeleter.use_count() == 1 && fileDeleter->getPath() == seqFile)
            fileDeleter->keep();
        fileDeleter.reset();
        return true;
    }
    if (seqFile.empty())
        return false;
    fileDeleter = std::make_shared<DeleteFileOnDestroy>(seqFile);
    return true;
}

template <class R, class I>
std::int64_t CalcSequence<R, I>::removeLastSpan(const DateTimeSpan& span) {
    this->clearAgregBuffer();
    SequenceLock::ExclusiveHold hold(this->lock);
    const std::int64_t dropped = seqDropLastSpan(*timeAxis, span);
    if (dropped > 0 && dataAccess) {
        const std::int64_t left = timeAxis->getRecsCount();
        const std::int64_t length =
            left == 0 ? 0 : left * static_cast<std::int64_t>(dataAccess->getRecordSize());
        if (dataAccess->seek(length))
            dataAccess->truncate();
    }
    return dropped;
}

template <class R, class I>
void CalcSequence<R, I>::applyStored(const I& info, int readBlockCount, std::wstring fileName,
                                     std::int32_t recordSize, std::optional<DateTime> mergedMeasDate,
                                     std::shared_ptr<SeqCommon> savedAxis) {
    *this->getInfo() = info;
    this->setReadBlockCount(readBlockCount);
    seqFile = std::move(fileName);
    recSize = recordSize;
    lastMergedMeasDate = std::move(mergedMeasDate);
    if (savedAxis) {
        orgSeqCommon = std::move(savedAxis);
        Base::restoreSeqCommon();
        Base::setBackupSeqCommon(orgSeqCommon.get());
    }
    I& own = *this->getInfo();
    if (own.isKeepSource() && funcParams.pSettInfo)
        own.attachSettings(funcParams.pSettInfo.get(), true);
}
