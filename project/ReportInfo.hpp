#pragma once
// The record of a project report: the format of its document, which also gives the document's
// extension.

#include <cstdint>
#include <memory>
#include <string>

namespace trp {

// The open document of a report, filled in by the report layer.
class report_document {
public:
    virtual ~report_document() = default;
    // Closes without saving.
    virtual void close() = 0;
    virtual void save() = 0;
};

class data_object;
class trel_project;

// How reports are shown: the report layer installs an opener; without it reports stay closed.
class report_opener {
public:
    virtual ~report_opener() = default;
    // Opens the report's document; false when it cannot.
    virtual bool open(trel_project& project, data_object& report) = 0;
};
void set_report_opener(std::shared_ptr<report_opener> opener);
std::shared_ptr<report_opener> get_report_opener();

class report_info {
public:
    static constexpr std::int32_t word_document = 0;
    static constexpr std::int32_t pdf_document = 1;
    static constexpr std::int32_t rtf_document = 2;

    report_info() = default;
    virtual ~report_info() = default;
    report_info(const report_info&) = default;
    report_info& operator=(const report_info&) = default;

    // ".doc", ".pdf", ".rtf", or nothing for another type.
    std::wstring extension() const;

    std::int32_t doc_type = word_document;
    // The report's document while it is open (not stored).
    std::shared_ptr<report_document> open_document;
};

}  // namespace trp
