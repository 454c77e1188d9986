#include "core/results/ResultsAdder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/base/PathText.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "platform/FileDescriptor.hpp"
#include "platform/FileIo.hpp"

namespace {

// The container's channel list, when the container type has one.
template <class R>
std::list<ChannelResults>* channelListOf(R& results) {
    if constexpr (requires { results.channelResults; })
        return &results.channelResults;
    else
        return nullptr;
}

bool inFamily(std::int32_t type, std::initializer_list<std::int32_t> family) {
    for (std::int32_t t : family)
        if (t == type)
            return true;
    return false;
}

}  // namespace

int octaveStatKindBit(const ComplexResultType& kind, bool calculated) {
    const std::int32_t t = kind.complex_type;
    int band = -1;
    if (inFamily(t, {4, 5, 9, 11}))
        band = 0;
    else if (inFamily(t, {6, 7, 8, 12, 14}))
        band = 1;
    else if (t >= 28 && t <= 31)
        band = 2;
    else if (t >= 33 && t <= 36)
        band = 3;
    if (band < 0)
        return noKindBit;
    return (calculated ? 653 : 398) + band;
}

DateTimeSpan lastRecordTimeOrZero(const SeqCommon& axis) {
    return axis.getRecsCount() > 0 ? axis.getLastRecordTime() : DateTimeSpan();
}

ResultsAdder::ResultsAdder(Results& results, SingleFile* sourceFile, SettingsInfo* referenceSettings,
                           std::wstring dataFolder, std::int32_t mode)
    : results(results),
      sourceFile(sourceFile),
      referenceSettings(referenceSettings),
      mode(mode),
      dataFolder(std::move(dataFolder)) {}

ResultsAdder::ResultsAdder(Results& results, SettingsInfo* referenceSettings, std::wstring dataFolder,
                           const SettingsCompareParams& compareParams, std::optional<MergeWindow> mergeWindow,
                           std::wstring sourceName, bool tolerateOverlap,
                           const TrpMergingOptions& mergingOptions, std::int32_t mode,
                           ResultsAdderEvents* events)
    : results(results),
      sourceFile(nullptr),
      referenceSettings(referenceSettings),
      mode(mode),
      dataFolder(std::move(dataFolder)),
      settingsComparator(std::make_unique<SettingsCompareUserParamsWithLoggerStep>(compareParams)),
      mergeWindow(std::move(mergeWindow)),
      tolerateOverlap(tolerateOverlap),
      mergingOptions(mergingOptions),
      events(events),
      sourceName(std::move(sourceName)) {}

bool ResultsAdder::ensureChannelAndProfile(const SeqInfo& info) {
    std::list<ChannelResults>* channels = channelListOf(results);
    if (info.chan >= 0) {
        if (channels == nullptr)
            return false;
        while (channels->size() <= static_cast<std::size_t>(info.chan)) {
            const std::int32_t number = channels->empty() ? 1 : channels->back().channelNo + 1;
            channels->emplace_back(referenceSettings, number);
        }
    }
    if (info.prof < 0)
        return true;
    if (info.chan < 0 || channels == nullptr || static_cast<std::size_t>(info.chan) >= channels->size())
        return false;
    ChannelResults& channel = ListAt(*channels, info.chan);
    while (channel.profileResults.size() <= static_cast<std::size_t>(info.prof)) {
        const std::int32_t number =
            channel.profileResults.empty() ? 1 : channel.profileResults.back().profileNo + 1;
        channel.profileResults.emplace_back(referenceSettings, info.chan + 1, number);
    }
    return true;
}

ResultsAdder::Level ResultsAdder::levelOf(const SeqInfo& info) {
    if (info.isChannelLevel())
        return Level::container;
    if (info.isProfileLevel())
        return Level::channel;
    return Level::profile;
}

void ResultsAdder::setKindBit(Level level, std::int32_t chan, std::int32_t prof, int bit) {
    if (bit < 0 || bit >= noKindBit)
        return;
    const auto b = static_cast<std::size_t>(bit);
    // Lower levels first: a missing channel or profile throws before any mask changes.
    if (level != Level::container) {
        ChannelResults& channel = ListAt(results.channelResults, chan);
        if (level == Level::profile)
            ListAt(channel.profileResults, prof).resultsMask.set(b);
        channel.resultsMask.set(b);
    }
    results.resultsMask.set(b);
}

MeasureInfo* ResultsAdder::sourceMeasureInfo(const SeqInfo& info) {
    // The caller hands the adder sole use of the objects' settings for the call; the start alignment
    // rewrites a file's start there.
    return info.settingsInfo != nullptr ? &const_cast<SettingsInfo*>(info.settingsInfo)->measureInfo
                                        : nullptr;
}

// Every axis of the target counts from the reference start. An object whose file started earlier moves the
// reference start and every axis already held (not the object); one whose file started later is moved
// itself, or its whole source file is when the adder knows the file's results.
DateTimeSpan ResultsAdder::alignStart(MeasureInfo* source, SeqCommon& axis, bool keepSourceStart,
                                      bool fromRealStart, bool shiftObjectOnly) {
    if (source == nullptr || referenceSettings == nullptr)
        return DateTimeSpan();
    MeasureInfo& reference = referenceSettings->measureInfo;
    DateTimeSpan offset = source->measureDateTime - reference.measureDateTime;
    if (fromRealStart && source->realMeasDateTime)
        offset = *source->realMeasDateTime - reference.measureDateTime;
    // A time that is not valid gives -1 ms: no start to align with.
    if (!source->measureDateTime.IsValid() || !reference.measureDateTime.IsValid())
        return DateTimeSpan();
    const std::int64_t ms = offset.GetTotalMilliseconds();
    if (ms < 0) {
        reference.measureDateTime = source->measureDateTime;
        reference.measureDateTimeEx = source->measureDateTimeEx;
        reference.featuresMask |= source->featuresMask & exactTimesFeature;
        results.shiftTimeAxes(DateTimeSpan(-ms), reference.measureDateTime, false);
    } else if (ms > 0) {
        if (sourceResults != nullptr && !shiftObjectOnly) {
            sourceResults->shiftTimeAxes(offset, reference.measureDateTime, keepSourceStart);
            return offset;
        }
        if (walkDepth > 0) {
            // A container walk meets the file's sequences one by one, and many share the file's settings
            // and some an axis: each axis moves once, and the file's start is rewritten when the walk
            // ends, so that every later sequence of the file still finds the offset.
            if (movedInWalk.insert(&axis).second)
                axis.shift(offset);
            if (!keepSourceStart &&
                std::find(pendingFileDates.begin(), pendingFileDates.end(), source) == pendingFileDates.end())
                pendingFileDates.push_back(source);
            return offset;
        }
        axis.shift(offset);
        if (!keepSourceStart) {
            if (!source->realMeasDateTime)
                source->realMeasDateTime = source->measureDateTime;
            source->measureDateTime = reference.measureDateTime;
            source->measureDateTimeEx = reference.measureDateTimeEx;
        }
    }
    return offset;
}

void ResultsAdder::registerMergeWindow(const SeqCommon& targetAxis) {
    if (!mergeWindow || targetAxis.getPeriods().empty())
        return;
    if (results.mergedSequences.empty()) {
        MergedSeqInfo info(
            SeqInfo(5, ComplexResultType(98, 0, 0), referenceSettings, nullptr, nullptr, false));
        info.mask = 3;
        record(*results.mergedSequences.emplace_back(info).getInfo());
    }
    SeqPeriod period = targetAxis.getPeriods().back();
    const DateTimeSpan length = period.step * period.recsCount;
    if (length < mergeWindow->second)
        period.extendStart(mergeWindow->second - length);
    // The piece is named by the source and placed by the window's start on the reference time line.
    DateTimeSpan start;
    if (referenceSettings != nullptr)
        start = mergeWindow->first - referenceSettings->measureInfo.measureDateTime;
    results.mergedSequences.back().appendPeriod(MergedResult{sourceName, start}, period, false);
}

void ResultsAdder::record(const SeqInfo& info) {
    const auto placed = addedInfos.insert(info).first;
    lastAddedInfo = *placed;
}

bool ResultsAdder::continuesAfter(const SeqInfo& existingInfo, const SeqCommon& existingAxis,
                                  const SeqInfo& incomingInfo, DateTimeSpan& overlap) const {
    const MeasureInfo* existingFile =
        existingInfo.settingsInfo != nullptr ? &existingInfo.settingsInfo->measureInfo : nullptr;
    const MeasureInfo* incomingFile =
        incomingInfo.settingsInfo != nullptr ? &incomingInfo.settingsInfo->measureInfo : nullptr;
    // Without the incoming file's start there is nothing to compare: it cannot be shown to continue.
    if (incomingFile == nullptr || referenceSettings == nullptr) {
        overlap = DateTimeSpan();
        return false;
    }
    const bool exact = (existingFile != nullptr && existingFile->hasFeature(exactTimesFeature)) ||
                       incomingFile->hasFeature(exactTimesFeature);
    DateTime end = referenceSettings->measureInfo.measureDateTime;
    if (end.IsValid())
        end += lastRecordTimeOrZero(existingAxis);
    const DateTimeSpan diff = end - incomingFile->measureDateTime;
    const std::int64_t ms = diff.GetTotalMilliseconds();
    overlap = DateTimeSpan(-ms < 0 ? -ms : 0);
    const std::int64_t tolerance = tolerateOverlap && !exact ? overlapToleranceMs : 0;
    return ms <= tolerance;
}

std::wstring ResultsAdder::effectiveDataFolder() const {
    std::error_code ec;
    if (!dataFolder.empty() && std::filesystem::is_directory(std::filesystem::path(dataFolder), ec))
        return dataFolder;
    return std::filesystem::current_path(ec).wstring();
}

namespace {

// False when the file ends before the records its axis promises, or cannot be read.
bool readWhole(int fd, char* data, std::size_t size, std::int64_t offset) {
    const vm::platform::IoResult r = vm::platform::readAt(fd, static_cast<std::uint64_t>(offset), data, size);
    return r.ok() && r.done == size;
}

}  // namespace

bool appendPackedLevelWords(const std::wstring& sourcePath, unsigned recordSize,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& runs,
                            const std::wstring& targetPath, const StoredWordsDecode& decode) {
    if (recordSize == 0)
        return false;
    using vm::platform::FileDescriptor;
    const FileDescriptor in = FileDescriptor::open(PathFromText(sourcePath), O_RDONLY);
    FileDescriptor out = FileDescriptor::open(PathFromText(targetPath), O_WRONLY | O_APPEND);
    if (!in || !out)
        return false;
    std::int64_t total = 0;
    for (const auto& run : runs)
        total += run.second;
    // Blocks of up to 64 Ki records; a small file needs no more than itself.
    const std::size_t blockRecords =
        static_cast<std::size_t>(std::clamp<std::int64_t>(total, 1, std::int64_t{64} * 1024));
    const std::size_t rec = recordSize;
    std::vector<char> block(blockRecords * rec);
    std::vector<std::uint32_t> words(blockRecords);
    for (const auto& [first, count] : runs) {
        for (std::int64_t done = 0; done < count;) {
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(count - done, static_cast<std::int64_t>(blockRecords)));
            if (!readWhole(in.get(), block.data(), n * rec, first + done * static_cast<std::int64_t>(rec)))
                return false;
            decode(block.data(), n, rec, words.data());
            if (!vm::platform::writeAll(out.get(), words.data(), n * 4).ok())
                return false;
            done += static_cast<std::int64_t>(n);
        }
    }
    return out.close() == 0;
}
