#include "FloatingPoint.h"

#include <cfenv>

#include "Errors.h"

namespace gridwright {

void FpuClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void FpuRaiseFault() {
  const int flags = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  std::feclearexcept(FE_ALL_EXCEPT);
  // A division by zero or an overflow is usually what turned a later step invalid
  // (inf - inf, inf * 0), so it is the fault to report.
  if (flags & FE_DIVBYZERO) throw EZeroDivide();
  if (flags & FE_OVERFLOW) throw EOverflow();
  throw EInvalidOp();
}

}  // namespace gridwright
