#include "tools/trelsim/SimDock.hpp"

#include <charconv>

namespace {

bool toInt(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

std::vector<std::string> splitFields(const std::string& body) {
    std::vector<std::string> fields(1);
    for (char c : body) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

}  // namespace

SimDock::SimDock(char subTypeLetter, std::int32_t serial, std::size_t seats, std::string firmware)
    : SimInstrument(L"M24", subTypeLetter, serial, std::move(firmware)), seats_(seats) {}

void SimDock::seat(std::size_t position, std::shared_ptr<SimInstrument> unit) {
    seats_.at(position) = std::move(unit);
}

SimInstrument* SimDock::unitBySerial(std::int32_t serial) const {
    for (const auto& unit : seats_) {
        if (unit && unit->serial() == serial)
            return unit.get();
    }
    return nullptr;
}

std::optional<SimReply> SimDock::answer(const SimCommand& command) {
    // A test's own handler of the routed commands stands in for the dock's.
    if (command.group == '@' && !hasHandler("@"))
        return routed(command);
    return SimInstrument::answer(command);
}

std::optional<SimReply> SimDock::routed(const SimCommand& command) {
    // "#@r,X,..." : the route, then the routed command's letter and its arguments.
    std::string body = command.text.substr(2);
    if (!body.empty() && body.back() == ';')
        body.pop_back();
    const auto fields = splitFields(body);
    const std::string letter = fields.size() > 1 ? fields[1] : "";
    const std::string refused = letter == "W" ? "#W,?;" : "#R,?;";
    std::int64_t r = 0;
    if (fields.size() < 2 || !toInt(fields[0], r) || r != route)
        return SimReply{refused, {}};

    if (letter == "7" && fields.size() == 3 && fields[2] == "EV")
        return SimReply{"#7,EV," + std::to_string(externalPower) + ";", {}};
    if (letter == "7" && fields.size() == 3 && fields[2] == "UL") {
        std::string text = "#7,UL";
        for (const auto& unit : seats_)
            text += "," + std::to_string(unit ? unit->serial() : 0);
        return SimReply{text + ";", {}};
    }

    std::int64_t u = 0;
    if ((letter != "R" && letter != "W") || fields.size() != 4 || !toInt(fields[2], u))
        return SimReply{refused, {}};
    SimInstrument* unit = unitBySerial(static_cast<std::int32_t>(u));
    if (!unit || unit->unplugged)
        return SimReply{refused, {}};
    const std::string us = std::to_string(u);
    const std::uint64_t now = command.receivedAt;

    if (letter == "R") {
        std::int64_t n = 0;
        if (!toInt(fields[3], n) || n < 0)
            return SimReply{refused, {}};
        auto bytes = unit->takeOutput(static_cast<std::size_t>(n), now);
        return SimReply{"#R," + us + "," + std::to_string(bytes.size()) + ";", std::move(bytes)};
    }
    if (fields[3] == "?") {
        const std::int32_t space = now < noSpaceUntil ? 0 : writeSpace;
        return SimReply{"#W," + us + "," + std::to_string(space) + ";", {}};
    }
    std::int64_t n = 0;
    if (!toInt(fields[3], n) || n < 0 || n > writeSpace)
        return SimReply{refused, {}};
    if (n == 0)
        return SimReply{"#W," + us + ";", {}};
    // The reply follows the block; the unit gets the bytes when they are all there.
    std::shared_ptr<SimInstrument> target;
    for (const auto& seated : seats_) {
        if (seated.get() == unit)
            target = seated;
    }
    expectBinary(static_cast<std::size_t>(n),
                 [this, target, us, command](std::vector<std::uint8_t> bytes, std::uint64_t at) {
                     target->hostWrite(bytes, at);
                     sendReply(command, {"#W," + us + ";", {}}, at);
                 });
    return std::nullopt;
}
