#pragma once
// The sequence description that stands for one window kind of a view (0 to 63) in the project's
// events and in the explorer: result kind 16403, the window kind as its sub-type.

#include <cstdint>
#include <string>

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

// One source of a view shown as a virtual source: result kind 16410 over settings, the source's name
// and its source number.
class virtual_src_seq_info : public SeqInfo {
public:
    static constexpr std::int32_t virtual_source_result = 16410;

    virtual_src_seq_info() = default;
    virtual_src_seq_info(const SettingsInfo& settings, std::wstring name, std::int32_t source)
        : name(std::move(name)) {
        // A descriptor only points at settings; a default record has nothing to point at.
        static_cast<void>(settings);
        seqType = SeqInfo::channelLevel;
        resultType = ComplexResultType(virtual_source_result, 0, 0);
        srcID = source;
        simpleResult = true;
    }
    virtual_src_seq_info(const virtual_src_seq_info&) = default;
    virtual_src_seq_info& operator=(const virtual_src_seq_info&) = default;
    ~virtual_src_seq_info() override = default;

    std::wstring name;
};

}  // namespace trp
