#pragma once
// One opened measurement file: what its file-header record says, the instrument settings it carries,
// the Results container with every sequence and result parsed from it, the time axes its logger
// sequences share, and a few side records.
//
//   headerInfo         the file-header record (name, type, dates, text)
//   settInfo           the instrument settings; `results` is bound to it
//   results            every sequence and result of the file
//   skippedRecordIds   ids of records a model parser met and did not read
//   timeAxes[0..2]     shared time axes: the axis, a saved copy of the uncorrected axis (empty until
//                      a time correction saves one) and the data access their records are read through
//   extraDataInfo      the extra-data block of a stored file
//   audioSourcePath, userFileData, userFileCreator, userSettingsMap, timeShift, appliedCorrection,
//   mixed              side records of documents and user files
//   loggerFileName, loggerBodyRead
//                      the file whose logger body was read, and whether one was read to its end
//   partlyRead         the parse stopped early (a read failure or a cut file): what was read before
//                      is kept, the rest of the file is missing; partlyReadAt is where it stopped
//
// Copies share the time axes, their saved copies and the data accesses (resetDataAccesses gives a
// copy accesses of its own); `results` is copied and bound to the copy's own settInfo;
// `userSettingsMap` is not taken over. A temporary folder (setTempFolder) is shared by the copies
// and deleted, with its contents, by the last of them to go, so no holder loses data another still
// reads. A SingleFile is not shared between threads while it is being filled.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/FileInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/TRNExtraDataInfo.hpp"

// Instrument settings kept per key for user files.
class UserSettingsInfo {
public:
    virtual ~UserSettingsInfo() = default;
    SettingsInfo settInfo;
};

class SingleFile {
public:
    static constexpr std::size_t timeAxisCount = 3;

    // One shared time axis with the saved uncorrected copy and its data access.
    struct TimeAxis {
        std::shared_ptr<SeqCommon> axis;
        std::shared_ptr<SeqCommon> savedAxis;
        std::shared_ptr<SequenceDataAccess> access;
    };

    // Empty; three empty axes with accesses of record size 1.
    SingleFile();
    SingleFile(const SingleFile& other);
    SingleFile& operator=(const SingleFile& other);
    virtual ~SingleFile();

    // Closes each data access that is set.
    void closeDataAccesses();
    // New data accesses of record size 1, so that this object reads through accesses of its own.
    void resetDataAccesses();

    // The temporary folder that belongs to this file (a user file unpacked to disk); shared with
    // copies and removed with its contents by the last holder. An empty path forgets the folder.
    void setTempFolder(const std::wstring& path);
    std::optional<std::wstring> tempFolder() const;

    // The measurement time of the file (SingleFile_MeasureTime.cpp). A logger file answers the
    // longest time axis of its sequences (with `recordedOnly` the recorded time: steps times records,
    // pauses and breaks left out); any other file the measurement time of the first channel's first
    // profile (sound level, then vibration level, then dose results, the first above 0), else the
    // integration period.
    DateTimeSpan getMeasureTime(bool recordedOnly);

    // Marks the file as read only in part, stopped at `position`.
    void markPartlyRead(std::int64_t position) {
        partlyRead = true;
        partlyReadAt = position;
    }

    // ---- Edits of the logger data (SingleFile_Edit.cpp) --------------------------------------------
    // Before the first edit: keeps copies of the shared time axes as read. False when copies are kept
    // already, from an earlier edit.
    bool keepUneditedAxes();
    bool hasUneditedAxes() const { return uneditedAxes_.has_value(); }
    // Puts the kept copies back into the shared axes, so that every sequence on them sees the data as
    // read, and drops the copies. False when none were kept.
    bool restoreUneditedAxes();
    // The shared axes that hold something, the main (first) one first, with the record size of
    // their data.
    std::vector<std::pair<SeqCommon*, std::uint32_t>> editableAxes() const;
    // How far deletions from the start have moved the measurement's start.
    std::optional<DateTimeSpan> startOffset;

    FileInfo headerInfo;
    SettingsInfo settInfo;
    Results results;
    std::set<std::int32_t> skippedRecordIds;
    std::array<TimeAxis, timeAxisCount> timeAxes;
    TRNExtraDataInfo extraDataInfo;
    std::wstring audioSourcePath;
    bool userFileData = false;
    std::optional<std::wstring> userFileCreator;
    std::map<std::int32_t, UserSettingsInfo> userSettingsMap;
    std::optional<DateTimeSpan> timeShift;
    std::optional<DateTimeSpan> appliedCorrection;
    bool mixed = false;
    std::wstring loggerFileName;
    bool loggerBodyRead = false;
    bool partlyRead = false;
    std::int64_t partlyReadAt = -1;

private:
    class TempFolderHold;

    void copyFrom(const SingleFile& other);
    // Called before the hold is dropped: when this is its last holder, lets go of everything that
    // may read from the folder.
    void releaseTempFolderUsers();

    std::shared_ptr<TempFolderHold> tempFolder_;
    std::optional<std::array<std::optional<SeqCommon>, timeAxisCount>> uneditedAxes_;
};
