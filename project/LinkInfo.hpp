#pragma once
// The record of a link object: its target and, when known, the identity of the linked file.

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTime.hpp"
#include "core/types/UnitInfo.hpp"

namespace trp {

class link_info {
public:
    class unique_params {
    public:
        // Defined after the enclosing class: its member initializers are not usable before (the
        // optional below asks whether it can be built).
        unique_params();
        virtual ~unique_params() = default;
        unique_params(const unique_params&) = default;
        unique_params& operator=(const unique_params&) = default;

        std::int64_t file_size = 0;
        UnitInfo unit_info;
        DateTime meas_dt;
    };

    link_info() = default;
    virtual ~link_info() = default;
    link_info(const link_info&) = default;
    link_info& operator=(const link_info&) = default;

    std::wstring name;
    std::optional<unique_params> params;
};

inline link_info::unique_params::unique_params() = default;

}  // namespace trp
