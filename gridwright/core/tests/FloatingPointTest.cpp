/*
 * Exercises the check that turns floating-point fault flags into typed errors. The flags are
 * sticky, so a test first resets them, then computes, then checks; without the reset a fault from
 * earlier arithmetic would be blamed on the new result. The operands are volatile so that the
 * faults happen at run time.
 */
#include "FloatingPoint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Errors.h"

namespace gridwright {
namespace {

// Values the compiler cannot fold.
volatile double vZero = 0;
volatile double vOne = 1;
volatile double vHuge = 1e308;
volatile double vTiny = 1e-308;
volatile double vMinusOne = -1;

TEST(FpuCheck, RaisesTheTypedErrorOfEachFaultWithItsMessage) {
  FpuReset();
  const double quotient = vOne / vZero;
  try {
    FpuCheck(quotient);
    FAIL();
  } catch (const EZeroDivide& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  FpuReset();
  // 1e309 lies beyond the largest double, about 1.8e308.
  const double product = vHuge * 10;
  try {
    FpuCheck(product);
    FAIL();
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
  FpuReset();
  const double root = std::sqrt(static_cast<double>(vMinusOne));
  try {
    FpuCheck(root);
    FAIL();
  } catch (const EInvalidOp& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
  FpuReset();
  const double nan = vZero / vZero;
  EXPECT_THROW(FpuCheck(nan), EInvalidOp);
}

TEST(FpuCheck, IgnoresUnderflowAndInexactResults) {
  FpuReset();
  // The exact product, 1e-616, is far below the smallest double and becomes 0, while 1/3 is merely
  // rounded; neither may count as a fault.
  const double small = vTiny * vTiny;
  const double third = vOne / 3;
  EXPECT_NO_THROW(FpuCheck(small, third));
  EXPECT_EQ(small, 0);
}

TEST(FpuCheck, AFaultIsReportedOnceAndTheFlagsAreClearedAfterIt) {
  FpuReset();
  const double quotient = vOne / vZero;
  EXPECT_THROW(FpuCheck(quotient), EZeroDivide);
  // With no value passed, only a flag left standing could raise here, so this shows that the
  // throwing call cleared it.
  EXPECT_NO_THROW(FpuCheck());
}

TEST(FpuCheck, SeesTheFaultsOfTheExtendedFormatToo) {
  // The extended format computes on the x87 unit, whose flags are apart from those of
  // the double arithmetic.
  volatile long double huge = 1e4000L;
  FpuReset();
  // 1e4000 fits the extended format, whose limit is near 1e4932, but its square does not.
  const long double square = huge * huge;
  EXPECT_THROW(FpuCheck(square), EOverflow);
  FpuReset();
  const long double quotient = huge / static_cast<long double>(vZero);
  EXPECT_THROW(FpuCheck(quotient), EZeroDivide);
  EXPECT_NO_THROW(FpuCheck());
}

TEST(FpuReset, ClearsAFaultLeftBehind) {
  const double quotient = vOne / vZero;
  FpuBarrier(quotient);
  EXPECT_TRUE(FpuFaultFlagged());
  FpuReset();
  EXPECT_FALSE(FpuFaultFlagged());
  EXPECT_NO_THROW(FpuCheck());
}

}  // namespace
}  // namespace gridwright
