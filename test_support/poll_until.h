#pragma once
// Waiting in a native test for what another process or thread does: the condition is checked
// again and again until it holds, with a bound, never a fixed sleep.
#include <chrono>
#include <functional>

namespace nltest {

// Checks `done` until it holds, giving up the processor in between; false when it did not hold
// within `bound`. It does not sleep, so a state that lasts a few microseconds is still seen.
bool PollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

}  // namespace nltest
