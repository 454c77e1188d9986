#pragma once
// The sequence description that stands for one window kind of a view (0 to 63) in the project's
// events and in the explorer: result kind 16403, the window kind as its sub-type.

#include <cstdint>

#include "core/types/SeqInfo.hpp"

namespace trp {

class wnd_type_seq_info : public SeqInfo {
public:
    static constexpr std::int32_t window_kind_result = 16403;

    wnd_type_seq_info() = default;
    explicit wnd_type_seq_info(std::int32_t type) : wnd_type(type) {
        seqType = SeqInfo::channelLevel;
        resultType = ComplexResultType(window_kind_result, 0, 0);
        resSubType = type;
        simpleResult = true;
    }
    wnd_type_seq_info(const wnd_type_seq_info&) = default;
    wnd_type_seq_info& operator=(const wnd_type_seq_info&) = default;
    ~wnd_type_seq_info() override = default;

    std::int32_t wnd_type = 0;
};

}  // namespace trp
