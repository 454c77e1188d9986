#pragma once
// The record file of sequences that keep no records on disk (their converter makes each record).
// It is always open and opens nothing; a record written to it has nowhere to go, so writes fail.

#include "core/storage/SeqBinFile.hpp"

class SeqBinFileEmpty : public SeqBinFile {
public:
    bool isOpen() const override { return true; }
    bool close() override { return true; }
    bool open(const std::wstring&, bool) override { return true; }
    std::int64_t position() const override { return 0; }
    bool flush() override { return true; }
    // There is no file of its own, so nothing is deleted: a path it was handed may name someone
    // else's file.
    bool closeAndDelete() override { return true; }
};
