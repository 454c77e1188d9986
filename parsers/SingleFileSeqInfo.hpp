#pragma once
// Descriptor of a file-group sequence: a sequence whose records are whole measurement files.

#include "core/types/SeqInfo.hpp"

class SingleFileSeqInfo : public SeqInfo {
public:
    static constexpr std::int32_t seqTypeFiles = 2;
    static constexpr std::int32_t simpleTypeFile = 49;

    SingleFileSeqInfo() = default;
    SingleFileSeqInfo(const SingleFileSeqInfo&) = default;
    SingleFileSeqInfo& operator=(const SingleFileSeqInfo&) = default;
    // Points at `settings`, which must outlive the descriptor (or be re-attached).
    explicit SingleFileSeqInfo(const SettingsInfo* settings);
    ~SingleFileSeqInfo() override = default;
};
