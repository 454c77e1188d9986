#include "parsers/SingleFileSeqInfo.hpp"

SingleFileSeqInfo::SingleFileSeqInfo(const SettingsInfo* settings)
    : SeqInfo(seqTypeFiles, ComplexResultType(simpleTypeFile), settings, nullptr, nullptr, true) {}
