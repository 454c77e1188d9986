#pragma once

// Puts result objects into one target container: finds or creates their channel and profile, stores a
// copy (a calculated kind is renumbered when its descriptor is taken), sets the result-kind bits on the
// level stored to and every level above, and records what it stored. One adder serves one top-level call.

#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/results/ChannelResults.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/results/Results.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/SeqInfo.hpp"

class SettingsInfo;
class SingleFile;
class SeqCommon;

// Asked whether an incoming sequence that does not continue an existing calculated sequence may still be
// merged into it.
class ResultsAdderEvents {
public:
    virtual bool confirmMerge(const SeqInfo& incoming, const SeqInfo& existing) = 0;

protected:
    ~ResultsAdderEvents() = default;
};

// The element at `pos` of a list, walked from its head; a position outside the list throws.
template <class List>
auto& ListAt(List& list, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= list.size())
        throw std::out_of_range("invalid list subscript");
    return *std::next(list.begin(), pos);
}

// The kind bit that says "none": set or cleared by nobody.
inline constexpr int noKindBit = 767;

// Kind bit of an octave statistics or octave histogram sequence by its bandwidth.
int octaveStatKindBit(const ComplexResultType& kind, bool calculated);

// The time of an axis's last record, or zero for an axis without records.
DateTimeSpan lastRecordTimeOrZero(const SeqCommon& axis);

class ResultsAdder {
public:
    // Store modes.
    static constexpr std::int32_t storeMode = 0;
    static constexpr std::int32_t storeAlignedMode = 1;
    static constexpr std::int32_t mergeEqualMode = 2;
    static constexpr std::int32_t mergeCombinableMode = 3;
    static constexpr std::int32_t documentMode = 4;

    // Overlap the continuity test accepts when asked to and neither file keeps exact times.
    static constexpr std::int64_t overlapToleranceMs = 2000;
    // `featuresMask` bit of a file whose record times are exact.
    static constexpr std::uint32_t exactTimesFeature = 0x20000;

    ResultsAdder(Results& results, SingleFile* sourceFile, SettingsInfo* referenceSettings,
                 std::wstring dataFolder, std::int32_t mode);
    ResultsAdder(const ResultsAdder&) = delete;
    ResultsAdder& operator=(const ResultsAdder&) = delete;

    // Makes the target hold the channel and profile `info` names. False for a profile without a channel.
    bool ensureChannelAndProfile(const SeqInfo& info);

    template <class T, class List>
    static bool isPresent(const T& object, const List& list) {
        const SeqInfo& info = *object.getInfo();
        for (const auto& element : list)
            if (*element.getInfo() == info)
                return true;
        return false;
    }

    template <class T, class List>
    static bool renumberSubType(T& object, const List& list) {
        object.getInfo()->resSubType = nextResSubType(list, object.getInfo()->resultType);
        return true;
    }

    // Appends a copy and records its descriptor.
    template <class T>
    T& store(const T& object, std::list<T>& list) {
        list.push_back(object);
        record(*list.back().getInfo());
        return list.back();
    }

    // Copies over a fixed member and records its descriptor.
    template <class T>
    T& assign(const T& object, T& member) {
        member = object;
        record(*member.getInfo());
        return member;
    }

    // The shared path of a list store: the level is made, a present plain object refuses, a present
    // calculated one is renumbered for the stored copy while the caller's object keeps its number, and the
    // kind bit is set on the level and those above. Null when refused.
    template <class T>
    T* addToList(T& object, std::list<T>& list, bool calculated, int kindBit) {
        SeqInfo& info = *object.getInfo();
        if (!ensureChannelAndProfile(info))
            return nullptr;
        const std::int32_t noted = info.resSubType;
        if (isPresent(object, list)) {
            if (!calculated)
                return nullptr;
            renumberSubType(object, list);
        }
        T* stored = nullptr;
        try {
            stored = &store(object, list);
        } catch (...) {
            info.resSubType = noted;
            throw;
        }
        info.resSubType = noted;
        setKindBit(*stored->getInfo(), kindBit);
        return stored;
    }

    // Sets `bit` in the mask of the level `info` lies on and of every level above. No-op for `noKindBit`.
    void setKindBit(const SeqInfo& info, int bit);

    // Whether `incoming` may be appended to `existing`; `overlap` receives the overlap (<= 0).
    bool continuesAfter(const SeqInfo& existingInfo, const SeqCommon& existingAxis,
                        const SeqInfo& incomingInfo, DateTimeSpan& overlap) const;

    // The folder new data files go to: `dataFolder` when it names a directory, else the current folder.
    std::wstring effectiveDataFolder() const;

    Results& results;
    SingleFile* sourceFile;
    SettingsInfo* referenceSettings;
    bool inResultsVisit = false;
    bool inChannelVisit = false;
    std::set<SeqInfo> addedInfos;
    SeqInfo lastAddedInfo;
    std::int32_t mode;
    std::wstring dataFolder;
    std::optional<std::pair<DateTime, DateTimeSpan>> mergeWindow;
    bool tolerateOverlap = false;
    ResultsAdderEvents* events = nullptr;
    std::wstring sourceName;

private:
    void record(const SeqInfo& info);
};
