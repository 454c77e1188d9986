#include "parsers/models/UnitFileParserM24K_ver101.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserM24K_ver101::postProcess() {
    createSummaryResultSequences<UnitFileParserM24K_ver101>(*this, summaryLayout(true, true));
}
