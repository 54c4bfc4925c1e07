#pragma once
// What the program has allocated through operator new since it started, for tests and benchmarks
// that prove a routine allocates nothing, or nothing that grows with its input. The counting
// operator new lives in the object library allocation_count: a program links it once (an object
// library, not a static one, so that the replacement is always the one the linker takes).

namespace nltest {

// Calls of operator new.
long long AllocationCount();
// Bytes asked of operator new.
long long AllocatedBytes();

}  // namespace nltest
