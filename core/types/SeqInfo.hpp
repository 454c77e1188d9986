#pragma once

// The sequence descriptor: names one sequence of results of one measurement, and is the key under
// which containers, views and view configurations find it.

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/types/ComplexResultType.hpp"

// The measurement's setup records (core/types/SettingsInfo.hpp). A descriptor only points at them.
class SettingsInfo;
class ChannelInfo;
class ProfileInfo;
// Description context of the naming rules.
class SeqDescriptionInfo;
class string_codec;

class SeqInfo {
public:
    // Class version of the stored form: resFlags from 1, filterDetector from 2.
    static constexpr unsigned classVersion = 2;
    // Version written at the front of the key text.
    static constexpr int textVersion = 3;

    // seqType: three levels in two families. The first holds what was read from the instrument's
    // files, the second what the program calculated.
    static constexpr std::int32_t itemLevel = 0;
    static constexpr std::int32_t profileLevel = 1;
    static constexpr std::int32_t channelLevel = 2;
    static constexpr std::int32_t calcItemLevel = 3;
    static constexpr std::int32_t calcProfileLevel = 4;
    static constexpr std::int32_t calcChannelLevel = 5;
    static constexpr std::int32_t calcChannelSeqLevel = 6;

    // resFlags bits.
    static constexpr std::uint32_t timeHistoryFlag = 0x1;
    static constexpr std::uint32_t summaryResultsFlag = 0x2;
    static constexpr std::uint32_t viewFlag04 = 0x4;
    static constexpr std::uint32_t adderFlag = 0x8;
    static constexpr std::uint32_t loggerFlag10 = 0x10;
    static constexpr std::uint32_t loggerFlag20 = 0x20;
    static constexpr std::uint32_t keepSourceFlag = 0x40;
    static constexpr std::uint32_t setupValueFlag = 0x80;
    static constexpr std::uint32_t namingFlag100 = 0x100;
    static constexpr std::uint32_t viewFlag200 = 0x200;
    static constexpr std::uint32_t eventFlag = 0x400;
    static constexpr std::uint32_t alarmFlag = 0x800;
    // Flags that come in pairs; comparisons that ignore the other flags compare each pair whole.
    static constexpr std::uint32_t sourcePairMask = 0x3;
    static constexpr std::uint32_t loggerPairMask = 0x30;
    static constexpr std::uint32_t eventPairMask = 0xC00;
    // What normalize keeps.
    static constexpr std::uint32_t normalizedFlagsMask = sourcePairMask | loggerPairMask | eventPairMask;

    using FilterDetector = std::pair<std::int32_t, std::int32_t>;  // (filter, detector)

    std::int32_t seqType = 0;
    ComplexResultType resultType;
    std::int32_t resSubType = -1;  // index within the kind; the marker code for marker sequences
    bool simpleResult = false;
    std::uint32_t resFlags = 0;
    std::optional<double> phon;
    std::int32_t srcID = -1;
    std::int32_t chan = -1;  // 0-based
    std::int32_t prof = -1;  // 0-based
    // Not owned, not stored: valid while the measurement they belong to is loaded.
    const SettingsInfo* settingsInfo = nullptr;
    const ChannelInfo* channelInfo = nullptr;
    const ProfileInfo* profileInfo = nullptr;
    std::optional<std::wstring> markerName;
    std::optional<bool> cumulated;
    std::wstring userName;
    std::optional<FilterDetector> filterDetector;

    SeqInfo();
    SeqInfo(const SeqInfo&);
    SeqInfo& operator=(const SeqInfo&);
    // chan and prof are taken from the records' numbers (-1 without a record).
    SeqInfo(std::int32_t seqType, const ComplexResultType& resultType, const SettingsInfo* settingsInfo,
            const ChannelInfo* channelInfo, const ProfileInfo* profileInfo, bool simpleResult);
    virtual ~SeqInfo();

    // Resets the level, sub-type, flags, indexes and source; the kind, phon, names, cumulated state
    // and filter/detector stay.
    void init();

    // Equality and the key order agree: a == b exactly when neither a < b nor b < a. Both ignore
    // markerName, cumulated, userName and the source pointers. An absent optional orders before a
    // present one; phon values compare in single precision (all NaNs alike, after every number).
    bool operator==(const SeqInfo& other) const;
    bool operator<(const SeqInfo& other) const { return compare(other) < 0; }
    std::weak_ordering compare(const SeqInfo& other) const;

    // Same level, kind, flags, source, channel, profile, phon and filter/detector; resSubType is not
    // compared.
    bool isSameSequence(const SeqInfo& other) const;
    // The same with resSubType compared in place of srcID.
    bool isSameSequenceAnySource(const SeqInfo& other) const;

    bool isItemLevel() const { return seqType == itemLevel || seqType == calcItemLevel; }
    bool isProfileLevel() const { return seqType == profileLevel || seqType == calcProfileLevel; }
    bool isChannelLevel() const {
        return seqType == channelLevel || seqType == calcChannelLevel || seqType == calcChannelSeqLevel;
    }
    bool isSecondFamily() const { return seqType >= calcItemLevel && seqType <= calcChannelSeqLevel; }

    bool hasResFlag(std::uint32_t flag) const { return (resFlags & flag) != 0; }
    bool isTimeHistory() const { return hasResFlag(timeHistoryFlag); }
    bool isSummaryResults() const { return hasResFlag(summaryResultsFlag); }
    bool hasViewFlag04() const { return hasResFlag(viewFlag04); }
    bool hasAdderFlag() const { return hasResFlag(adderFlag); }
    bool hasLoggerFlag10() const { return hasResFlag(loggerFlag10); }
    bool hasLoggerFlag20() const { return hasResFlag(loggerFlag20); }
    bool isKeepSource() const { return hasResFlag(keepSourceFlag); }
    bool showsSetupValue() const { return hasResFlag(setupValueFlag); }
    bool hasNamingFlag100() const { return hasResFlag(namingFlag100); }
    bool hasViewFlag200() const { return hasResFlag(viewFlag200); }
    bool isEvent() const { return hasResFlag(eventFlag); }
    bool isAlarm() const { return hasResFlag(alarmFlag); }
    void setAdderFlag() { resFlags |= adderFlag; }

    // Maps a second-family level onto the first (3 -> 0, 4 -> 1, 5 and 6 -> 2).
    void foldKind();
    // 3 -> 0, 4 -> 1, 5 -> 2 (6 stays) and keeps only the paired flags.
    void normalize();
    // The descriptor of the main-result set one level up; false for a channel-level descriptor.
    bool makeMainResultsInfo(SeqInfo& out) const;

    // Finds the channel record at `chan` and its profile record at `prof` in the setup and attaches
    // all three (an index outside a list finds no record).
    void attachSettings(const SettingsInfo* settings, bool force);
    // With the keep-source flag set, an attached setup stays unless `force`.
    void setSource(const SettingsInfo* settings, const ChannelInfo* channel, const ProfileInfo* profile,
                   bool force);

    // Key text: version 03 and the fields in fixed-width hexadecimal. A text that cannot be read
    // leaves the fields it lacks at their defaults.
    std::wstring toText() const;
    static SeqInfo fromText(std::wstring_view text);

    // Naming. Each operation appends to the codec and answers its whole text; the forms without a
    // codec use a plain transparent codec. A non-empty userName is the name.
    virtual bool checkHook(const void* a, const void* b) const;
    virtual std::wstring getName(std::wstring_view baseName, unsigned flags = 0,
                                 const SeqInfo* other = nullptr) const;
    virtual std::wstring getText(unsigned flags = 0, const SeqDescriptionInfo* context = nullptr,
                                 const int* quantity = nullptr, const SeqInfo* other = nullptr) const;
    virtual const std::wstring& getName(std::wstring_view baseName, unsigned flags, const SeqInfo* other,
                                        string_codec& codec) const;
    virtual const std::wstring& getText(unsigned flags, const SeqDescriptionInfo* context,
                                        const int* quantity, const SeqInfo* other, string_codec& codec) const;
    virtual std::wstring getNamePart(bool withChannel, bool withProfile, bool withProfileName,
                                     bool withProfileDetails) const;
    virtual const std::wstring& getNamePart(bool withChannel, bool withProfile, bool withProfileName,
                                            bool withProfileDetails, string_codec& codec) const;
    // The marker name, the cumulated state and the other descriptor's long description.
    virtual std::wstring getSuffix(const SeqInfo* other = nullptr) const;
    virtual const std::wstring& getSuffix(const SeqInfo* other, string_codec& codec) const;
};

// Stream forms of the key text, for keys that hold a descriptor among other fields. The reader starts
// from a default descriptor; it answers false and sets failbit when the text ends or breaks early.
void writeSeqInfoText(std::wostream& out, const SeqInfo& info);
bool readSeqInfoText(std::wistream& in, SeqInfo& info);

// The naming rules of sequences live with the sequence storage, which installs them at start-up.
// Until then a descriptor names itself plainly: the base or kind name with its sub-type and
// qualifiers. `userName` is handled before these are asked.
class SeqInfoNaming {
public:
    virtual ~SeqInfoNaming() = default;
    virtual const std::wstring& getName(const SeqInfo& info, std::wstring_view baseName, unsigned flags,
                                        const SeqInfo* other, string_codec& codec) const = 0;
    virtual const std::wstring& getText(const SeqInfo& info, unsigned flags,
                                        const SeqDescriptionInfo* context, const int* quantity,
                                        const SeqInfo* other, string_codec& codec) const = 0;
    virtual const std::wstring& getNamePart(const SeqInfo& info, bool withChannel, bool withProfile,
                                            bool withProfileName, bool withProfileDetails,
                                            string_codec& codec) const = 0;
};
// Null goes back to the plain names. The object must outlive every later naming call.
void setSeqInfoNaming(const SeqInfoNaming* naming);
