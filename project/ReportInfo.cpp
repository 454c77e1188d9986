#include "project/ReportInfo.hpp"

#include <mutex>

namespace trp {

namespace {
std::mutex openerMutex;
std::shared_ptr<report_opener> installedOpener;
}  // namespace

void set_report_opener(std::shared_ptr<report_opener> opener) {
    std::lock_guard lock(openerMutex);
    installedOpener = std::move(opener);
}

std::shared_ptr<report_opener> get_report_opener() {
    std::lock_guard lock(openerMutex);
    return installedOpener;
}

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
