// Floating-point fault detection for the computations.
//
// A computation clears the status flags when it starts (FpuReset) and tests them
// after each named step (FpuCheck). An invalid operation, a division by zero or an
// overflow since the last reset raises EInvalidOp, EZeroDivide or EOverflow, so a
// fault stops the computation at the step where it happened and no NaN or infinity
// ever reaches a result. Underflow and inexact results raise nothing.
//
// On x86-64 the flags of the three faults are read straight from the SSE control
// register and the x87 status word (both hold them, libm uses both), so that a step
// without a fault costs two register reads instead of a call of the C library's
// fenv functions; those run only when a fault flag is set.
#pragma once

#if !defined(__x86_64__)
#include <cfenv>
#endif

namespace gridwright {

// True when an invalid operation, a division by zero or an overflow is flagged.
inline bool FpuFaultFlagged() {
#if defined(__x86_64__)
  // Bits 0 (invalid), 2 (division by zero) and 3 (overflow) of both registers.
  constexpr unsigned kFaultBits = 0x01 | 0x04 | 0x08;
  unsigned mxcsr = 0;
  unsigned short x87 = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
  asm volatile("fnstsw %0" : "=am"(x87) : : "memory");
  return ((mxcsr | x87) & kFaultBits) != 0;
#else
  return std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID) != 0;
#endif
}

// Clears every status flag (through the C library).
void FpuClearFlags();

// Raises the error of the first fault flagged since the last FpuReset, and clears the
// flags; called only when FpuFaultFlagged.
[[noreturn]] void FpuRaiseFault();

// Clears the floating-point status flags of the three faults (the others may stay).
inline void FpuReset() {
  if (FpuFaultFlagged()) FpuClearFlags();
}

// Raises the error of the first fault flagged since the last FpuReset, if any.
inline void FpuRaiseIfFaulted() {
  if (FpuFaultFlagged()) FpuRaiseFault();
}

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
