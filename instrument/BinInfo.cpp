#include "instrument/BinInfo.hpp"

#include <algorithm>

bool BinInfo::validate(const std::string&) const {
    return true;
}

bool FileBinInfo::validate(const std::string& reply) const {
    const auto commas = std::count(reply.begin(), reply.end(), ',');
    return commas == 1 || commas == 2;
}
