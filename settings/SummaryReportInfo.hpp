#pragma once
// The description of a summary report or of the data browser's preview: its application kind, the
// entries of its parameters-and-results panel and of its plot panel, the Y axis, whether loggers are
// merged and two level filters. Kept as wide-text archives (item "info") in report templates and in
// the preview options.

#include <cstdint>
#include <string>
#include <vector>

#include "core/types/ComplexResultType.hpp"

// One entry of a description's lists.
struct summary_report_result_type {
    // `res_type` codes.
    static constexpr int mainResult = 0;  // a main result given by its mask bit
    static constexpr int plot = 1;        // a plot of the result kind
    static constexpr int date = 2;
    static constexpr int time = 3;
    static constexpr int duration = 4;
    static constexpr int profile = 6;
    static constexpr int deviceType = 11;
    static constexpr int serialNumber = 12;

    summary_report_result_type() = default;
    explicit summary_report_result_type(int resType) : res_type(resType) {}
    static summary_report_result_type byMask(std::uint32_t mask, std::uint32_t flags = 0);
    static summary_report_result_type byKind(const ComplexResultType& kind, std::uint32_t flags);

    bool operator==(const summary_report_result_type& o) const {
        return res_type == o.res_type && mask_res == o.mask_res && mask_res_ex == o.mask_res_ex &&
               complex_res.simple_type == o.complex_res.simple_type &&
               complex_res.complex_type == o.complex_res.complex_type &&
               complex_res.extra_type == o.complex_res.extra_type && flags == o.flags;
    }

    int res_type = 0;
    std::uint32_t mask_res = 0;
    std::uint32_t mask_res_ex = 0;  // stored from class version 1
    ComplexResultType complex_res;
    std::uint32_t flags = 0;
};

// A level filter: the weighting filter chosen (2 A, 3 C, 0 Z) and two further values.
struct summary_report_filter {
    bool operator==(const summary_report_filter&) const = default;
    int type = 0;
    bool vib = false;
    int filter = 0;
};

struct summary_report_filter_choice {
    bool operator==(const summary_report_filter_choice&) const = default;
    bool enabled = false;
    summary_report_filter selection;
};

struct summary_report_info {
    summary_report_info();
    bool operator==(const summary_report_info&) const = default;

    // The archive text; empty when it cannot be made.
    std::wstring toText() const;
    // Reads a description from its archive text into a fresh one that replaces `info` only when the
    // whole text was read. False (logged, `info` unchanged) for a damaged text.
    static bool fromText(const std::wstring& text, summary_report_info& info);

    int app_type = 3;  // 0 hand-arm, 1 whole-body, 2 sound level meter, 3 dose meter, 4 general
    std::vector<summary_report_result_type> results;
    std::vector<summary_report_result_type> plot_results;
    bool y_autoscale = true;
    double y_range_min = 0.0;
    double y_range_max = 1.0;
    bool merge_loggers = false;                // stored from class version 1
    summary_report_filter_choice prof_filter;  // stored from class version 2
    summary_report_filter_choice prof_peak_filter;
};
