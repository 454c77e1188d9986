#pragma once
// Writer of sequence record files: headerless, little-endian, one fixed record length per file, the
// records in time order. One write operation per record kind appends one record in that kind's layout;
// the record-length operations give the bytes the matching writer writes. Readers open the same file
// read-only and fetch record i at the position the sequence's time axis gives.
//
// Records are gathered in a buffer and reach the file in large writes: when the buffer fills, on
// flush, close and destruction. Readers see a record once it has been flushed. A failed file write
// cuts the file back to its last whole record, is logged, answers false and makes every later write
// fail until the file is opened again, so that no record after a lost one lands at a wrong index.
//
// Nothing is thrown: failures answer false (or -1 for a position).

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "platform/FileDescriptor.hpp"

class SLMResults;
class VLMResults;
class DoseMeterResults;
class DateTimeSpan;
class OctaveResults;
class FFTResults;
class SoundClassResults;
class StatResults;
class HistogramResults;
class OctaveHistogramResults;
class MeteoResults;
class SeatResults;
struct RPMSingleResult;
class RPMResults;
class RT60Results;
class TonalityResultsEx;
class GPSResults;
class TonalityNordicResults;

class SeqBinFile {
public:
    // The table a main-results mask is read with.
    enum class MainRecordKind { SLM, VLM, Dose };

    SeqBinFile();
    SeqBinFile(const SeqBinFile&) = delete;
    SeqBinFile& operator=(const SeqBinFile&) = delete;
    // Closes (flushing what is buffered); never deletes the file.
    virtual ~SeqBinFile();

    // Level value: one packed level word; extra goes into bits 3..1.
    virtual bool write(Db100 value, unsigned extra, bool overload);
    virtual bool write(Db100 value, bool overload);
    // Force value: one packed level word.
    virtual bool write(Int100 value, bool overload);

    virtual bool isOpen() const;
    // Writes out what is buffered and closes. False when buffered records could not be written
    // (the file then ends at its last whole record).
    virtual bool close();
    // Opens path for writing. Without append the file is created or truncated; with append it must
    // exist and records go after its end. False when already open or when the file cannot be opened
    // or another writer holds it.
    virtual bool open(const std::wstring& path, bool append);
    // The byte offset the next record starts at (buffered records counted); -1 when closed.
    virtual std::int64_t position() const;
    // The unit of the value-count operations.
    virtual int valueSize() const { return 4; }
    // Writes out what is buffered so that readers see it.
    virtual bool flush();

    // Flagged double: a 32-bit word 1 or 0, then the double.
    virtual bool write(const double& value, bool flag);
    // Main-results records: one value per mask bit the kind's table lists, lowest bit first.
    virtual bool write(const SLMResults& r);
    virtual bool write(const VLMResults& r);
    virtual bool write(const DoseMeterResults& r);

    // Number of 4-byte values in a main-results record with this mask (a flagged double counts 3).
    static int mainRecordValues(unsigned mask, MainRecordKind kind);
    static int doseRecordValues(unsigned mask) { return mainRecordValues(mask, MainRecordKind::Dose); }

    // Spectra: an overload word, then one word per value (bands and totals). Kinds derived from the
    // spectra are written as their spectrum.
    virtual bool write(const OctaveResults& r);
    virtual bool write(const FFTResults& r);
    // The fields of the class information that bits 0-2 of the descriptor's mask select.
    virtual bool write(const SoundClassResults& r, unsigned mask);
    // One word per statistic.
    virtual bool write(const StatResults& r);
    // One 8-byte count per class.
    virtual bool write(const HistogramResults& r);
    // The band histograms one after the other.
    virtual bool write(const OctaveHistogramResults& r);
    // The value vector of an octave-statistics record: one word per entry.
    virtual bool write(const std::vector<Db100>& values);
    // A list of value vectors, each as above, in order, as one record.
    template <class V>
    requires std::is_convertible_v < const V&, const std::vector<Db100>
    & > bool write(const std::vector<V>& list) {
        std::vector<const std::vector<Db100>*> parts;
        parts.reserve(list.size());
        for (const V& v : list)
            parts.push_back(&static_cast<const std::vector<Db100>&>(v));
        return writeValueVectors(parts);
    }
    // The fields of the mask's bits 0-17; n entries for each wind vector. False for a negative n.
    virtual bool write(const MeteoResults& r, unsigned mask, int n);
    // Bit 0: rms, vdv; bit 1: rms, vdv of x, y and z. A value the record lacks is stored as 0.0.
    virtual bool write(const SeatResults& r, unsigned mask);
    virtual bool write(const RPMSingleResult& r);
    // Bits 0-3: temperature, max, min, average.
    virtual bool write(const RPMResults& r, unsigned mask);
    // Per band: the calculated word, then the fields of the band's own mask.
    virtual bool write(const RT60Results& r);
    virtual bool write(const TonalityResultsEx& r);
    virtual bool write(const GPSResults& r);
    // Room for n tones; a record with more tones keeps the first n. False for a negative n.
    virtual bool write(const TonalityNordicResults& r, int n);

    // Record lengths in bytes, each equal to what the matching writer writes.
    static int soundClassRecordSize(unsigned mask);
    // -1 for a negative capacity or one no record can hold.
    static int meteoRecordSize(unsigned mask, int n);
    static int seatRecordSize(unsigned mask);
    static int rpmSingleRecordSize() { return 8; }
    static int rpmRecordSize(unsigned mask);
    static int emptyRecordSize() { return 0; }
    static int gpsRecordSize() { return 80; }
    // -1 for a negative capacity or one no record can hold.
    static int nordicRecordSize(int n);
    // Only the fields the writer stores count: bit 0x10 and the bits above 0x1000 of a band's mask
    // store nothing.
    static int rt60RecordSize(const RT60Results& r);
    static int rt60BandSize(std::uint32_t bandMask);
    static int tonalityRecordSize(const TonalityResultsEx& r);

    // A record of a kind that stores nothing: writes nothing.
    bool writeEmpty() { return fd_.isOpen() && !failed_; }

    const std::wstring& path() const { return path_; }
    // Closes, then deletes the file; the result of the deletion.
    virtual bool closeAndDelete();

    // True after a failed write until the next open.
    bool failed() const { return failed_; }

protected:
    // Record assembly. A record goes to the buffer field by field and counts only once finished.
    // beginRecord makes room for at most maxBytes; the puts of one record must stay within it.
    void put32(std::uint32_t v) {
        std::memcpy(buf_.get() + used_, &v, 4);
        used_ += 4;
    }
    void put64(std::int64_t v) {
        std::memcpy(buf_.get() + used_, &v, 8);
        used_ += 8;
    }
    void putDouble(double v) {
        std::memcpy(buf_.get() + used_, &v, 8);
        used_ += 8;
    }
    void putLevel(std::int64_t hundredths, unsigned extra, bool flag);
    bool writeValueVectors(const std::vector<const std::vector<Db100>*>& parts);
    // Starts a record of at most maxBytes; false when nothing can be written.
    bool beginRecord(std::size_t maxBytes);
    // Finishes the record; flushes when the buffer is full. False when a file write failed.
    bool endRecord();

private:
    template <const auto& Table, class T>
    bool writeMain(const T& r, std::uint32_t mask);
    template <class Field, class T>
    static void putField(char*& p, const Field& f, const T& r, std::uint32_t mask, bool overload,
                         std::int64_t& clamped);
    template <class Fill>
    bool writeRecord(std::size_t bytes, Fill fill);
    bool writeOut();
    void fail(int err, const char* what);
    void logClamped(std::int64_t hundredths);

    vm::platform::FileDescriptor fd_;
    std::wstring path_;
    std::int64_t fileEnd_ = 0;     // bytes in the file
    std::unique_ptr<char[]> buf_;  // finished records, then the one being assembled
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::size_t recordStart_ = 0;          // start of the record being assembled
    std::vector<std::size_t> recordEnds_;  // ends of the finished records in buf_
    bool failed_ = false;
    bool rangeLogged_ = false;
};
