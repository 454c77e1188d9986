#include "parsers/models/UnitFileParserM24_ver114.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserM24_ver114::postProcess() {
    createSummaryResultSequences<UnitFileParserM24_ver114>(*this, summaryLayout(true, true));
}
