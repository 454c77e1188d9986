#include "parsers/models/UnitFileParserM24RS_ver106.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserM24RS_ver106::postProcess() {
    createSummaryResultSequences<UnitFileParserM24RS_ver106>(*this, summaryLayout(true, true));
}
