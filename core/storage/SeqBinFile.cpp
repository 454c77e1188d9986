#include "core/storage/SeqBinFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFileMainFields.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/GPSResults.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/RPMResults.hpp"
#include "core/types/RPMSingleResult.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/SeatResults.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/TonalityNordicResults.hpp"
#include "core/types/TonalityResultsEx.hpp"
#include "core/types/VLMResults.hpp"
#include "platform/FileIo.hpp"

namespace {

// Large enough that a system call is rare next to the work of building records.
constexpr std::size_t flushThreshold = 256u << 10;

}  // namespace

SeqBinFile::SeqBinFile() = default;

SeqBinFile::~SeqBinFile() {
    // A virtual close here would not reach a derived class; the base's own file is what is closed.
    if (fd_)
        SeqBinFile::close();
}

bool SeqBinFile::isOpen() const {
    return fd_.isOpen();
}

bool SeqBinFile::open(const std::wstring& path, bool append) {
    if (isOpen())
        return false;
    path_ = path;
    const std::filesystem::path p = PathFromText(path);
    vm::platform::FileDescriptor fd =
        vm::platform::FileDescriptor::open(p, O_WRONLY | (append ? 0 : O_CREAT), 0600);
    if (!fd)
        return false;
    // One writer per file: a second one is refused before it can truncate the first one's records.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    off_t end = 0;
    if (append)
        end = ::lseek(fd.get(), 0, SEEK_END);
    else if (::ftruncate(fd.get(), 0) != 0)
        end = -1;
    if (end < 0)
        return false;
    fd_ = std::move(fd);
    fileEnd_ = end;
    used_ = 0;
    recordStart_ = 0;
    recordEnds_.clear();
    failed_ = false;
    rangeLogged_ = false;
    return true;
}

bool SeqBinFile::close() {
    if (!fd_)
        return true;
    const bool ok = writeOut();
    fd_.reset();
    buf_.reset();
    capacity_ = 0;
    used_ = 0;
    recordEnds_.clear();
    recordStart_ = 0;
    return ok && !failed_;
}

bool SeqBinFile::closeAndDelete() {
    close();
    std::error_code ec;
    return std::filesystem::remove(PathFromText(path_), ec) && !ec;
}

std::int64_t SeqBinFile::position() const {
    if (!fd_)
        return -1;
    return fileEnd_ + static_cast<std::int64_t>(used_);
}

bool SeqBinFile::flush() {
    if (!fd_)
        return false;
    return writeOut() && !failed_;
}

void SeqBinFile::fail(int err, const char* what) {
    failed_ = true;
    logDiagnostic(L"Record file " + path_ + L": " + Utf8ToWide(what) + L": " +
                  Utf8ToWide(std::generic_category().message(err)));
}

// Writes the finished records of the buffer. On failure the file is cut back to the end of the last
// record that reached it whole, and the rest of the buffer is dropped.
bool SeqBinFile::writeOut() {
    const std::size_t whole = recordEnds_.empty() ? 0 : recordEnds_.back();
    if (whole == 0 || failed_)
        return !failed_;
    const vm::platform::IoResult w = vm::platform::writeAll(fd_.get(), buf_.get(), whole);
    if (w.ok()) {
        // Only whole records are ever written out, so nothing is left behind them.
        fileEnd_ += static_cast<std::int64_t>(whole);
        used_ = 0;
        recordStart_ = 0;
        recordEnds_.clear();
        return true;
    }
    const auto kept = std::upper_bound(recordEnds_.begin(), recordEnds_.end(), w.done);
    const std::size_t keep = kept == recordEnds_.begin() ? 0 : *(kept - 1);
    fileEnd_ += static_cast<std::int64_t>(keep);
    if (::ftruncate(fd_.get(), fileEnd_) != 0 || ::lseek(fd_.get(), fileEnd_, SEEK_SET) < 0)
        fail(errno, "cutting back to the last whole record failed");
    fail(w.error, "writing records failed");
    used_ = 0;
    recordEnds_.clear();
    recordStart_ = 0;
    return false;
}

bool SeqBinFile::beginRecord(std::size_t maxBytes) {
    if (!fd_ || failed_)
        return false;
    used_ = recordStart_;
    if (used_ + maxBytes > capacity_) {
        if (!writeOut())
            return false;
        const std::size_t need = std::max(flushThreshold + 4096, used_ + maxBytes);
        if (need > capacity_) {
            auto bigger = std::make_unique_for_overwrite<char[]>(need);
            if (used_ > 0)
                std::memcpy(bigger.get(), buf_.get(), used_);
            buf_ = std::move(bigger);
            capacity_ = need;
        }
    }
    return true;
}

bool SeqBinFile::endRecord() {
    recordStart_ = used_;
    recordEnds_.push_back(used_);
    if (used_ >= flushThreshold)
        return writeOut();
    return true;
}

void SeqBinFile::logClamped(std::int64_t hundredths) {
    // Logged once per file: a logger of thousands of clipped records would flood the log.
    rangeLogged_ = true;
    logDiagnostic(L"Record file " + path_ + L": level " + std::to_wstring(hundredths) +
                  L" hundredths is outside the stored range and was clamped");
}

void SeqBinFile::putLevel(std::int64_t hundredths, unsigned extra, bool flag) {
    if (!seq_bin::fitsPacked(hundredths) && !rangeLogged_) [[unlikely]]
        logClamped(hundredths);
    put32(seq_bin::packLevel(hundredths, extra, flag));
}

bool SeqBinFile::write(Db100 value, unsigned extra, bool overload) {
    if (!beginRecord(4))
        return false;
    putLevel(value.db100, extra, overload);
    return endRecord();
}

bool SeqBinFile::write(Db100 value, bool overload) {
    return SeqBinFile::write(value, 0u, overload);
}

bool SeqBinFile::write(Int100 value, bool overload) {
    if (!beginRecord(4))
        return false;
    putLevel(value.int100, 0, overload);
    return endRecord();
}

bool SeqBinFile::write(const double& value, bool flag) {
    if (!beginRecord(12))
        return false;
    put32(flag ? 1u : 0u);
    putDouble(value);
    return endRecord();
}

namespace {

inline void store32(char*& p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
    p += 4;
}

inline void storeLevel(char*& p, std::int64_t hundredths, unsigned extra, bool flag, std::int64_t& clamped) {
    if (!seq_bin::fitsPacked(hundredths)) [[unlikely]]
        clamped = hundredths;
    store32(p, seq_bin::packLevel(hundredths, extra, flag));
}

}  // namespace

// Fields are stored through a local cursor: stores through the buffer's char pointer would otherwise
// make the compiler reload the buffer's members after every field.
template <class Field, class T>
inline __attribute__((always_inline)) void SeqBinFile::putField(char*& p, const Field& f, const T& r,
                                                                std::uint32_t mask, bool overload,
                                                                std::int64_t& clamped) {
    if (!(mask & f.bit))
        return;
    switch (f.enc) {
        case seq_bin::FieldEnc::Level:
        case seq_bin::FieldEnc::DurationLevel:
            storeLevel(p, f.level(r), 0, overload, clamped);
            break;
        case seq_bin::FieldEnc::LevelWithLden:
            if constexpr (requires { r.ldenType; })
                storeLevel(p, f.level(r), r.ldenType & 7u, overload, clamped);
            break;
        case seq_bin::FieldEnc::DoubleLevel:
            storeLevel(p, Db100(f.real(r)).db100, 0, overload, clamped);
            break;
        case seq_bin::FieldEnc::FlaggedDouble: {
            store32(p, overload ? 1u : 0u);
            const double d = f.real(r);
            std::memcpy(p, &d, 8);
            p += 8;
            break;
        }
    }
}

// The fields are expanded one by one over the constant table, so each becomes a plain load and store.
template <const auto& Table, class T>
bool SeqBinFile::writeMain(const T& r, std::uint32_t mask) {
    if (!beginRecord(Table.size() * 12))
        return false;
    const bool overload = r.overloadTime.GetTotalMilliseconds() > 0;
    char* const start = buf_.get() + used_;
    char* p = start;
    std::int64_t clamped = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (putField(p, Table[I], r, mask, overload, clamped), ...);
    }
    (std::make_index_sequence<Table.size()>{});
    used_ += static_cast<std::size_t>(p - start);
    if (clamped != 0 && !rangeLogged_)
        logClamped(clamped);
    return endRecord();
}

bool SeqBinFile::write(const SLMResults& r) {
    return writeMain<seq_bin::slmTable>(r, r.slmResultsMask);
}
bool SeqBinFile::write(const VLMResults& r) {
    return writeMain<seq_bin::vlmTable>(r, r.vlmResultsMask);
}
bool SeqBinFile::write(const DoseMeterResults& r) {
    return writeMain<seq_bin::doseTable>(r, r.doseMeterResultsMask);
}

int SeqBinFile::mainRecordValues(unsigned mask, MainRecordKind kind) {
    switch (kind) {
        case MainRecordKind::SLM:
            return seq_bin::slmRecordBytes(mask) / 4;
        case MainRecordKind::VLM:
            return seq_bin::vlmRecordBytes(mask) / 4;
        case MainRecordKind::Dose:
            return seq_bin::doseRecordBytes(mask) / 4;
    }
    return 0;
}

int SeqBinFile::soundClassRecordSize(unsigned mask) {
    return std::popcount(mask & 7u) * 4;
}

int SeqBinFile::meteoRecordSize(unsigned mask, int n) {
    if (n < 0)
        return -1;
    const std::int64_t words = std::popcount(mask & 0x1BC7Fu) + 2 * std::popcount(mask & 0x24000u) +
                               (std::int64_t{n} + 1) * std::popcount(mask & 0x380u);
    return words * 4 > INT32_MAX ? -1 : static_cast<int>(words * 4);
}

int SeqBinFile::seatRecordSize(unsigned mask) {
    return ((mask & 1u) ? 16 : 0) + ((mask & 2u) ? 48 : 0);
}

int SeqBinFile::rpmRecordSize(unsigned mask) {
    return 8 * std::popcount(mask & 15u);
}

int SeqBinFile::nordicRecordSize(int n) {
    const std::int64_t end = seq_bin::readExtent(0, seq_bin::nordicFixedBytes, seq_bin::nordicToneBytes, n);
    return static_cast<int>(end);
}

// Records of the other kinds: the whole record is sized first and filled through a local cursor, so
// that it reaches the buffer (and the file) whole or not at all.
namespace {

struct Cursor {
    char* p;
    void u32(std::uint32_t v) {
        std::memcpy(p, &v, 4);
        p += 4;
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void i64(std::int64_t v) {
        std::memcpy(p, &v, 8);
        p += 8;
    }
    void f64(double v) {
        std::memcpy(p, &v, 8);
        p += 8;
    }
    // A level is its 32-bit hundredths alone: the values go over as they stand.
    void levels(const std::vector<Db100>& values) {
        static_assert(sizeof(Db100) == 4 && std::is_trivially_copyable_v<Db100>);
        if (!values.empty())
            std::memcpy(p, static_cast<const void*>(values.data()), 4 * values.size());
        p += 4 * values.size();
    }
    void spectrum(bool overload, const std::vector<Db100>& values) {
        u32(overload ? 1u : 0u);
        levels(values);
    }
    void position(const GPSPosition& g) {
        for (std::int32_t v : {g.degree, g.minute, g.second, g.millisecond, g.direction})
            i32(v);
    }
};

std::size_t spectrumBytes(std::size_t values) {
    return 4 + 4 * values;
}

}  // namespace

template <class Fill>
bool SeqBinFile::writeRecord(std::size_t bytes, Fill fill) {
    if (!beginRecord(bytes))
        return false;
    char* const start = buf_.get() + used_;
    Cursor c{start};
    fill(c);
    used_ += static_cast<std::size_t>(c.p - start);
    return endRecord();
}

bool SeqBinFile::write(const OctaveResults& r) {
    return writeRecord(spectrumBytes(r.octaves.size()),
                       [&](Cursor& c) { c.spectrum(r.overload, r.octaves); });
}

bool SeqBinFile::write(const FFTResults& r) {
    return writeRecord(spectrumBytes(r.fft.size()), [&](Cursor& c) { c.spectrum(r.overload, r.fft); });
}

bool SeqBinFile::write(const SoundClassResults& r, unsigned mask) {
    return writeRecord(static_cast<std::size_t>(soundClassRecordSize(mask)), [&](Cursor& c) {
        if (mask & 1u)
            c.i32(r.classInfo.class_index);
        if (mask & 2u)
            c.i32(r.classInfo.confidence);
        if (mask & 4u)
            c.u32(std::bit_cast<std::uint32_t>(r.classInfo.score));
    });
}

bool SeqBinFile::write(const StatResults& r) {
    return writeRecord(4 * r.stats.size(), [&](Cursor& c) { c.levels(r.stats); });
}

bool SeqBinFile::write(const HistogramResults& r) {
    return writeRecord(8 * r.histogram.size(), [&](Cursor& c) {
        for (std::int64_t n : r.histogram)
            c.i64(n);
    });
}

// One record holding every band's histogram, so that a failed write never leaves part of it.
bool SeqBinFile::write(const OctaveHistogramResults& r) {
    std::size_t bytes = 0;
    for (const HistogramResults& h : r.octHistogram)
        bytes += 8 * h.histogram.size();
    return writeRecord(bytes, [&](Cursor& c) {
        for (const HistogramResults& h : r.octHistogram)
            for (std::int64_t n : h.histogram)
                c.i64(n);
    });
}

bool SeqBinFile::write(const std::vector<Db100>& values) {
    return writeRecord(4 * values.size(), [&](Cursor& c) { c.levels(values); });
}

bool SeqBinFile::writeValueVectors(const std::vector<const std::vector<Db100>*>& parts) {
    std::size_t bytes = 0;
    for (const auto* v : parts)
        bytes += 4 * v->size();
    return writeRecord(bytes, [&](Cursor& c) {
        for (const auto* v : parts)
            c.levels(*v);
    });
}

bool SeqBinFile::write(const MeteoResults& r, unsigned mask, int n) {
    const int size = meteoRecordSize(mask, n);
    if (size < 0)
        return false;
    return writeRecord(static_cast<std::size_t>(size), [&](Cursor& c) {
        const auto cap = static_cast<std::size_t>(n);
        // The size word never claims more entries than the record has room for: a reader would
        // otherwise make up zero entries for the ones that were cut off.
        auto vec = [&](const auto& v, auto raw) {
            const std::size_t kept = std::min(v.size(), cap);
            c.u32(static_cast<std::uint32_t>(kept));
            for (std::size_t i = 0; i < cap; ++i)
                c.i32(i < kept ? raw(v[i]) : 0);
        };
        const auto perc10 = [](const Perc10& x) { return x.perc10; };
        const auto int10 = [](const Int10& x) { return x.int10; };
        for (unsigned bit = 0; bit < 18; ++bit) {
            if (!(mask & (1u << bit)))
                continue;
            switch (bit) {
                case 0:
                    c.i32(r.temperature.int10);
                    break;
                case 1:
                    c.u32(r.pressure);
                    break;
                case 2:
                    c.i32(r.humidity.perc10);
                    break;
                case 3:
                    c.i32(r.avgWindSpeed.int10);
                    break;
                case 4:
                    c.i32(r.windDirection);
                    break;
                case 5:
                    c.i32(r.maxWindSpeed.int10);
                    break;
                case 6:
                    c.i32(r.windDirTotalPuffs);
                    break;
                case 7:
                    vec(r.windDirectionVec, perc10);
                    break;
                case 8:
                    vec(r.maxWindSpeedVec, int10);
                    break;
                case 9:
                    vec(r.avgWindSpeedVec, int10);
                    break;
                case 10:
                    c.i32(r.rain);
                    break;
                case 11:
                    c.u32(r.n1s);
                    break;
                case 12:
                    c.i32(r.rainIntensity.int100);
                    break;
                case 13:
                    c.i32(r.rainAcc.int100);
                    break;
                case 14:
                    c.i64(r.rainDuration.GetTotalMilliseconds());
                    break;
                case 15:
                    c.i32(r.hailIntensity.int100);
                    break;
                case 16:
                    c.i32(r.hailAcc.int100);
                    break;
                case 17:
                    c.i64(r.hailDuration.GetTotalMilliseconds());
                    break;
                default:
                    break;
            }
        }
    });
}

bool SeqBinFile::write(const SeatResults& r, unsigned mask) {
    return writeRecord(static_cast<std::size_t>(seatRecordSize(mask)), [&](Cursor& c) {
        if (mask & 1u)
            for (const auto* v : {&r.rms, &r.vdv})
                c.f64(v->value_or(0.0));
        if (mask & 2u)
            for (const auto* v : {&r.rms_x, &r.rms_y, &r.rms_z, &r.vdv_x, &r.vdv_y, &r.vdv_z})
                c.f64(v->value_or(0.0));
    });
}

bool SeqBinFile::write(const RPMSingleResult& r) {
    return writeRecord(8, [&](Cursor& c) { c.f64(r.value); });
}

bool SeqBinFile::write(const RPMResults& r, unsigned mask) {
    return writeRecord(static_cast<std::size_t>(rpmRecordSize(mask)), [&](Cursor& c) {
        // The stored order is not the bit order: minimum before maximum.
        if (mask & RPMResults::tempBit)
            c.f64(r.rpm_temp);
        if (mask & RPMResults::minBit)
            c.f64(r.rpm_min);
        if (mask & RPMResults::maxBit)
            c.f64(r.rpm_max);
        if (mask & RPMResults::avgBit)
            c.f64(r.rpm_avg);
    });
}

bool SeqBinFile::write(const RT60Results& r) {
    return writeRecord(static_cast<std::size_t>(rt60RecordSize(r)), [&](Cursor& c) {
        for (const RT60OctaveResult& b : r.rt60) {
            const auto m = static_cast<std::uint32_t>(b.resultsMask);
            c.u32(b.calculated ? 1u : 0u);
            // Durations keep the low 32 bits of their milliseconds.
            const DateTimeSpan* times[] = {&b.edt, &b.rt20, &b.rt30, &b.rtUser};
            for (unsigned i = 0; i < 4; ++i)
                if (m & (1u << i))
                    c.u32(static_cast<std::uint32_t>(times[i]->GetTotalMilliseconds()));
            const std::int32_t words[] = {b.nofEDT,        b.nofRT20,        b.nofRT30,
                                          b.nofRTUser,     b.corrRatioEDT,   b.corrRatioRT20,
                                          b.corrRatioRT30, b.corrRatioRTUser};
            for (unsigned i = 0; i < 8; ++i)
                if (m & (0x20u << i))
                    c.i32(words[i]);
        }
    });
}

bool SeqBinFile::write(const TonalityResultsEx& r) {
    return writeRecord(static_cast<std::size_t>(tonalityRecordSize(r)), [&](Cursor& c) {
        c.i32(r.resultA);
        for (const auto& t : r.toneEntries) {
            c.i32(t.band);
            c.i64(t.value);
        }
        c.i32(r.toneCount);
        c.i64(r.resultB);
        c.i32(r.penalty.db10);
        c.i32(r.audibility.db10);
        c.spectrum(r.spectrum.overload, r.spectrum.octaves);
    });
}

bool SeqBinFile::write(const GPSResults& r) {
    return writeRecord(seq_bin::gpsRecordBytes, [&](Cursor& c) {
        c.u32(r.gpsResultsMask);
        c.u32(r.undefinedMask);
        c.i32(r.signalQuality);
        c.f64(r.dateTime.GetDays());
        c.position(r.latitude);
        c.position(r.longitude);
        c.f64(r.altitude);
        c.i32(r.speed.int100);
        c.i32(r.heading.int10);
        c.i32(r.hdop.int10);
    });
}

bool SeqBinFile::write(const TonalityNordicResults& r, int n) {
    const int size = nordicRecordSize(n);
    if (size < 0)
        return false;
    const auto cap = static_cast<std::size_t>(n);
    return writeRecord(static_cast<std::size_t>(size), [&](Cursor& c) {
        for (std::int32_t v : r.values)
            c.i32(v);
        c.f64(r.adjustment);
        const std::size_t count = std::min(r.tones.size(), cap);
        c.u32(static_cast<std::uint32_t>(count));
        const TonalityNordicResults::ToneInfo none;
        for (std::size_t i = 0; i < cap; ++i) {
            const auto& t = i < count ? r.tones[i] : none;
            c.f64(t.frequency);
            c.f64(t.level);
            c.i32(t.band);
            c.i32(t.flags);
        }
    });
}

int SeqBinFile::rt60BandSize(std::uint32_t bandMask) {
    return 4 * (std::popcount(bandMask & seq_bin::rt60StoredBits) + 1);
}

int SeqBinFile::rt60RecordSize(const RT60Results& r) {
    int n = 0;
    for (const RT60OctaveResult& b : r.rt60)
        n += rt60BandSize(static_cast<std::uint32_t>(b.resultsMask));
    return n;
}

int SeqBinFile::tonalityRecordSize(const TonalityResultsEx& r) {
    return seq_bin::tonalityFixedBytes + static_cast<int>(spectrumBytes(r.spectrum.octaves.size()));
}
