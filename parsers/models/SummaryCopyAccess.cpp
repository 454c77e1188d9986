#include "parsers/models/SummaryCopyAccess.hpp"

#include <algorithm>
#include <cstring>

SummaryCopyAccess::SummaryCopyAccess(const std::wstring& path, unsigned recordSize, Positions positions)
    : SequenceDataAccess(recordSize),
      path_(path),
      positions_(std::move(positions)),
      size_(recordSize),
      scratch_(recordSize) {}

bool SummaryCopyAccess::seek(const std::int64_t& position) {
    if (position < 0)
        return false;
    position_ = position;
    return true;
}

bool SummaryCopyAccess::read(void* buffer, unsigned count, bool allowShort) {
    if (size_ == 0 || (!isOpen() && !open(path_, size_)))
        return false;
    auto* out = static_cast<char*>(buffer);
    const std::uint64_t want = std::uint64_t{count} * size_;
    std::uint64_t done = 0;
    while (done < want) {
        const auto index = static_cast<std::uint64_t>(position_) / size_;
        const auto within = static_cast<unsigned>(static_cast<std::uint64_t>(position_) % size_);
        if (index >= positions_->size())
            break;
        const unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(size_ - within, want - done));
        if (!SequenceDataAccess::seek((*positions_)[index] + within))
            break;
        // A copy near the end of the file may lack bytes of a whole record: they read as zeros.
        std::fill(scratch_.begin(), scratch_.end(), 0);
        if (!SequenceDataAccess::read(scratch_.data(), 1, true))
            break;
        std::memcpy(out + done, scratch_.data(), n);
        done += n;
        position_ += n;
    }
    setLastReadSize(done);
    return allowShort ? done > 0 : done == want;
}

SequenceDataAccess* SummaryCopyAccess::clone() {
    return new SummaryCopyAccess(path_, size_, positions_);
}
