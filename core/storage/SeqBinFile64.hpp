#pragma once
// The record file whose value unit is 8 bytes: sequences of durations. Kinds laid out in 4-byte
// level words (levels by reference, main results, spectra) are refused without writing.

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqBinFile.hpp"

class SeqBinFile64 : public SeqBinFile {
public:
    using SeqBinFile::write;

    bool write(Db100 value, unsigned extra, bool overload) override;
    bool write(Db100 value, bool overload) override;
    int valueSize() const override { return 8; }
    bool write(const SLMResults& r) override;
    bool write(const VLMResults& r) override;
    bool write(const DoseMeterResults& r) override;
    bool write(const OctaveResults& r) override;
    bool write(const FFTResults& r) override;

    // The span's signed milliseconds.
    virtual bool write(const DateTimeSpan& span);
    // Eight bytes as they are.
    virtual bool writeRaw8(const void* bytes);
};
