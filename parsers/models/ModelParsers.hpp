#pragma once
// Registers the model parser classes with a parser registry. The classes chosen by model, variant
// and file-system version:
//
//   family  version               class
//   H51     below 0 (unit record) UnitFileParserH51_ver101
//           0 to 100              UnsupportedFilesysverException (minimum 101)
//           101 and above         UnitFileParserH51_ver101
//
// G3x and G4x are bases only: no family creates them, so their files raise
// UnsupportedInstrumentException. Calling it again changes nothing.

#include "parsers/ParserFactory.hpp"

void registerModelParsers(ParserRegistry& registry = ParserRegistry::global());
