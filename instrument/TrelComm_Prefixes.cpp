// The prefix rules by which a reply is known as the answer to a command, and data replies.
#include "instrument/TrelComm.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

bool isDigitIn(char c, char first, char last) {
    return c >= first && c <= last;
}

}  // namespace

void TrelComm::GetReplyPrefixes(const std::string& command, std::string& expected, std::string& error) {
    expected.clear();
    error.clear();
    for (const char* fixed : {"#3,R,1,1;", "#3,R,1;", "#3,R,0;"}) {
        if (command.find(fixed) != std::string::npos) {
            expected = fixed;
            error = "#3,?;";
            return;
        }
    }
    int state = 0;
    std::string kept;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (state == 0 && c == ';') {
            state = 1;
            continue;
        }
        if ((state == 0 || state == 1) && c == '#') {
            state = 1;
            continue;
        }
        if (state == 1) {
            const char g = c;
            if (std::string_view("1356789AD").find(g) != std::string_view::npos) {
                expected = std::string("#") + g;
                if (i + 2 < command.size() && command[i + 2] == 'r') {
                    // The answer repeats the command through its fifth comma.
                    int commas = 0;
                    for (std::size_t j = i + 1; j < command.size(); ++j) {
                        if (command[j] == ',' && ++commas == 5) {
                            expected = "#" + command.substr(i, j - i + 1);
                            break;
                        }
                    }
                }
                return;
            }
            if (g == '2') {
                kept = "#2,";
                state = 2;
                continue;
            }
            if (g == '4') {
                if (i + 2 < command.size() && isDigitIn(command[i + 2], '0', '6')) {
                    int counter = 4;
                    for (std::size_t j = i + 1; j < command.size(); ++j) {
                        if (command[j] == ',')
                            counter -= 1;
                        else if (command[j] == '<')
                            counter -= 2;
                        if (counter < 1) {
                            expected = "#" + command.substr(i, j - i + 1);
                            return;
                        }
                    }
                }
                kept = "#4,";
                state = 2;
                continue;
            }
            return;  // a group without prefix rules: the first reply answers
        }
        if (state == 2 && c == ',') {
            state = 3;
            continue;
        }
        if (state == 3) {
            expected = kept + c;
            error = kept + "?";
            return;
        }
    }
}

void TrelComm::GetBinaryReplyPrefixes(const std::string& command, std::string& expected, std::string& error) {
    expected = ";";
    error = ",?;";
    const auto h = command.find('#');
    if (h == std::string::npos)
        return;
    const auto c = command.find(',', h);
    if (c == std::string::npos || c + 1 >= command.size()) {
        expected = command.substr(h);
        error = expected + ",?;";
        return;
    }
    expected = command.substr(h, c - h + 1);
    const char group = h + 1 < command.size() ? command[h + 1] : 0;
    if (group != 'D')
        error = expected + "?;";
    const auto e = command.find_first_of(",;<", c + 1);
    if (e == std::string::npos)
        expected += command[c + 1];
    else
        expected = command.substr(h, e - h);
    if (group == 'D')
        error = expected + ",?;";
    if (expected.find("#D,r") != std::string::npos) {
        const auto last = command.rfind(',');
        expected = command.substr(h, last - h + 1);
    }
}

bool TrelComm::IsDataReply(const std::string& reply, std::uint32_t mask) {
    if (reply.find("#D,R,") == std::string::npos && reply.find("#D,Z,") == std::string::npos)
        return false;
    if (mask == 0)
        return true;
    const auto comma = reply.rfind(',');
    std::uint32_t value = 0;
    const char* begin = reply.data() + comma + 1;
    const auto [p, ec] = std::from_chars(begin, reply.data() + reply.size(), value);
    if (ec != std::errc() || p == begin)
        return false;
    return (value & mask) != 0;
}
