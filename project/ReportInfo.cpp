#include "project/ReportInfo.hpp"

namespace trp {

std::wstring report_info::extension() const {
    switch (doc_type) {
        case word_document:
            return L".doc";
        case pdf_document:
            return L".pdf";
        case rtf_document:
            return L".rtf";
        default:
            return {};
    }
}

}  // namespace trp
