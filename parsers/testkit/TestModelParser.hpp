#pragma once
// A model family that exists only for tests and benchmarks, so that the parse routine, the factory
// and the record stream are exercised before any real model parser exists. Its records:
//
//   unit record (id 2), payload words: 0 unit number, 1 instrument code (testModelCode), 2 software
//       version, 3 file-system version (Int100 raw), 4 reserved, 5 unit sub-type
//   measurement record (id 3), at least 6 words: 0-1 packed date and time of the start, 2-3 the
//       integration period in ms (32 bits, low word first), 4-5 the start-sync grid in ms (0: none);
//       shorter: InvalidFileFormatException kind 1 (lengths in payload words)
//   data record (id 0x10): any payload, read whole and reported to the observer
//   logger data (id 4): payload words 0-1 the body length in bytes; the body follows the payload
//       and is read in blocks (skipped with parse flag 0x4); the record ends the file's records
//   from version 1.10 on, id 0x11 is a data record too; in 1.00 it is skipped like any other id
//   any other id: skipped and added to the file's skippedRecordIds
//
// Versions: classes TestModelParser_ver100 and TestModelParser_ver110; sub-type 2 belongs to the
// "TestModelK" family (one class, 1.05, reading every version below it too).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "parsers/ParserFactory.hpp"
#include "parsers/UnitFileParser.hpp"

namespace vm::testkit {

// Outside the instrument table, so that no real model rule meets it.
inline constexpr std::int32_t testModelCode = 9901;

inline constexpr std::uint16_t testMeasureRecordId = 3;
inline constexpr std::uint16_t testDataRecordId = 0x10;
inline constexpr std::uint16_t testDataRecordId110 = 0x11;

// Told of every record a test-model parser reads (not of the records it skips).
class TestModelObserver {
public:
    virtual ~TestModelObserver() = default;
    // `version` is the class's first version; `position` the payload's stream position.
    virtual void record(std::int32_t version, std::uint16_t id, std::uint16_t payloadWords,
                        std::int64_t position) = 0;
};

// Installs an observer for its lifetime (one at a time; tests run one parse at a time).
class ScopedTestModelObserver {
public:
    explicit ScopedTestModelObserver(TestModelObserver& observer);
    ~ScopedTestModelObserver();
    ScopedTestModelObserver(const ScopedTestModelObserver&) = delete;
    ScopedTestModelObserver& operator=(const ScopedTestModelObserver&) = delete;

private:
    TestModelObserver* previous_;
};

class TestModelParser_ver100 : public UnitFileParser {
public:
    explicit TestModelParser_ver100(SingleFile& file) : UnitFileParser(file, nullptr) {}
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;

protected:
    virtual std::int32_t version() const { return 100; }
    virtual bool isDataRecord(std::uint16_t id) const { return id == testDataRecordId; }
    void readUnit(std::istream& in, std::uint16_t words);
    void readMeasure(std::istream& in, std::uint16_t words);
    void readLoggerBody(std::istream& in, std::uint16_t words);
    void notify(std::uint16_t id, std::uint16_t words, std::int64_t position) const;

private:
    std::vector<std::uint8_t> buffer_;  // the last data record's payload
};

class TestModelParser_ver110 : public TestModelParser_ver100 {
public:
    using TestModelParser_ver100::TestModelParser_ver100;

protected:
    std::int32_t version() const override { return 110; }
    bool isDataRecord(std::uint16_t id) const override {
        return id == testDataRecordId || id == testDataRecordId110;
    }
};

class TestModelParserK_ver105 : public TestModelParser_ver110 {
public:
    using TestModelParser_ver110::TestModelParser_ver110;

protected:
    std::int32_t version() const override { return 105; }
};

// Adds the test families' model rules and classes to `registry` (the global one by default).
// Calling it again changes nothing.
void registerTestModelFamily(ParserRegistry& registry = ParserRegistry::global());

}  // namespace vm::testkit
