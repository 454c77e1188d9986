#pragma once
// The record of an external item: where its data is reached and how it is described. The protocol,
// memory and address fields are kept as stored; nothing here interprets them.

#include <cstdint>
#include <optional>
#include <string>

#include "core/types/UnitInfo.hpp"

namespace trp {

class external_info {
public:
    external_info() = default;
    virtual ~external_info() = default;
    external_info(const external_info&) = default;
    external_info& operator=(const external_info&) = default;

    std::int32_t protocol = 0;
    std::optional<UnitInfo> unitInfo;
    std::optional<std::int32_t> memory;
    std::optional<std::int32_t> addr;
    std::wstring path;
    std::wstring name;
    std::wstring description;
};

}  // namespace trp
