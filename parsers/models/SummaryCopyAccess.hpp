#pragma once
// Reads the stored summary-result copies of one record kind straight from the instrument file. The
// copies lie scattered through the logger body, one per summary cycle; the sequences over them see
// records of one size stored back to back (record i at i x record size), and this access finds each
// record at its copy's file position. The position table is shared by every sequence of the kind and
// by clones, so a long file costs 8 bytes per cycle, not a period per cycle and sequence. The file is
// opened at the first read, so the many sequences of a file hold no descriptor until they are read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/SequenceDataAccess.hpp"

class SummaryCopyAccess : public SequenceDataAccess {
public:
    using Positions = std::shared_ptr<const std::vector<std::int64_t>>;

    // `recordSize` bytes are read from each position (the largest copy of the kind).
    SummaryCopyAccess(const std::wstring& path, unsigned recordSize, Positions positions);

    const std::wstring& getFileName() const override { return path_; }
    bool read(void* buffer, unsigned count, bool allowShort) override;
    bool seek(const std::int64_t& position) override;
    std::int64_t tell() override { return position_; }
    bool truncate() override { return false; }
    SequenceDataAccess* clone() override;

    std::size_t size() const { return positions_->size(); }

private:
    std::wstring path_;
    Positions positions_;
    unsigned size_;
    std::int64_t position_ = 0;  // in the back-to-back view
    std::vector<char> scratch_;  // one record read at a copy's position
};
