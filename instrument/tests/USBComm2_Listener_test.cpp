// The device listener's passes, the identification of instruments and docks, and the reports, driven
// pass by pass in virtual time; one test runs the listener thread itself.
#include <gtest/gtest.h>

#include "core/base/CommException.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct Reports : UsbListenerEvent {
    std::vector<std::pair<std::int32_t, std::int32_t>> identified;  // unit, position in its dock
    std::vector<std::int32_t> removed;
    int powerWarnings = 0;
    std::function<void()> onReport;
    void OnDockPowerWarning() override { ++powerWarnings; }
    void OnUnitIdentified(std::int32_t, std::int32_t, std::int32_t number, std::int32_t, std::int32_t,
                          const std::int64_t*, std::int32_t, const std::wstring*, const std::wstring*,
                          const DateTime*, const std::vector<CalibrationRecord>*, std::int32_t,
                          std::int32_t position, std::int32_t, std::int32_t) override {
        identified.emplace_back(number, position);
        if (onReport)
            onReport();
    }
    void OnUnitRemoved(std::int32_t number) override {
        removed.push_back(number);
        if (onReport)
            onReport();
    }
    void clear() {
        identified.clear();
        removed.clear();
    }
};

struct ListenerFixture : LinkFixture {
    Reports reports;
    void SetUp() override {
        UsbLinkOptions options;
        options.runListener = false;  // the test runs the passes
        link->setOptions(options);
        link->setListener(&reports);
    }
    void TearDown() override { link->setListener(nullptr); }
    std::shared_ptr<SimInstrument> instrument(std::int32_t serial) {
        return std::make_shared<SimInstrument>(L"H51", 'B', serial);
    }
};

TEST_F(ListenerFixture, OpenWithNothingPluggedReturnsAfterFiveSeconds) {
    const auto start = clock.nowMs();
    link->open();
    EXPECT_GE(clock.nowMs() - start, 5000u);
    EXPECT_LT(clock.nowMs() - start, 5300u);
    EXPECT_TRUE(link->instruments().empty());
}

TEST_F(ListenerFixture, ArrivalsAndRemovalsAreReportedForTheUnitConcernedOnly) {
    auto a = instrument(1001);
    auto b = instrument(1002);
    bus.plug(a);
    link->open();
    EXPECT_EQ(reports.identified, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1001, -1}}));
    ASSERT_EQ(link->instruments().size(), 1u);

    reports.clear();
    const auto heardBefore = a->received.size();
    bus.plug(b);
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_EQ(reports.identified, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1002, -1}}));
    EXPECT_TRUE(reports.removed.empty());
    EXPECT_EQ(a->received.size(), heardBefore + 2)
        << "the known unit is identified again, its details not read";

    reports.clear();
    bus.unplug(a);
    // A main frame that asks the link from its report does not deadlock: reports come after the pass.
    reports.onReport = [&] { EXPECT_EQ(link->instruments().size(), 1u); };
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_TRUE(reports.identified.empty());
    EXPECT_EQ(reports.removed, (std::vector<std::int32_t>{1001}));
}

TEST_F(ListenerFixture, ADeviceThatDoesNotAnswerIsResetAndTriedAgain) {
    auto mute = instrument(2001);
    mute->on("1", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#1,N5;", {}}); });
    bus.plug(mute);
    link->setCommLog(log);
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_TRUE(link->instruments().empty());
    EXPECT_EQ(mute->resets, 1);
    const auto texts = log->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sending:  Failed"), texts.end());
    EXPECT_TRUE(link->listenerIteration()) << "the count still differs: the next pass tries again";
    EXPECT_EQ(mute->resets, 2);
    EXPECT_TRUE(reports.identified.empty());
}

TEST_F(ListenerFixture, NoPassRunsWhileAUnitIsConnectedAndTheCountIsUnchanged) {
    auto a = instrument(1001);
    bus.plug(a);
    EXPECT_TRUE(link->listenerIteration());
    link->connect(unitAddr(1001), {});
    const auto heard = a->received.size();
    clock.advance(20'000);
    EXPECT_FALSE(link->listenerIteration());
    EXPECT_EQ(a->received.size(), heard);
    link->disconnect(unitAddr(1001));
    clock.advance(6000);
    EXPECT_TRUE(link->listenerIteration()) << "without a connected unit a pass runs every 5 s";
    EXPECT_TRUE(reports.removed.empty());
}

TEST_F(ListenerFixture, AnExchangeDuringAPassFailsAfterAboutFiveSeconds) {
    auto a = instrument(1001);
    int code = -1;
    std::uint64_t waited = 0;
    // While the pass identifies the unit, an exchange with another unit begins.
    a->on("7,US", [&](const SimCommand&) {
        const auto start = clock.nowMs();
        try {
            link->markUnitBusy(7, true, {});
        } catch (const CommException& e) {
            code = e.code();
        }
        waited = clock.nowMs() - start;
        return std::optional<SimReply>(SimReply{"#7,US,3;", {}});
    });
    bus.plug(a);
    link->listenerIteration();
    EXPECT_EQ(code, 1);
    EXPECT_GE(waited, 5000u);
    EXPECT_LE(waited, 5200u);
    // Nothing was left marked: an exchange now passes at once.
    link->markUnitBusy(0, true, {});
    link->markUnitBusy(0, false, {});
}

TEST_F(ListenerFixture, SeatedUnitsTheirMovesAndRemovals) {
    auto dock = std::make_shared<SimDock>('B', 900);
    auto u1 = instrument(1234);
    auto u2 = instrument(5678);
    dock->seat(1, u1);
    dock->seat(3, u2);
    dock->externalPower = 1000;
    bus.plug(dock);
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_EQ(reports.identified, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1234, 1}, {5678, 3}}));
    EXPECT_EQ(reports.powerWarnings, 1);
    ASSERT_EQ(link->instruments().size(), 1u);
    EXPECT_TRUE(link->hasUnit(unitAddr(5678)));

    // The two units change seats: both are reported at their new positions, none removed.
    reports.clear();
    dock->seat(1, u2);
    dock->seat(3, u1);
    clock.advance(6000);
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_EQ(reports.identified, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1234, 3}, {5678, 1}}));
    EXPECT_TRUE(reports.removed.empty());

    reports.clear();
    dock->seat(3, nullptr);
    clock.advance(6000);
    EXPECT_TRUE(link->listenerIteration());
    EXPECT_EQ(reports.removed, (std::vector<std::int32_t>{1234}));
    EXPECT_TRUE(reports.identified.empty());
}

TEST_F(ListenerFixture, AUnitThatKeepsSendingWhileDrainedIsSkipped) {
    auto dock = std::make_shared<SimDock>('C', 900);
    auto chatty = instrument(1234);
    auto quiet = instrument(5678);
    for (std::uint64_t t = 0; t < 60'000; t += 100)
        chatty->queueOutput(std::vector<std::uint8_t>(2048, 'x'), clock.nowMs() + t);
    dock->seat(0, chatty);
    dock->seat(1, quiet);
    bus.plug(dock);
    link->listenerIteration();
    EXPECT_EQ(reports.identified, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5678, 1}}));
}

TEST(ListenerThread, FollowsPluggingWhileExchangesRun) {
    SimBackend bus(steadyClock());
    USBComm2 link(bus);
    Reports reports;
    link.setListener(&reports);
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 4242);
    bus.plug(unit);
    link.open();
    ASSERT_EQ(link.instruments().size(), 1u);
    link.connect({});
    for (int i = 0; i < 20; ++i) {
        link.send(";#1,N?;", {});
        std::string reply;
        link.receive(reply, ";", {});
        EXPECT_EQ(reply, "#1,N4242;");
    }
    link.close();
    link.setListener(nullptr);
    EXPECT_EQ(reports.identified.size(), 1u);
}

}  // namespace
