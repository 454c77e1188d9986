#pragma once
// Records whose fields hold the instrument's "no value" word 0xD000, and the cut of those records from
// a time axis so that a sequence shows a gap there instead of a number.
//
// A list keeps runs of record indexes, not single indexes: an instrument that lacks a value usually
// lacks it for a stretch of records, and a long logger body must not cost memory per record.
//
//   MissingRecordList     ascending runs [first, last] of record indexes (or summary cycle numbers)
//   LoggerMissingLists    byte offset of a word inside a logger record -> its list
//   SRMissingLists        (channel, profile, simple kind) of a summary result -> its list
//   indexMissingWords     notes a record under the offset of each of its 0xD000 words
//   cutListedRecords      copy of an axis without the listed records of one offset
//   cutMissingResult      the same for a summary result and up to two alternative kinds
//   cutRecordRuns         removes runs of records from an axis; their time stays as a break

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class SeqCommon;
class SeqInfo;

class MissingRecordList {
public:
    using Run = std::pair<std::int64_t, std::int64_t>;  // first and last index, inclusive

    // Adds one index. An index at or below the last one added joins or is ignored, so that records
    // read in order cost one run per stretch.
    void add(std::int64_t index);
    // Adds the indexes of another list (any order); runs stay sorted and merged.
    void merge(const MissingRecordList& other);

    bool empty() const { return runs_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }
    // Number of indexes listed.
    std::int64_t count() const;
    bool contains(std::int64_t index) const;
    // The indexes one by one (for small lists and tests).
    std::vector<std::int64_t> indexes() const;

    friend bool operator==(const MissingRecordList&, const MissingRecordList&) = default;

private:
    std::vector<Run> runs_;
};

using LoggerMissingLists = std::map<std::int32_t, MissingRecordList>;

struct SRValueKey {
    std::int32_t channel = 0;
    std::int32_t profile = 0;
    std::int32_t simpleType = 0;

    friend bool operator<(const SRValueKey& a, const SRValueKey& b) {
        return std::tie(a.channel, a.profile, a.simpleType) < std::tie(b.channel, b.profile, b.simpleType);
    }
    friend bool operator==(const SRValueKey&, const SRValueKey&) = default;
};

using SRMissingLists = std::map<SRValueKey, MissingRecordList>;

// Looks at the 16-bit little-endian words firstWord .. byteLength / 2 - tailWords - 1 of `record` and
// adds `recordIndex` to the list of key 2 x word for each word equal to 0xD000.
void indexMissingWords(LoggerMissingLists& lists, std::int64_t recordIndex, const std::uint8_t* record,
                       std::int32_t byteLength, std::int32_t firstWord, std::int32_t tailWords);

// Removes the listed records from `axis` (records of `recordSize` bytes). Each cut record's time
// becomes break time, so the records around it keep their times; the records left are numbered on
// from 0 and keep their file positions. Indexes the axis does not hold are ignored.
void cutRecordRuns(SeqCommon& axis, const MissingRecordList& records, std::uint32_t recordSize);

// dest := source less the records listed under `key`; false (dest untouched) when the key is absent.
bool cutListedRecords(const SeqCommon& source, const LoggerMissingLists& lists, std::int32_t key,
                      std::int32_t recordSize, SeqCommon& dest);

// dest := source less the cycles listed for the descriptor's key or the keys with the alternative
// simple kinds; false (dest untouched) when none of them lists a cycle.
bool cutMissingResult(const SeqCommon& source, const SRMissingLists& lists, const SeqInfo& descriptor,
                      std::int32_t recordSize, SeqCommon& dest, std::optional<std::int32_t> altType1,
                      std::optional<std::int32_t> altType2);
