#pragma once
// A group of a multi-file measurement: a sequence whose records are whole measurement files, one record
// per appended file, placed on the group's time axis at its clock-corrected start.
//
//   SingleFileSequenceDataAccess   the measurement's one reader: seek to a file's data in the stream it
//                                  came from, read = parse that file; record size 1
//   MultiFile_MultiFileSeqConvFunc hands the file the data access parsed last to the caller's record
//   SingleFileBlockFunc            the total of a block of files: a placeholder carrying the common name
//                                  and measurement time, `mixed` set when the times differ
//   SingleFileSequence             the group: reference (first) file, entries, temporary data file with
//                                  one summary record per appended file, two time axes, time correction
//
// appendFile either succeeds or leaves the group as it was (axes, reference file, data file length).
// The data file lives in the private temporary folder; deleteRecordFile removes it. Reads of groups
// sharing one data access must not overlap.

#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/engine/BlockFunc.hpp"
#include "core/engine/SeqAgregFunc.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/results/Results.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/FileInfo.hpp"
#include "core/types/ResultsMask.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/SingleFileSeqInfo.hpp"
#include "parsers/TimeCorrection.hpp"

// The measurement time of a file: its integration period.
DateTimeSpan singleFileMeasureTime(const SingleFile& file);

struct MultiFileEntry {
    std::int32_t number = 0;
    FileInfo headerInfo;
    std::int64_t length = 0;
    std::int64_t position = 0;
    DateTime start;
    DateTimeSpan measureTime;
};

class SingleFileSequenceDataAccess : public SequenceDataAccess {
public:
    SingleFileSequenceDataAccess() : SequenceDataAccess(1) {}
    ~SingleFileSequenceDataAccess() override;

    bool open(const std::wstring& path, unsigned recordSize = 1) override;
    void close() override;
    bool isOpen() const override;
    const std::wstring& getFileName() const override { return path_; }
    // Parses the file at the current position into current(); fills `count` bytes of the buffer with
    // zeros. False (current() emptied) when nothing could be parsed there.
    bool read(void* buffer, unsigned count, bool allowShort) override;
    bool seek(const std::int64_t& position) override;
    std::int64_t tell() override;
    bool truncate() override { return false; }
    unsigned getRecordSize() const override { return 1; }
    SequenceDataAccess* clone() override;

    SingleFile& current() { return file_; }
    const SingleFile& current() const { return file_; }

    std::uint32_t parseFlags = 0;

private:
    std::wstring path_;
    std::ifstream in_;
    SingleFile file_;
};

class MultiFile_MultiFileSeqConvFunc : public SeqRawDataConvertFunc<SingleFile, SingleFileSeqInfo> {
public:
    explicit MultiFile_MultiFileSeqConvFunc(const SingleFile* source) : source(source) {}
    void convert(const char* raw, const SingleFileSeqInfo& info, SingleFile& result, bool& status,
                 const DateTimeSpan& time, const DateTimeSpan& step) const override;
    std::int64_t readEnd(const SingleFileSeqInfo&) const override { return 1; }

    const SingleFile* source;
};

class SingleFileBlockFunc : public BlockFunc<SingleFile> {
public:
    explicit SingleFileBlockFunc(double unused = 0.0) { (void)unused; }
    bool operator()(const SingleFile& record, const DateTimeSpan& endTick, unsigned char status) override;
    using BlockFunc<SingleFile>::operator();
    void reset() override;
    SingleFile result() const override;

private:
    std::wstring name_;
    DateTimeSpan time_;
    bool mixed_ = false;
};

// Files aggregate into a placeholder file (name and measurement time only).
template <class I>
AgregChoice<SingleFile> makeAgregChoice(AgregTag<SingleFile>, const I&, const SeqInfo*, bool) {
    return {std::make_unique<SingleFileBlockFunc>(0.0), true, false};
}

class SingleFileSequenceInit {
public:
    explicit SingleFileSequenceInit(const SettingsInfo& settings);
    SingleFileSequenceInit(const SingleFileSequenceInit& other);
    SingleFileSequenceInit& operator=(const SingleFileSequenceInit&) = delete;
    virtual ~SingleFileSequenceInit() = default;

    std::shared_ptr<SeqCommon> seqAxis;
    SettingsInfo settings;
    SingleFileSeqInfo info;
};

extern template class Sequence<SingleFile, SingleFileSeqInfo>;

class SingleFileSequence : public SingleFileSequenceInit, public Sequence<SingleFile, SingleFileSeqInfo> {
public:
    using SeqBase = Sequence<SingleFile, SingleFileSeqInfo>;

    SingleFileSequence(SequenceDataAccess* dataAccess, std::int32_t number, const SettingsInfo& settings,
                       TimeCorrection* customCorrection, SeqBase::ConvFuncPtr convFunc);
    // Copies everything; the copy has no open data file of its own (a group is copied before its first
    // append only).
    SingleFileSequence(const SingleFileSequence& other);
    SingleFileSequence& operator=(const SingleFileSequence&) = delete;
    ~SingleFileSequence() override;

    // The read-block size stays 1: a record is a whole file.
    int setReadBlockCount(int n) override;

    // Appends one file as a record at its corrected start; `position` is where its data begin in the
    // stream it was read from. A file whose corrected start is not after the last one's is skipped
    // (false). Throws TempDataException when the data file cannot be made or written, and
    // InvalidFileFormatException when continuing an empty group; the group is then as before.
    bool appendFile(const SingleFile& file, std::int64_t position, bool continueExisting);
    void addFileListEntry(const SingleFile& file, std::int64_t position, std::int64_t length);

    Results& getResults() { return results; }
    SeqCommon& getFileAxis() { return fileAxis; }
    SequenceDataAccess& getFileDataAccess() { return dataAccess; }
    const SingleFile& getFirstFile() const { return firstFile; }
    std::int32_t getNumber() const { return number; }
    const std::list<MultiFileEntry>& getFileList() const { return fileList; }
    const std::wstring& getRecordFilePath() const { return recordFilePath; }
    TimeCorrection& activeCorrection() {
        return customCorrection ? *customCorrection : static_cast<TimeCorrection&>(continuousCorrection);
    }

    void closeRecordFile();
    void deleteRecordFile();

    // Same channels, profiles, main-result kinds and list layouts.
    static bool haveSameLayout(const Results& a, const Results& b);

    // Writes the file's summary record at the end of the data file; false on a write failure.
    bool writeFileRecord(const SingleFile& file, std::int64_t recordIndex);

    SingleFile firstFile;
    std::int32_t number = 0;
    ResultsMask mask;
    std::list<MultiFileEntry> fileList;
    std::wstring recordFilePath;
    std::unique_ptr<SeqBinFile> recordFile;
    std::map<std::int32_t, std::vector<std::int64_t>> undefinedValues;
    Results results;
    SeqCommon fileAxis;
    SequenceDataAccess dataAccess{0};
    TimeCorrection* customCorrection = nullptr;
    ContinuousTimeCorrection continuousCorrection;
};
