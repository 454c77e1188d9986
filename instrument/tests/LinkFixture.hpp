#pragma once
// A link over the simulator's bus in virtual time, with helpers that build the instrument list the
// device listener would build.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/CommException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/USBComm2.hpp"
#include "tools/trelsim/SimBackend.hpp"
#include "tools/trelsim/SimDock.hpp"

// Keeps every line logged to it.
class MemoryLog : public Logger {
public:
    bool Write(std::wstring_view text) override {
        lines.emplace_back(text);
        return true;
    }
    int Open(std::wstring_view, bool) override { return 0; }
    void Close() override {}
    // The logged lines without time stamps and line ends.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            std::string text(line.begin(), line.end());
            if (auto tab = text.find('\t'); tab != std::string::npos)
                text.erase(0, tab + 1);
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::wstring> lines;
};

inline DeviceAddr unitAddr(std::int32_t number) {
    return DeviceAddr(DeviceAddr::kindDevice, 0, 0, number);
}

struct LinkFixture : ::testing::Test {
    VirtualClock clock;
    SimBackend bus{clock};
    std::unique_ptr<USBComm2> link = std::make_unique<USBComm2>(bus, clock);
    std::shared_ptr<MemoryLog> log = std::make_shared<MemoryLog>();

    ~LinkFixture() override { link.reset(); }

    // An entry for a directly attached instrument, plugged in.
    InstrumentEntry plugInstrument(const std::shared_ptr<SimInstrument>& unit) {
        InstrumentEntry entry;
        entry.device = {1, bus.plug(unit)};
        UsbUnitRecord record;
        record.unitType = unit->unitType();
        record.unitSubType = unit->unitSubType();
        record.unitNumber = unit->serial();
        entry.unit = record;
        return entry;
    }
    // An entry for a dock with its seated units, plugged in.
    InstrumentEntry plugDock(const std::shared_ptr<SimDock>& dock) {
        InstrumentEntry entry;
        entry.device = {1, bus.plug(dock)};
        DockRecord record;
        record.route = dock->route;
        record.dockUnitType = dock->unitType();
        record.dockSubType = dock->unitSubType();
        record.dockUnitNumber = dock->serial();
        for (std::int32_t seat = 0; seat < 4; ++seat) {
            if (auto unit = dock->seated(static_cast<std::size_t>(seat))) {
                DockedUnit docked;
                docked.unitNumber = unit->serial();
                docked.unitType = unit->unitType();
                docked.dockPosition = seat;
                record.units.push_back(docked);
            }
        }
        entry.dock = DockInfo{{record}, nullptr};
        return entry;
    }
};

// The owner of a TrelComm in the tests: it agrees to every item and kind, answers the question whether to
// stop a measurement as set, and records the stages it is told.
struct OwnerStub : IAsyncComm {
    bool stopMeasurement = true;
    std::vector<int> stages;
    void OnCommandDone(const std::exception*, const std::uint32_t*) override {}
    void OnProgress(int, const std::int64_t*) override {}
    bool ConfirmItem(const DirEntry*) override { return true; }
    bool ConfirmKind(const std::int32_t*) override { return true; }
    bool ConfirmStopMeasurement() override { return stopMeasurement; }
    void OnStage(int stage) override { stages.push_back(stage); }
    void OnEntryFound(const DirEntry*) override {}
    bool OnConnectError(const CommException&, bool*) override { return false; }
};

// A TrelComm on the simulator's bus, open and connected to the unit of the own channel. The listener's
// passes run inside open only: virtual time belongs to the test.
struct CommFixture : LinkFixture {
    CommParams params;
    std::unique_ptr<TrelComm> comm;
    UnitInfo info;

    void openComm(bool identify = true) {
        comm = std::make_unique<TrelComm>(&params, bus, clock);
        UsbLinkOptions options;
        options.runListener = false;
        comm->link().setOptions(options);
        comm->Open(nullptr, TrelComm::kOpenUsb);
        comm->Connect();
        if (identify)
            comm->Identify(info, nullptr, false);
    }
    void TearDown() override { comm.reset(); }

    // The code of the CommException a call ends with; -2 for a break, -1 for none.
    static int failure(const std::function<void()>& call) {
        try {
            call();
        } catch (const CommException& e) {
            return e.code();
        } catch (const CommBreakException&) {
            return -2;
        }
        return -1;
    }
};
