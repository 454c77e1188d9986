// The simulated unit's own answers to the identification, detail, clock and memory commands.
#include <charconv>

#include "tools/trelsim/SimInstrument.hpp"

namespace {

std::string joinNumbers(std::initializer_list<long long> values) {
    std::string text;
    for (long long v : values)
        text += "," + std::to_string(v);
    return text;
}

bool allNumbers(const std::vector<std::string>& fields, std::size_t from, std::vector<long long>& out) {
    for (std::size_t i = from; i < fields.size(); ++i) {
        long long v = 0;
        const auto& f = fields[i];
        const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        if (ec != std::errc() || p != f.data() + f.size())
            return false;
        out.push_back(v);
    }
    return true;
}

}  // namespace

std::optional<SimReply> SimInstrument::builtIn(const SimCommand& command) {
    const std::string& l = command.letters();
    const auto& f = command.fields;
    switch (command.group) {
        case '1':
            return identification(command);
        case '7': {
            if (l == "US" && f.size() == 1)
                return SimReply{subTypeReply.value_or("#7,US," + std::to_string(unitSubType()) + ";"), {}};
            if (l == "RT" && f.size() == 1) {
                const DateTime now = DateTime::Now() + DateTimeSpan(clockOffsetMs);
                const auto st = now.GetSystemTime();
                return SimReply{
                    "#7,RT" + joinNumbers({st.wHour, st.wMinute, st.wSecond, st.wDay, st.wMonth, st.wYear}) +
                        ";",
                    {}};
            }
            if (l == "RT" && f.size() == 7) {
                std::vector<long long> v;
                if (!allNumbers(f, 1, v))
                    return std::nullopt;
                clockSetTo = command.text;
                return SimReply{"#7,RT;", {}};
            }
            if (l == "UN" && f.size() == 1)
                return SimReply{"#7,UN," + unitName + ";", {}};
            if (l == "SN" && f.size() == 1)
                return SimReply{"#7,SN," + setupName + ";", {}};
            if (l == "SD" && f.size() == 1)
                return SimReply{"#7,SD,3,4,5,2,1,2024;", {}};
            if (l == "NS" && f.size() == 1)
                return SimReply{"#7,NS," + std::to_string(memoryTotal) + ";", {}};
            if (l == "NF" && f.size() == 1)
                return SimReply{"#7,NF," + std::to_string(memoryFree) + ";", {}};
            if (l == "BF" && f.size() == 1)
                return SimReply{"#7,BF," + std::to_string(memoryFree) + ";", {}};
            if (l == "UH" && f.size() == 1)
                return SimReply{"#7,UH," + std::to_string(uh) + ";", {}};
            if (l == "DF" || l == "DS" || l == "DA") {
                deleted.push_back(command.text);
                deleteFromCatalogue(command);
                return SimReply{"#7," + l + ";", {}};
            }
            if (l == "UN" && f.size() == 2) {
                unitName = f[1];
                return SimReply{"#7,UN;", {}};
            }
            if (l == "CB" || (l == "CL" && f.size() == 2 && !clearingFails))
                deleteFromCatalogue(command);
            if (l == "CB" || l == "CS" || l == "LS")
                return SimReply{"#7," + l + ";", {}};
            if (l == "CL" && f.size() == 2)
                return SimReply{clearingFails ? "#7,CL,2;" : "#7,CL,1;", {}};
            if (l == "CL" && f.size() == 1) {
                if (clearingFails)
                    return SimReply{"#7,CL,2;", {}};
                return SimReply{clearingPolls-- > 0 ? "#7,CL,1;" : "#7,CL,0;", {}};
            }
            if (l == "BN" && f.size() == 1)
                return SimReply{"#7,BN," + std::to_string(firstRecord) + ";", {}};
            return std::nullopt;
        }
        case 'A':
            if (l.starts_with('R') && l.size() > 1) {
                clockSetTo = command.text;
                return SimReply{command.text, {}};
            }
            return std::nullopt;
        case 'D':
            if (l == "c" && f.size() == 2 && f[1] == "?")
                return SimReply{"#D,c," + storages + ";", {}};
            if (l == "d" && f.size() == 2 && f[1] == "?")
                return SimReply{"#D,d" + joinNumbers({driveCode, currentFolder, driveExtra}) + ";", {}};
            if (l == "d" && f.size() == 3) {
                std::vector<long long> v;
                if (!allNumbers(f, 1, v))
                    return std::nullopt;
                currentFolder = static_cast<std::int32_t>(v[1]);
                return SimReply{"#D,d" + joinNumbers({v[0], v[1]}) + ";", {}};
            }
            if (l == "e" || l == "f") {
                deleted.push_back(command.text);
                return SimReply{"#D," + l + ";", {}};
            }
            if (l == "m")
                return SimReply{"#D,m;", {}};
            if (l == "l" && f.size() == 1)
                return SimReply{lastFile ? "#D,l," + *lastFile + ";" : "#D,l,?;", {}};
            if (l == "M" && f.size() == 2 && f[1] == "?")
                return SimReply{"#D,M" + joinNumbers({recordingMemory, recordingFolder}) + ";", {}};
            return fileSystem(command);
        case '4':
            return catalogue(command);
        default:
            return std::nullopt;
    }
}
