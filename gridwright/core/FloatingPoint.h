// Floating-point fault detection for the computations.
//
// A computation clears the status flags when it starts (FpuReset) and tests them
// after each named step (FpuCheck). An invalid operation, a division by zero or an
// overflow since the last reset raises EInvalidOp, EZeroDivide or EOverflow, so a
// fault stops the computation at the step where it happened and no NaN or infinity
// ever reaches a result. Underflow and inexact results raise nothing.
#pragma once

namespace gridwright {

// Clears the floating-point status flags.
void FpuReset();

// Raises the error of the first fault flagged since the last FpuReset, if any.
void FpuRaiseIfFaulted();

// Keeps the compiler from moving the computation of VALUE below this point.
template <typename T>
inline void FpuBarrier(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

// Ends a step: the results of the step are finished before the flags are tested.
template <typename... T>
inline void FpuCheck(const T&... stepResults) {
  (FpuBarrier(stepResults), ...);
  FpuRaiseIfFaulted();
}

}  // namespace gridwright
