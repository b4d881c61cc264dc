#pragma once
// Counts heap allocations made on this thread (the test and bench binaries replace the
// global operator new to count them).

#include <cstdint>

namespace Crashmoor::Testing {

uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - _start; }

private:
    uint64_t _start;
};

} // namespace Crashmoor::Testing
