// The ticks of a chart's axis: round numbers (1, 2 or 5 times a power of ten) as many as
// fit, so that the labels read easily ("1600 1650 1700", "-10 -5 0 5", "48000 50000").
#pragma once

namespace norvane {

// COUNT ticks at the multiples FIRSTMULTIPLE, FIRSTMULTIPLE + 1, ... of STEP; DECIMALS is
// what their labels need (0 for a step of 1 or more, 1 for 0.5, 0.2 and 0.1, ...).
struct AxisTicks {
  long long firstMultiple = 0;
  double step = 1.0;
  int count = 0;
  int decimals = 0;
  double at(int i) const { return static_cast<double>(firstMultiple + i) * step; }
};

// The ticks within [LO, HI] at the finest round step that gives at most MOSTTICKS of
// them (at least 2 are allowed): for an axis of fixed span, such as the dates. No ticks
// for a span that is not finite.
AxisTicks TicksWithin(double lo, double hi, int mostTicks);

// An axis around the values LO .. HI (LO <= HI): widened to the round ticks just outside
// them, at the finest round step that needs at most MOSTTICKS ticks (at least 3 are
// allowed). Values all alike get an axis of at least a unit around them (a hundredth of
// their size when that is larger); values that are not finite the axis 0 .. 1. For an
// axis of values, such as the field's.
struct AxisRange {
  double lo = 0.0;
  double hi = 1.0;
  AxisTicks ticks;
};
AxisRange RoundAxis(double lo, double hi, int mostTicks);

}  // namespace norvane
