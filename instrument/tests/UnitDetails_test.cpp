// The unit detail commands as tables, against simulated units directly attached.
#include <gtest/gtest.h>

#include "core/base/CommException.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct DetailFixture : LinkFixture {
    std::shared_ptr<SimInstrument> unit;
    UsbChannel* channel = nullptr;
    InstrumentEntry entry;

    void plug(const wchar_t* model, char letter) {
        unit = std::make_shared<SimInstrument>(model, letter, 77);
        link->adoptInstruments({plugInstrument(unit)});
        link->connect(unitAddr(77), {});
        entry = link->instruments()[0];
        channel = entry.channel.get();
    }
    USBComm2::DetailTarget target() { return {channel, &entry, -1, 77, {}}; }
    void reply(const std::string& key, const std::string& text) {
        unit->on(key, [text](const SimCommand&) { return std::optional<SimReply>(SimReply{text, {}}); });
    }
};

TEST_F(DetailFixture, FreeMemory) {
    struct Case {
        const wchar_t* model;
        char letter;
        std::int64_t total, free;
        std::int32_t percent;
    };
    const Case cases[] = {
        {L"H51", 'B', 2'000'000, 500'000, 25},
        {L"H51", 'B', 1'000'000, 999'999, 99},
        {L"M24", '@' + 1, 0, 32'505'856, 50} /* sub-type 2: "#7,BF" of a fixed size */,
        {L"H51", 'B', 0, 5, -1} /* no size: no percentage */,
        {L"H50", 'B', 100, 50, -1} /* no free memory */,
    };
    for (const Case& c : cases) {
        plug(c.model, c.letter);
        unit->memoryTotal = c.total;
        unit->memoryFree = c.free;
        EXPECT_EQ(link->readFreeMemory(target(), unit->unitType(), unit->unitSubType(), 105, 2), c.percent)
            << c.total << " " << c.free;
        link->close();
    }
    plug(L"H51", 'B');
    reply("7,NF", "#7,?;");
    EXPECT_EQ(link->readFreeMemory(target(), unit->unitType(), 3, 105, 2), -1);
    EXPECT_EQ(link->getFreeMemory(unit->unitType(), 3, 105, 2, 4242, {}), -1) << "not in the list";
}

TEST_F(DetailFixture, ClockNamesAndSetup) {
    plug(L"M24", 'B');
    unit->clockOffsetMs = 3'600'000;
    unit->unitName = "Caf\xe9";
    UsbUnitRecord record;
    record.unitType = unit->unitType();
    record.unitSubType = 5;
    record.firmwareVersion = 105;
    record.firmwareBuild = 2;
    link->readUnitDetails(target(), record);
    EXPECT_NEAR(static_cast<double>(record.clockOffset), 3'600'000.0, 2000.0);
    EXPECT_EQ(record.unitName, L"Caf\u00e9") << "names come through the code page";
    EXPECT_EQ(record.setupName, L"SETUP");
    EXPECT_EQ(record.setupDate.GetYear(), 2024);

    reply("7,RT", "#7,RT,?;");
    record.clockOffset = 123;
    link->readUnitDetails(target(), record);
    EXPECT_EQ(record.clockOffset, 123) << "a refused clock leaves the offset";
}

TEST_F(DetailFixture, CalibrationRecords) {
    plug(L"M23", 'A');
    std::vector<CalibrationRecord> records;
    reply("7,CT", "#7,CT,1,2,2020,3,4,5,6,7,2021,8,9,10,11,12,2022,13,14,15;");
    EXPECT_TRUE(link->readCalibration(target(), unit->unitType(), 0, 111, 1, records));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].date.GetYear(), 2021);
    EXPECT_EQ(records[2].date.GetHour(), 13);
    reply("7,CT", "#7,CT,1,2,2020,3,4,5,6,7,0,8,9,10,11,12,2022,13,14,15;");
    EXPECT_FALSE(link->readCalibration(target(), unit->unitType(), 0, 111, 1, records)) << "a zero year";
    EXPECT_FALSE(link->readCalibration(target(), unit->unitType(), 0, 111, 0, records)) << "firmware too old";
    link->close();

    plug(L"M24", 'D');  // sub-type 5
    reply("7,CH", "#7,CH,2;");
    unit->on("7,CH", [](const SimCommand& c) -> std::optional<SimReply> {
        if (c.fields.size() == 1)
            return SimReply{"#7,CH,2;", {}};
        if (c.fields[1] == "1")
            return SimReply{"#7,CH,1,3,10,20,30,4,5,2023,-1,50;", {}};
        return SimReply{"#7,CH,2,1,10,20,30,4,5,2023,0,50;", {}};
    });
    EXPECT_TRUE(link->readCalibration(target(), unit->unitType(), 5, 105, 2, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value, -150);
    EXPECT_EQ(records[0].kind, 3);
    EXPECT_EQ(records[1].value, 50);
    reply("7,CH", "#7,CH,100000;");
    EXPECT_FALSE(link->readCalibration(target(), unit->unitType(), 5, 105, 2, records))
        << "a count beyond the cap is no list";
}

TEST_F(DetailFixture, DockUnitList) {
    plug(L"H51", 'B');
    std::vector<std::int32_t> seats;
    reply("@", "#7,UL,0,1234,0,5678;");
    link->readDockUnitList(channel, 0, seats, {});
    EXPECT_EQ(seats, (std::vector<std::int32_t>{0, 1234, 0, 5678}));
    reply("@", "#7,?;");
    EXPECT_THROW(link->readDockUnitList(channel, 0, seats, {}), CommException);
}

}  // namespace
