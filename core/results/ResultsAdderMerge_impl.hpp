#pragma once
// Bodies of ResultsAdder::copyCalcSequence and ResultsAdder::mergeSequence; included only by the units
// that instance them.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/CopyCalcSequence.hpp"
#include "core/results/MiniSequence.hpp"
#include "core/results/ResultsAdder.hpp"
#include "core/types/SettingsCombine.hpp"
#include "core/types/SettingsInfo.hpp"

namespace adder_detail {

// 0 -> 3, 1 -> 4, 2 -> 5; the calculated levels stay.
inline std::int32_t toCalculatedKind(std::int32_t seqType) {
    return seqType >= 0 && seqType <= 2 ? seqType + 3 : seqType;
}

// The same kind of result in the same place: kind, single-result flag, the paired flag bits, channel,
// profile, phon and filter/detector.
inline bool isSameKind(const SeqInfo& a, const SeqInfo& b) {
    if (!(a.resultType == b.resultType) || a.simpleResult != b.simpleResult ||
        (a.resFlags & SeqInfo::normalizedFlagsMask) != (b.resFlags & SeqInfo::normalizedFlagsMask) ||
        a.chan != b.chan || a.prof != b.prof || a.filterDetector != b.filterDetector)
        return false;
    if (a.phon.has_value() != b.phon.has_value())
        return false;
    return !a.phon || static_cast<float>(*a.phon) == static_cast<float>(*b.phon);
}

// The descriptor type's own test of whether records of both can share one sequence; a plain descriptor
// accepts any.
template <class I>
bool isCompatible(const I& incoming, const I& existing, bool relaxed) {
    if constexpr (requires { incoming.isCompatible(existing, relaxed); })
        return incoming.isCompatible(existing, relaxed);
    else
        return true;
}

inline std::int64_t fileSize(const std::wstring& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(PathFromText(path), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// Cuts a data file back to the length it had before a failed append.
inline void restoreFileSize(const std::wstring& path, std::int64_t size) {
    if (size < 0)
        return;
    std::error_code ec;
    std::filesystem::resize_file(PathFromText(path), static_cast<std::uintmax_t>(size), ec);
}

// Level and force records whose converter turns blocks of raw records into stored words go to the target
// file in blocks, without a converter call per record; the bytes are those the record writer would store.
// -1 when the source is not such a file (the record walk then copies it), else whether the copy succeeded.
template <class R, class I>
int copyPackedLevels(Sequence<R, I>& incoming, const std::wstring& targetPath) {
    if constexpr (std::is_same_v<R, Db100> || std::is_same_v<R, Int100>) {
        const auto* holder = incoming.getConvFunc();
        const SequenceDataAccess* access = incoming.getDataAccess();
        const SeqCommon* axis = incoming.getSeqCommon();
        const auto* edits = incoming.getValueEdits();
        if (holder == nullptr || !*holder || !(*holder)->hasStoredWords() || access == nullptr ||
            typeid(*access) != typeid(SequenceDataAccess) || access->getFileName().empty() ||
            !(*holder)->fitsRecord(*incoming.getInfo(), access->getRecordSize()) || axis == nullptr ||
            (edits != nullptr && !edits->empty()))
            return -1;
        std::vector<std::pair<std::int64_t, std::int64_t>> runs;
        std::int64_t total = 0;
        for (const SeqPeriod& p : axis->getPeriods()) {
            if (p.recsCount < 0 || p.multiSeqFile != 0)
                return -1;
            if (p.recsCount > 0)
                runs.emplace_back(p.startOfs, p.recsCount);
            total += p.recsCount;
        }
        if (total != axis->getRecsCount())
            return -1;
        const auto& conv = **holder;
        return appendPackedLevelWords(
                   access->getFileName(), access->getRecordSize(), runs, targetPath,
                   [&conv](const char* records, std::size_t count, std::size_t recSize,
                           std::uint32_t* words) { conv.storedWords(records, count, recSize, words); })
                   ? 1
                   : 0;
    } else {
        (void)incoming;
        (void)targetPath;
        return -1;
    }
}

// Writes every record of `incoming` after the end of the data file at `path`.
template <class File, class R, class I>
bool appendRecords(Sequence<R, I>& incoming, const std::wstring& path) {
    const int packed = copyPackedLevels(incoming, path);
    if (packed >= 0)
        return packed == 1;
    CopySeqData<File> file(0);
    return file.open(path, true) && file.copy(incoming, nullptr, false) && file.close();
}

}  // namespace adder_detail

template <class R, class I>
bool ResultsAdder::copyCalcSequence(CalcSequence<R, I>& source, const std::list<CalcSequence<R, I>>& list,
                                    std::shared_ptr<CalcSequence<R, I>>& out) {
    std::function<void(CalcSequence<R, I>&)> align;
    if (mode == storeAlignedMode)
        align = [this](CalcSequence<R, I>& copy) { alignSequenceStart(copy, false, true, false); };
    return ::copyCalcSequence(source, list, out, dataFolder, align);
}

template <class R, class I>
bool ResultsAdder::mergeSequence(Sequence<R, I>& incoming, std::list<CalcSequence<R, I>>& list,
                                 int valuesPerRecord, const SeqInfo* sourceInfo, CalcSequence<R, I>** target,
                                 bool markDerived) {
    using Storage = CalcSeqStorage<R, I>;
    using File = typename Storage::File;
    constexpr int valueWidth = std::is_base_of_v<SeqBinFile64, File> ? 8 : 4;

    if (target != nullptr)
        *target = nullptr;
    if (mode != mergeEqualMode && mode != mergeCombinableMode)
        return false;
    const bool oneRecord = dynamic_cast<const MiniSequence<R, I>*>(&incoming) != nullptr;
    const I& inInfo = *incoming.getInfo();
    const SettingsInfo* inSettings = inInfo.settingsInfo;
    SeqCommon* inAxis = incoming.getSeqCommon();
    if (inAxis == nullptr)
        return false;

    // The first element of the same kind with matching settings is the only candidate.
    CalcSequence<R, I>* found = nullptr;
    for (CalcSequence<R, I>& element : list) {
        const I& elInfo = *element.getInfo();
        if (!adder_detail::isSameKind(inInfo, elInfo) ||
            !adder_detail::isCompatible(inInfo, elInfo, mode == mergeCombinableMode))
            continue;
        const SettingsInfo* elSettings = elInfo.settingsInfo;
        if (elSettings == nullptr || inSettings == nullptr)
            continue;
        const bool settingsMatch =
            mode == mergeEqualMode
                ? settingsComparator && settingsComparator->compare(*elSettings, *inSettings)
                : SettingsCombine(*elSettings).combine(*inSettings);
        if (!settingsMatch)
            continue;
        DateTimeSpan overlap;
        const SeqCommon* elAxis = element.getSeqCommon();
        if (elAxis != nullptr && continuesAfter(elInfo, *elAxis, inInfo, overlap))
            found = &element;
        else if (!oneRecord && events != nullptr)
            events->confirmMerge(inInfo, elInfo);
        break;
    }

    const DateTime inStart = inSettings != nullptr ? inSettings->measureInfo.measureDateTime : DateTime();
    const bool joinPeriods = !oneRecord;

    if (found == nullptr) {
        I info(inInfo);
        info.seqType = adder_detail::toCalculatedKind(info.seqType);
        info.resSubType = nextResSubType(list, inInfo.resultType);
        info.resFlags |= mergedFlags | (markDerived ? derivedFlag : 0u) | (oneRecord ? oneRecordFlag : 0u);
        FuncParams params;
        if (const auto* calc = dynamic_cast<const CalcSequence<R, I>*>(&incoming))
            params = calc->funcParams;
        CalcSequence<R, I> made(std::make_shared<SeqCommon>(), info,
                                std::make_shared<typename Storage::ConvFunc>(0),
                                std::make_shared<SequenceDataAccess>(0), params);

        // The file is written and attached before anything is stored: a failure leaves no trace.
        const SeqDataFileName name = makeSeqDataFile(dataFolder);
        if (name.path.empty())
            return false;
        const std::int32_t recSize = valuesPerRecord * valueWidth;
        const bool written = adder_detail::appendRecords<File>(incoming, name.path);
        if (!written || !made.openSeqFile(name.path, recSize, name.temporary)) {
            removeSeqDataFile(name.path);
            return false;
        }
        if (sourceInfo != nullptr)
            made.sourceSeqInfo = *sourceInfo;
        if (!sourceName.empty())
            made.funcParams.mergeSources.push_back(sourceName);
        made.getSeqCommon()->appendLinear(*inAxis, DateTimeSpan(), static_cast<std::uint32_t>(recSize),
                                          joinPeriods);
        // Aligned before it is stored: moving the container's axes must not move the new sequence.
        alignSequenceStart(made, true, false, false);
        if (oneRecord)
            made.lastMergedMeasDate = inStart;
        CalcSequence<R, I>& stored = store(made, list);
        if (target != nullptr)
            *target = &stored;
        registerMergeWindow(*stored.getSeqCommon());
        return true;
    }

    // Appending to an existing sequence: the file is restored to its length when anything fails.
    CalcSequence<R, I>& existing = *found;
    const std::wstring path = existing.getSeqFile();
    const std::int32_t recSize = existing.getRecSize();
    const std::shared_ptr<SequenceDataAccess>& access = existing.getDataAccessPtr();
    if (path.empty() || !access)
        return false;
    const std::int64_t sizeBefore = adder_detail::fileSize(path);
    if (sizeBefore < 0)
        return false;
    auto reopen = [&] {
        access->open(path, static_cast<unsigned>(recSize));
        existing.setReadBlockCount(existing.getReadBlockCount());
    };
    access->close();
    if (!adder_detail::appendRecords<File>(incoming, path)) {
        adder_detail::restoreFileSize(path, sizeBefore);
        reopen();
        return false;
    }

    SeqCommon& axis = *existing.getSeqCommon();
    DateTimeSpan gap;
    if (referenceSettings != nullptr && inSettings != nullptr) {
        const std::int64_t sinceReference =
            (inStart - referenceSettings->measureInfo.measureDateTime).GetTotalMilliseconds();
        gap = DateTimeSpan(
            std::max<std::int64_t>(0, sinceReference - lastRecordTimeOrZero(axis).GetTotalMilliseconds()));
    }
    if (oneRecord && existing.lastMergedMeasDate) {
        const MeasureInfo* existingFile = existing.getInfo()->settingsInfo != nullptr
                                              ? &existing.getInfo()->settingsInfo->measureInfo
                                              : nullptr;
        const bool exact = (existingFile != nullptr && existingFile->hasFeature(exactTimesFeature)) ||
                           (inSettings != nullptr && inSettings->measureInfo.hasFeature(exactTimesFeature));
        const DateTimeSpan d = inStart - (*existing.lastMergedMeasDate + axis.getLastRecordStep());
        if (!exact && tolerateOverlap && d.GetTotalMilliseconds() <= overlapToleranceMs)
            gap = DateTimeSpan();
    }
    try {
        axis.appendLinear(*inAxis, gap, static_cast<std::uint32_t>(recSize), joinPeriods);
    } catch (...) {
        adder_detail::restoreFileSize(path, sizeBefore);
        reopen();
        throw;
    }
    reopen();
    // Aggregates kept for the old records do not cover the new ones.
    existing.clearAgregBuffer();
    if (mode == mergeCombinableMode && inSettings != nullptr && existing.getInfo()->settingsInfo != nullptr)
        combineSettings(const_cast<SettingsInfo&>(*existing.getInfo()->settingsInfo), *inSettings);
    if (!sourceName.empty())
        existing.funcParams.mergeSources.push_back(sourceName);
    if (oneRecord)
        existing.lastMergedMeasDate = inStart;
    if (target != nullptr)
        *target = &existing;
    registerMergeWindow(axis);
    return true;
}
