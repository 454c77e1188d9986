#pragma once
// Re-step and range-read bodies of Sequence<R, I>; included by the instance units only.
