// trel-sim: serves a simulated instrument (or a docking station with seated instruments) on a Unix
// socket for the program's SocketBackend.
//
//   trel-sim --model M --serial N [--letter L] [--firmware X.YY.Z] [--dir D]
//            [--dock L --seat MODEL:LETTER:SERIAL ...] [--faults F] [--socket-dir S]
#include <csignal>
#include <iostream>
#include <thread>

#include "instrument/SocketBackend.hpp"
#include "tools/trelsim/SimDock.hpp"
#include "tools/trelsim/TrelSimServer.hpp"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

int usage(const std::string& why) {
    std::cerr << "trel-sim: " << why << "\n"
              << "usage: trel-sim --model M --serial N [--letter L] [--firmware X.YY.Z] [--dir D]\n"
              << "                [--dock L --seat MODEL:LETTER:SERIAL ...] [--faults F] [--socket-dir S]\n";
    return 2;
}

std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

int main(int argc, char** argv) {
    std::string model, firmware = "1.05.2", dockLetter, faults, memoryDir;
    std::filesystem::path socketDir = SocketBackend::defaultFolder();
    char letter = 'A';
    std::int32_t serial = -1;
    std::vector<std::string> seats;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--model")
            model = value;
        else if (arg == "--serial")
            serial = std::atoi(value.c_str());
        else if (arg == "--letter" && value.size() == 1)
            letter = value[0];
        else if (arg == "--firmware")
            firmware = value;
        else if (arg == "--dir")
            memoryDir = value;
        else if (arg == "--dock" && value.size() == 1)
            dockLetter = value;
        else if (arg == "--seat")
            seats.push_back(value);
        else if (arg == "--faults")
            faults = value;
        else if (arg == "--socket-dir")
            socketDir = value;
        else
            return usage("unknown argument " + arg);
    }
    if (serial <= 0 || (model.empty() && dockLetter.empty()))
        return usage("a model (or --dock) and a positive serial number are needed");
    const auto script = parseFaultScript(faults);
    if (!script)
        return usage("the fault script does not read: " + faults);

    std::shared_ptr<SimInstrument> device;
    if (!dockLetter.empty()) {
        auto dock = std::make_shared<SimDock>(dockLetter[0], serial, 4, firmware);
        std::size_t seat = 0;
        for (const std::string& s : seats) {
            const auto a = s.find(':');
            const auto b = s.find(':', a + 1);
            if (a == std::string::npos || b == std::string::npos || b != a + 2 || seat >= 4)
                return usage("a seat reads MODEL:LETTER:SERIAL: " + s);
            dock->seat(seat++, std::make_shared<SimInstrument>(widen(s.substr(0, a)), s[a + 1],
                                                               std::atoi(s.c_str() + b + 1), firmware));
        }
        device = dock;
    } else {
        device = std::make_shared<SimInstrument>(widen(model), letter, serial, firmware);
    }
    for (const SimFault& fault : *script)
        device->addFault(fault);

    SimBackend bus(steadyClock());
    const std::wstring path = bus.plug(device);
    TrelSimServer server(bus, path, socketDir / ("trel-sim-" + std::to_string(serial) + ".sock"));
    std::string error;
    if (!server.start(error)) {
        std::cerr << "trel-sim: " << error << "\n";
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
