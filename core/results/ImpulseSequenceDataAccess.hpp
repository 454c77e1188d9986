#pragma once
// The data access of an impulse sequence: no file, only a record position. Each read hands out the
// position itself as the raw record (its low 32 bits) and counts it up by one, so the record converter
// gets the record's index into the impulse list.

#include <cstdint>
#include <string>

#include "core/engine/SequenceDataAccess.hpp"

class ImpulseSequenceDataAccess : public SequenceDataAccess {
public:
    ImpulseSequenceDataAccess() : SequenceDataAccess(4) {}

    bool open(const std::wstring&, unsigned) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool read(void* buffer, unsigned count, bool allowShort) override;
    bool seek(const std::int64_t& newPosition) override {
        position = newPosition;
        return true;
    }
    std::int64_t tell() override { return position; }
    bool truncate() override { return true; }
    unsigned getRecordSize() const override { return 4; }
    // A clone starts at the first record, whatever this access's position.
    SequenceDataAccess* clone() override { return new ImpulseSequenceDataAccess(); }

private:
    std::int64_t position = 0;
};
