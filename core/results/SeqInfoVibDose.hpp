#pragma once

// The vibration-dose results of a measurement's two axis triples are not stored: the descriptor
// look-up computes them from the channels' vibration-meter results when asked for kinds 148 to 151.

#include <optional>

#include "core/base/VectorInfo.hpp"
#include "core/types/VibDoseResults.hpp"

class Results;
class SeqInfo;
class SeqInfoVisitor;

// What the options contribute to the computed results. The program's options are not reachable from
// this library; the application installs its settings here at start-up.
struct VibDoseVectorOptions {
    VectorInfo vectorInfo1_3;  // the first vector definition of the logger-dose options
    VectorInfo vectorInfo4_6;  // the second
    bool useStandardVectorSum = true;
};
void setVibDoseVectorOptions(const VibDoseVectorOptions& options);
VibDoseVectorOptions vibDoseVectorOptions();

// Computes the results of the first (`second` false: kinds 148 and 150) or second axis triple (149
// and 151) and hands them to the visitor; they live during that call only. Nothing is visited when
// the container has no settings, the exposure type of the triple does not match the kind, the
// measurement has no second triple, or the second triple cannot be calculated.
bool visitComputedVibDose(Results& results, const SeqInfo& info, bool second, SeqInfoVisitor& visitor);
// The same results themselves; none where nothing would be visited.
std::optional<VibDoseResults> deriveVibDose(Results& results, const SeqInfo& info, bool second);
