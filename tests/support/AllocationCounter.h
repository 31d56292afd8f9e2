#pragma once
// Counts heap allocations while one of these is alive (the test program
// replaces operator new, in AllocationCounter.cpp). For checks that a steady
// frame, a query or a shot allocates nothing.
namespace tvxtest {

class AllocationCounter {
  public:
    AllocationCounter();  // starts counting from zero
    ~AllocationCounter(); // stops
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const;
    // Stops counting and returns the count.
    long stop();
};

} // namespace tvxtest
