#pragma once

#include <cstdint>

#include "core/types/SeqInfo.hpp"

// Descriptor of a merged sequence (which source file each record of a joined logger came from).
class MergedSeqInfo : public SeqInfo {
public:
    MergedSeqInfo() = default;
    explicit MergedSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    MergedSeqInfo(const MergedSeqInfo&) = default;
    MergedSeqInfo& operator=(const MergedSeqInfo&) = default;
    ~MergedSeqInfo() override = default;

    std::uint32_t mask = 0;
};
