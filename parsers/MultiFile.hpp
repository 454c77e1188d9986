#pragma once
// The files of one measurement document, sorted into groups of files recorded with the same settings
// and results of the same layout. Each group is a SingleFileSequence; groups keep their creation order
// and the first group's first file is the document's main file.
//
// The document calls registerFile (adds an entry) and then appendFile (adds the data as a record) with
// the same file; both find the same group. A call that fails leaves the measurement as it was: the
// group's data file is cut back to its former length, an entry registered for the file whose data
// failed is dropped, and a group left without records and entries is removed.

#include <cstdint>
#include <list>
#include <memory>

#include "core/types/SettingsCompare.hpp"
#include "parsers/SingleFileSequence.hpp"

class MultiFile {
public:
    using GroupList = std::list<SingleFileSequence>;

    MultiFile();
    MultiFile(const MultiFile&) = delete;
    MultiFile& operator=(const MultiFile&) = delete;
    virtual ~MultiFile();

    GroupList::iterator appendFile(const SingleFile& file, std::int64_t& position, std::int64_t& length);
    GroupList::iterator registerFile(const SingleFile& file, std::int64_t& position, std::int64_t& length);
    GroupList::iterator addFile(const SingleFile& file, std::int64_t& position, std::int64_t& length,
                                bool entry);

    const SingleFile& getFirstFile() const;
    SingleFile& getFirstFile();
    // The reference file of the group with this index; null when no group has it.
    SingleFile* findCurrentFile(std::int32_t index);
    bool isMultiFile() const;
    GroupList::iterator findGroup(std::int32_t index);
    void clear();

    // Not owned; used by groups created afterwards.
    void setTimeCorrection(TimeCorrection* correction) { timeCorrection = correction; }
    void setSettingsCompare(std::unique_ptr<SettingsCompareUserParams> compare) {
        settingsCompare = std::move(compare);
    }

    SingleFileSequenceDataAccess& getDataAccess() { return *dataAccess; }
    GroupList& getGroups() { return groups; }
    const GroupList& getGroups() const { return groups; }

private:
    bool settingsMatch(const SettingsInfo& file, const SettingsInfo& group) const;

    std::shared_ptr<SingleFileSequenceDataAccess> dataAccess;
    GroupList groups;
    TimeCorrection* timeCorrection = nullptr;
    std::unique_ptr<SettingsCompareUserParams> settingsCompare;
    std::list<MultiFileEntry> entries;
};
