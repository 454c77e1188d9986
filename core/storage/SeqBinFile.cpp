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
#include <utility>

#include "core/base/DiagnosticLog.hpp"
#include "core/base/PathText.hpp"
#include "core/base/TextConv.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFileMainFields.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"

namespace {

// Large enough that a system call is rare next to the work of building records.
constexpr std::size_t flushThreshold = 256u << 10;

bool writeAll(int fd, const char* data, std::size_t size, std::size_t& written, int& err) {
    written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

SeqBinFile::SeqBinFile() = default;

SeqBinFile::~SeqBinFile() {
    // A virtual close here would not reach a derived class; the base's own file is what is closed.
    if (fd_ >= 0)
        SeqBinFile::close();
}

bool SeqBinFile::isOpen() const {
    return fd_ >= 0;
}

bool SeqBinFile::open(const std::wstring& path, bool append) {
    if (isOpen())
        return false;
    path_ = path;
    const std::filesystem::path p = PathFromText(path);
    const int flags = O_WRONLY | O_CLOEXEC | (append ? 0 : O_CREAT);
    const int fd = ::open(p.c_str(), flags, 0600);
    if (fd < 0)
        return false;
    // One writer per file: a second one is refused before it can truncate the first one's records.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    off_t end = 0;
    if (append)
        end = ::lseek(fd, 0, SEEK_END);
    else if (::ftruncate(fd, 0) != 0)
        end = -1;
    if (end < 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    fileEnd_ = end;
    used_ = 0;
    recordStart_ = 0;
    recordEnds_.clear();
    failed_ = false;
    rangeLogged_ = false;
    return true;
}

bool SeqBinFile::close() {
    if (fd_ < 0)
        return true;
    const bool ok = writeOut();
    ::close(fd_);
    fd_ = -1;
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
    if (fd_ < 0)
        return -1;
    return fileEnd_ + static_cast<std::int64_t>(used_);
}

bool SeqBinFile::flush() {
    if (fd_ < 0)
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
    std::size_t written = 0;
    int err = 0;
    const bool ok = writeAll(fd_, buf_.get(), whole, written, err);
    if (ok) {
        // Only whole records are ever written out, so nothing is left behind them.
        fileEnd_ += static_cast<std::int64_t>(whole);
        used_ = 0;
        recordStart_ = 0;
        recordEnds_.clear();
        return true;
    }
    const auto kept = std::upper_bound(recordEnds_.begin(), recordEnds_.end(), written);
    const std::size_t keep = kept == recordEnds_.begin() ? 0 : *(kept - 1);
    fileEnd_ += static_cast<std::int64_t>(keep);
    if (::ftruncate(fd_, fileEnd_) != 0 || ::lseek(fd_, fileEnd_, SEEK_SET) < 0)
        fail(errno, "cutting back to the last whole record failed");
    fail(err, "writing records failed");
    used_ = 0;
    recordEnds_.clear();
    recordStart_ = 0;
    return false;
}

bool SeqBinFile::beginRecord(std::size_t maxBytes) {
    if (fd_ < 0 || failed_)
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
    return (std::popcount(mask & 0x1BC7Fu) + 2 * std::popcount(mask & 0x24000u) +
            (n + 1) * std::popcount(mask & 0x380u)) *
           4;
}

int SeqBinFile::seatRecordSize(unsigned mask) {
    return ((mask & 1u) ? 16 : 0) + ((mask & 2u) ? 48 : 0);
}

int SeqBinFile::rpmRecordSize(unsigned mask) {
    return 8 * std::popcount(mask & 15u);
}

int SeqBinFile::nordicRecordSize(int n) {
    return n < 0 ? -1 : 24 * n + 28;
}
