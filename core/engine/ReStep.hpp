#pragma once
// Checks of the time axes that a re-step walks.

#include "core/storage/SeqCommon.hpp"

namespace restep {

// True when a period that holds records has a step below one tick: such records have no place on the
// axis, and walking them would divide by their step or never move on.
bool hasRecordsWithoutStep(const SeqCommon& axis);

}  // namespace restep
