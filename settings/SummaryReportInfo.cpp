#include "settings/SummaryReportInfo.hpp"

#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ComplexResultTypeSerialize.hpp"
#include "core/archive/SettingsArchived.hpp"
#include "core/base/DiagnosticLog.hpp"

BOOST_CLASS_VERSION(summary_report_result_type, 1)
BOOST_CLASS_VERSION(summary_report_filter, 0)
BOOST_CLASS_VERSION(summary_report_filter_choice, 0)
BOOST_CLASS_VERSION(summary_report_info, 2)

template <class Archive>
void serialize(Archive& ar, summary_report_result_type& r, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("res_type", r.res_type);
    ar& make_nvp("mask_res", r.mask_res);
    if (version >= 1)
        ar& make_nvp("mask_res_ex", r.mask_res_ex);
    ar& make_nvp("complex_res", r.complex_res);
    ar& make_nvp("flags", r.flags);
}

template <class Archive>
void serialize(Archive& ar, summary_report_filter& f, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("type", f.type);
    ar& make_nvp("vib", f.vib);
    ar& make_nvp("filter", f.filter);
}

template <class Archive>
void serialize(Archive& ar, summary_report_filter_choice& c, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("enabled", c.enabled);
    ar& make_nvp("selection", c.selection);
}

template <class Archive>
void serialize(Archive& ar, summary_report_info& info, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("app_type", info.app_type);
    ar& make_nvp("results", info.results);
    ar& make_nvp("plot_results", info.plot_results);
    ar& make_nvp("y_autoscale", info.y_autoscale);
    ar& make_nvp("y_range_min", info.y_range_min);
    ar& make_nvp("y_range_max", info.y_range_max);
    if (version >= 1)
        ar& make_nvp("merge_loggers", info.merge_loggers);
    if (version >= 2) {
        ar& make_nvp("prof_filter", info.prof_filter);
        ar& make_nvp("prof_peak_filter", info.prof_peak_filter);
    }
}

summary_report_result_type summary_report_result_type::byMask(std::uint32_t mask, std::uint32_t flags) {
    summary_report_result_type r(mainResult);
    r.mask_res = mask;
    r.flags = flags;
    return r;
}

summary_report_result_type summary_report_result_type::byKind(const ComplexResultType& kind,
                                                              std::uint32_t flags) {
    summary_report_result_type r(plot);
    r.complex_res = kind;
    r.flags = flags;
    return r;
}

summary_report_info::summary_report_info()
    : results{summary_report_result_type(summary_report_result_type::date),
              summary_report_result_type(summary_report_result_type::time),
              summary_report_result_type(summary_report_result_type::duration)} {
    prof_filter.selection = {0, false, 2};
    prof_peak_filter.selection = {0, false, 0};
}

std::wstring summary_report_info::toText() const {
    std::wstring text;
    vm::archive::archiveToText(*this, text);
    return text;
}

bool summary_report_info::fromText(const std::wstring& text, summary_report_info& info) {
    summary_report_info fresh;
    if (!vm::archive::archiveFromText(text, fresh)) {
        logDiagnostic(L"A report description could not be read; the previous one is kept.");
        return false;
    }
    info = std::move(fresh);
    return true;
}
