#pragma once
// A simulated docking station: itself a unit (the M24 model with a dock sub-type) that answers direct
// commands, with seats for simulated instruments that the host reaches through routed commands:
//   "#@r,R,u,n;"            -> "#R,u,k;" and the k bytes unit u has ready (k <= n)
//   "#@r,W,u,?;"            -> "#W,u,space;"
//   "#@r,W,u,n;" + n bytes  -> "#W,u;" (the bytes go to unit u)
//   a unit not seated, another route or a malformed command -> "#R,?;" / "#W,?;"
//   "#@r,7,EV;"             -> "#7,EV,<external power>;"
//   "#@r,7,UL;"             -> "#7,UL,<serial of each seat, 0 for an empty one>;"

#include <memory>
#include <vector>

#include "tools/trelsim/SimInstrument.hpp"

class SimDock : public SimInstrument {
public:
    SimDock(char subTypeLetter, std::int32_t serial, std::size_t seats = 4, std::string firmware = "1.05.2");

    // Seats an instrument (seat from 0) or empties the seat (null).
    void seat(std::size_t position, std::shared_ptr<SimInstrument> unit);
    std::shared_ptr<SimInstrument> seated(std::size_t position) const { return seats_.at(position); }

    std::int32_t route = 0;
    // What "#7,EV" reports.
    std::uint32_t externalPower = 5000;
    // What a space query reports; 0 while `noSpaceUntil` has not passed.
    std::int32_t writeSpace = 4096;
    std::uint64_t noSpaceUntil = 0;

protected:
    std::optional<SimReply> answer(const SimCommand& command) override;

private:
    std::optional<SimReply> routed(const SimCommand& command);
    SimInstrument* unitBySerial(std::int32_t serial) const;

    std::vector<std::shared_ptr<SimInstrument>> seats_;
};
