#pragma once
// The project side of a measurement document: what a document bound to a project item asks of the
// project. An unbound document (every document until the project database fills this in) answers
// with the defaults here: not bound, no title, no data sources.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/TimeRange.hpp"

class SeqInfo;
class SingleFile;

class VeltramondDoc_trp {
public:
    virtual ~VeltramondDoc_trp() = default;

    virtual bool isBound() const { return false; }
    // The project item's close step, run before the document closes.
    virtual void closeDocument() {}
    // The title the project gives the document; none leaves the file name.
    virtual std::optional<std::wstring> getTitle() const { return std::nullopt; }
    // Fills a sequence description's channel and profile data from the project's data sources.
    virtual void applySourceSettings(SeqInfo& /*info*/) {}
    // True when no data source of the project view holds an opened file.
    virtual bool hasNoOpenSourceFiles() const { return false; }
    // Around a deletion of logger data, and the restore of the unedited data.
    virtual void beginDataEdit() {}
    virtual void endDataEdit(const TimeRange& /*ranges*/, std::int32_t /*mode*/, bool /*flag*/) {}
    virtual void visitResultsForView() {}
    virtual void restoreUneditedData() {}
    // The measurement files that the data sources of the project view hold opened (a logger deletion
    // from the start moves their start times with the document's).
    virtual std::vector<SingleFile*> getOpenedSourceFiles() { return {}; }
};
