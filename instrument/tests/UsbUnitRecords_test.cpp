// The instrument list's look-ups, the dock test and the listener reports.
#include "core/types/UnitInfo.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

InstrumentEntry instrumentEntry(std::int32_t number) {
    InstrumentEntry entry;
    entry.unit = UsbUnitRecord{};
    entry.unit->unitNumber = number;
    return entry;
}

InstrumentEntry dockEntry(const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& records) {
    InstrumentEntry entry;
    entry.dock = DockInfo{};
    std::int32_t route = 10;
    for (const auto& [dockNumber, units] : records) {
        DockRecord record;
        record.route = route++;
        record.dockUnitNumber = dockNumber;
        for (std::int32_t n : units) {
            DockedUnit unit;
            unit.unitNumber = n;
            record.units.push_back(unit);
        }
        entry.dock->docks.push_back(record);
    }
    return entry;
}

TEST(InstrumentList, LookUps) {
    std::vector<InstrumentEntry> list = {instrumentEntry(77), dockEntry({{500, {1}}, {600, {2, 3}}}),
                                         dockEntry({{77, {}}}), dockEntry({})};
    std::int32_t route = -1;
    EXPECT_TRUE(USBComm2::dockHoldsUnit(list[1], 3, &route));
    EXPECT_EQ(route, 11) << "the route of the second record";
    EXPECT_FALSE(USBComm2::dockHoldsUnit(list[1], 500, &route));
    EXPECT_FALSE(USBComm2::dockHoldsUnit(list[0], 77, nullptr));

    const bool docks = true;
    const bool instruments = false;
    struct Case {
        std::int32_t number;
        const bool* filter;
        std::ptrdiff_t position;  // -1: none
    };
    const Case cases[] = {{77, nullptr, 0},
                          {77, &docks, 2},
                          {77, &instruments, 0},
                          {500, nullptr, 1},
                          {600, nullptr, -1} /* only the first record's number */,
                          {1, nullptr, -1},
                          {500, &instruments, -1}};
    for (const Case& c : cases) {
        auto found = USBComm2::findListEntry(list, c.number, c.filter);
        EXPECT_EQ(found == list.end() ? -1 : found - list.begin(), c.position) << c.number;
    }
    auto& units = list[1].dock->docks[1].units;
    EXPECT_EQ(USBComm2::findDockedUnit(units, 3) - units.begin(), 1);
    EXPECT_EQ(USBComm2::findDockedUnit(units, 4), units.end());

    EXPECT_FALSE(USBComm2::anyDockedUnitBusy(list[1]));
    EXPECT_TRUE(USBComm2::setDockedUnitBusy(list[1], 2, 1));
    EXPECT_FALSE(USBComm2::setDockedUnitBusy(list[1], 9, 1));
    EXPECT_TRUE(USBComm2::anyDockedUnitBusy(list[1]));
    USBComm2::markAllRemoved(list);
    for (const auto& entry : list)
        EXPECT_EQ(entry.state, InstrumentEntry::notSeenAgain);
}

TEST(InstrumentList, DockTypes) {
    const std::int32_t m24 = *instrument_models::code(L"M24");
    struct Case {
        std::int32_t type;
        std::int32_t subType;
        bool dock;
    };
    const Case cases[] = {{m24, 1, false},
                          {m24, 3, true},
                          {m24, 4, true},
                          {m24, 10, true},
                          {m24, 11, true},
                          {m24, 12, false},
                          {901, 10, true} /* maps onto M24 */,
                          {*instrument_models::code(L"H51"), 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(USBComm2::isDockType(c.type, c.subType), c.dock) << c.type << "/" << c.subType;
    for (std::int32_t sub : {1, 14, 18, 2}) {
        UnitInfo unit;
        unit.unitType = m24;
        unit.unitSubType = sub;
        EXPECT_EQ(unit.isM24SubType1or14or18(), sub != 2);
    }
}

TEST(InstrumentList, CopiesShareChannelsAndLocks) {
    VirtualClock clock;
    SimBackend bus(clock);
    std::vector<InstrumentEntry> list = {dockEntry({{500, {1}}})};
    list[0].channel = std::make_shared<UsbChannel>(bus);
    list[0].dock->createLock();
    auto copy = list;
    EXPECT_EQ(copy[0].channel, list[0].channel);
    EXPECT_EQ(copy[0].dock->lockObject, list[0].dock->lockObject);
    copy.clear();
    EXPECT_TRUE(list[0].channel);
    EXPECT_TRUE(list[0].dock->lockObject);
    // A guard taken before the lock is deleted still releases it.
    DockLock held = list[0].dock->lock();
    auto mutex = list[0].dock->lockObject;
    list[0].dock->deleteLock();
    held.unlock();
    EXPECT_TRUE(mutex->try_lock());
    mutex->unlock();
}

struct Report {
    std::int32_t unitNumber;
    std::int32_t dock[4];
    bool calibrations;
};

struct RecordingListener : UsbListenerEvent {
    std::vector<Report> identified;
    std::vector<std::int32_t> removed;
    void OnDockPowerWarning() override {}
    void OnUnitIdentified(std::int32_t, std::int32_t, std::int32_t unitNumber, std::int32_t, std::int32_t,
                          const std::int64_t*, std::int32_t, const std::wstring*, const std::wstring*,
                          const DateTime*, const std::vector<CalibrationRecord>* calibrations,
                          std::int32_t d0, std::int32_t d1, std::int32_t d2, std::int32_t d3) override {
        identified.push_back({unitNumber, {d0, d1, d2, d3}, calibrations != nullptr});
    }
    void OnUnitRemoved(std::int32_t unitNumber) override { removed.push_back(unitNumber); }
};

TEST(InstrumentList, ReportsCarryTheDockValuesOnlyWithAPosition) {
    RecordingListener listener;
    UsbUnitRecord record;
    record.unitNumber = 5;
    record.dockPosition = 2;
    USBComm2::notifyUnitIdentified(&listener, record, 900, 105, 3);
    USBComm2::notifyUnitIdentified(&listener, record, -1, 105, 3);
    record.dockPosition.reset();
    record.calibrations = std::vector<CalibrationRecord>{};
    USBComm2::notifyUnitIdentified(&listener, record, 900, 105, 3);
    USBComm2::notifyUnitRemoved(&listener, record);
    ASSERT_EQ(listener.identified.size(), 3u);
    EXPECT_EQ(std::vector<std::int32_t>(listener.identified[0].dock, listener.identified[0].dock + 4),
              (std::vector<std::int32_t>{900, 2, 105, 3}));
    for (int i : {1, 2})
        EXPECT_EQ(std::vector<std::int32_t>(listener.identified[i].dock, listener.identified[i].dock + 4),
                  (std::vector<std::int32_t>(4, -1)));
    EXPECT_FALSE(listener.identified[0].calibrations);
    EXPECT_TRUE(listener.identified[2].calibrations);
    EXPECT_EQ(listener.removed, (std::vector<std::int32_t>{5}));
}

TEST_F(LinkFixture, UnitQueriesOverTheList) {
    auto dock = std::make_shared<SimDock>('B', 900);
    dock->seat(0, std::make_shared<SimInstrument>(L"H51", 'B', 1234));
    auto direct = std::make_shared<SimInstrument>(L"H51", 'B', 77);
    link->adoptInstruments({plugDock(dock), plugInstrument(direct)});
    EXPECT_TRUE(link->hasUnit(unitAddr(1234)));
    EXPECT_TRUE(link->hasUnit(unitAddr(77)));
    EXPECT_FALSE(link->hasUnit(unitAddr(900))) << "the dock itself is no unit of the list";
    EXPECT_FALSE(link->hasUnit(unitAddr(4242)));
    EXPECT_EQ(link->deviceCount(), 2);
    EXPECT_FALSE(link->anyUnitConnected());
    link->setUnitConnected(1234, 1);
    EXPECT_TRUE(link->anyUnitConnected());

    RecordingListener listener;
    link->setListener(&listener);
    ASSERT_EQ(listener.identified.size(), 2u);
    EXPECT_EQ(listener.identified[0].unitNumber, 1234);
    EXPECT_EQ(listener.identified[0].dock[0], 900);
    EXPECT_EQ(listener.identified[1].dock[0], -1);
    link->setListener(nullptr);
}

TEST_F(LinkFixture, TimeoutControls) {
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 77);
    link->adoptInstruments({plugInstrument(unit)});
    link->connect(unitAddr(77), {});
    struct Case {
        std::int32_t longTimeout;
        bool useLong;
        std::int32_t expected;
    };
    for (const Case& c : {Case{500, true, 300'000'000}, Case{60'000, true, 600'000'000},
                          Case{200'000, true, 300'000'000}, Case{500, false, 50'000'000}}) {
        UsbLinkOptions options;
        options.usbLongTimeout = c.longTimeout;
        link->setOptions(options);
        const DeviceAddr addr = unitAddr(77);
        link->setTransferTimeout(c.useLong, &addr);
        EXPECT_EQ(bus.transferTimeout(unit), c.expected) << c.longTimeout;
    }
    // Raising twice saves the first raised value; 0 restores one step.
    link->setReplyTimeout(10'000);
    link->setReplyTimeout(20'000);
    link->setReplyTimeout(5'000);
    EXPECT_EQ(link->replyTimeout(), 20'000u);
    link->setReplyTimeout(0);
    EXPECT_EQ(link->replyTimeout(), 10'000u);
    link->setReplyTimeout(0);
    EXPECT_EQ(link->replyTimeout(), 10'000u) << "nothing saved any more";
    link->open();
    EXPECT_EQ(link->replyTimeout(), 3000u) << "no raised time-out in force";
    link->setReplyTimeout(10'000);
    // Open keeps a raised time-out and makes 3000 ms the value restored later.
    link->open();
    EXPECT_EQ(link->replyTimeout(), 10'000u);
    link->setReplyTimeout(0);
    EXPECT_EQ(link->replyTimeout(), 3000u);
}

}  // namespace
