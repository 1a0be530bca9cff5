// Counts the heap allocations of the test program while counting is switched on, to
// show that a computation allocates nothing. allocation_counter.cpp replaces the global
// operator new and delete of the program that links it.
#pragma once

#include <atomic>

extern std::atomic<bool> countAllocations;
extern std::atomic<long> allocations;
