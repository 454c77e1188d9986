#include "parsers/models/UnitFileParserH53_ver103.hpp"

#include "parsers/models/H51SummaryResults.hpp"

SummaryLayout UnitFileParserH53_ver103::summaryLayout() {
    SummaryLayout l = UnitFileParserH51_ver112::summaryLayout();
    l.reverberation = true;
    return l;
}

void UnitFileParserH53_ver103::postProcess() {
    // The converters of the H51 112 sequences are those of that version: nothing they read changes.
    createSummaryResultSequences<UnitFileParserH51_ver112>(*this, summaryLayout());
}
