#include "parsers/testkit/TestModelParser.hpp"

#include <array>
#include <mutex>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/SingleFile.hpp"

namespace vm::testkit {

namespace {

std::atomic<TestModelObserver*> currentObserver{nullptr};

std::uint16_t wordAt(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}

std::uint32_t longAt(const std::vector<std::uint8_t>& b, std::size_t i) {
    return wordAt(b, i) | (static_cast<std::uint32_t>(wordAt(b, i + 1)) << 16);
}

std::int64_t positionOf(std::istream& in) {
    return static_cast<std::int64_t>(in.tellg());
}

}  // namespace

ScopedTestModelObserver::ScopedTestModelObserver(TestModelObserver& observer)
    : previous_(currentObserver.exchange(&observer)) {}

ScopedTestModelObserver::~ScopedTestModelObserver() {
    currentObserver.store(previous_);
}

void TestModelParser_ver100::notify(std::uint16_t id, std::uint16_t words, std::int64_t position) const {
    if (TestModelObserver* o = currentObserver.load())
        o->record(version(), id, words, position);
}

void TestModelParser_ver100::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) {
    const std::int64_t at = positionOf(in);
    if (id == 2) {
        readUnit(in, payloadWords);
    } else if (id == testMeasureRecordId) {
        readMeasure(in, payloadWords);
    } else if (isLoggerRecord(id)) {
        readLoggerBody(in, payloadWords);
    } else if (isDataRecord(id)) {
        readPayload(in, payloadWords, buffer_);
    } else {
        UnitFileParser::dispatchRecord(in, id, payloadWords);
        return;
    }
    notify(id, payloadWords, at);
}

void TestModelParser_ver100::readUnit(std::istream& in, std::uint16_t words) {
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    if (words < 6)
        throw InvalidFileFormatException(1, words, 6, 2);
    UnitInfo& u = settings->unitInfo;
    u.unitNumber = wordAt(p, 0);
    u.unitType = wordAt(p, 1);
    u.softwareVersion = Int100::fromRaw(wordAt(p, 2));
    u.fileSystemVersion = Int100::fromRaw(wordAt(p, 3));
    u.unitSubType = wordAt(p, 5);
}

void TestModelParser_ver100::readMeasure(std::istream& in, std::uint16_t words) {
    if (words < 6)
        throw InvalidFileFormatException(1, words, 6, testMeasureRecordId);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    MeasureInfo& m = *measureInfo;
    m.measureDateTime = DateTime(wordAt(p, 0), wordAt(p, 1));
    m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    m.intTimeInfo.intTime = DateTimeSpan(static_cast<std::int64_t>(longAt(p, 2)));
    const std::uint32_t sync = longAt(p, 4);
    if (sync != 0)
        m.startSync = DateTimeSpan(static_cast<std::int64_t>(sync));
}

void TestModelParser_ver100::readLoggerBody(std::istream& in, std::uint16_t words) {
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    const std::uint64_t body = words >= 2 ? longAt(p, 0) : 0;
    state.loggerRecordPos = positionOf(in) - 2 * static_cast<std::int64_t>(words);
    state.loggerRecordWords = words;
    state.loggerBodyStart = positionOf(in);
    state.loggerBodyLength = static_cast<std::int64_t>(body);
    if ((state.parseFlags & stopWhenFinished) != 0) {
        in.seekg(static_cast<std::streamoff>(body), std::ios_base::cur);
    } else {
        std::array<char, std::size_t{64} * 1024> block;
        std::uint64_t left = body;
        while (left > 0) {
            const auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, block.size()));
            in.read(block.data(), n);
            if (in.gcount() != n)
                throw std::ios_base::failure("file ends inside the logger body");
            left -= static_cast<std::uint64_t>(n);
        }
    }
    reachedPos = positionOf(in);
    finished = true;
}

void registerTestModelFamily(ParserRegistry& registry) {
    static std::mutex m;
    std::lock_guard lock(m);
    if (!registry.familyOf(testModelCode, 0).empty())
        return;
    registry.addModelRule({testModelCode, {2}, L"TestModelK"});
    registry.addModelRule({testModelCode, {}, L"TestModel"});
    registry.setFamilyRule({L"TestModelK", ParserRegistry::Below::FirstClass, {}, std::nullopt, 1});
    registry.registerParser(L"TestModel", 100,
                            [](SingleFile& f) { return std::make_unique<TestModelParser_ver100>(f); });
    registry.registerParser(L"TestModel", 110,
                            [](SingleFile& f) { return std::make_unique<TestModelParser_ver110>(f); });
    registry.registerParser(L"TestModelK", 105,
                            [](SingleFile& f) { return std::make_unique<TestModelParserK_ver105>(f); });
}

}  // namespace vm::testkit
