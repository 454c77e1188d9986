#pragma once
// The reader of one record file: fixed-size records one after the other, read a run at a time from a file
// position. The storage may append to the file while sequences read it. Subclasses serve records from
// other sources (memory, other sequences, files of another layout) through the same operations.
//
// Small reads are served from a read-ahead window of at least 64 KiB, so that walks that read one record
// at a time make no system call per record. The window only holds bytes the file had when they were read;
// a read past its end goes to the file again, so records appended later are seen.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PositionalFile.hpp"

class SequenceDataAccess {
public:
    static constexpr std::size_t readAheadSize = std::size_t{64} * 1024;

    explicit SequenceDataAccess(unsigned recordSize = 0);
    SequenceDataAccess(const SequenceDataAccess&) = delete;
    SequenceDataAccess& operator=(const SequenceDataAccess&) = delete;
    virtual ~SequenceDataAccess();

    // Closes, then opens path read-only. On failure the name and record size are kept and the access
    // stays closed.
    virtual bool open(const std::wstring& path, unsigned recordSize);
    virtual void close();
    virtual bool isOpen() const;
    virtual const std::wstring& getFileName() const;
    // Reads count records at the current position. Without allowShort every byte must arrive; with it
    // any non-empty read succeeds. The position moves by the bytes read.
    virtual bool read(void* buffer, unsigned count, bool allowShort);
    virtual bool seek(const std::int64_t& position);
    // -1 when closed.
    virtual std::int64_t tell();
    // Cuts the file at the current position; it is then open for reading again at position 0. False when
    // the position is unknown or the file cannot be cut (it is left whole).
    virtual bool truncate();
    virtual unsigned getRecordSize() const;
    // A new access on the same file and record size with its own position; the caller owns it. The clone of
    // a closed access is closed.
    virtual SequenceDataAccess* clone();

    // Bytes the last read delivered. A subclass that delivers fewer bytes than asked sets it through
    // setLastReadSize; otherwise a successful read counts as whole.
    std::uint64_t getLastReadSize() const { return lastReadSize; }
    // Reads count records and answers how many whole records arrived (0 on failure). A trailing part of a
    // record is never counted.
    std::uint32_t readRecords(void* buffer, unsigned count, bool allowShort);
    // Forgets the read-ahead window; for writers that change bytes already in the file.
    void dropReadAhead();

protected:
    void setLastReadSize(std::uint64_t n) { lastReadSize = n; }

private:
    std::wstring fileName;
    vm::platform::PositionalFile file;
    unsigned recordSize = 0;
    std::int64_t position = 0;
    std::uint64_t lastReadSize = 0;
    // Read-ahead window: bytes [windowStart, windowStart + window.size()) of the file.
    std::vector<char> window;
    std::int64_t windowStart = 0;
};
