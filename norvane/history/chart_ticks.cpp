#include "chart_ticks.h"

#include <algorithm>
#include <cmath>

namespace norvane {

namespace {

// Multiples of a step within a relative 1e-9 of a boundary count as on it, so that the
// rounding of a division does not drop a tick at the edge.
constexpr double kSlack = 1e-9;

// The round steps from the one just below SPAN / MOSTTICKS upward: 1, 2, 5, 10, 20, ...
// times a power of ten; the first that FITS accepts. SPAN is finite and positive; the
// steps reach the span itself within a few decades, where every caller's test holds.
template <typename Fits>
double FirstRoundStep(double span, int mostTicks, Fits fits) {
  double power = std::pow(10.0, std::floor(std::log10(span / mostTicks)) - 1);
  for (int decade = 0; decade < 8; ++decade, power *= 10)
    for (const double factor : {1.0, 2.0, 5.0})
      if (fits(factor * power)) return factor * power;
  return power;
}

int DecimalsFor(double step) { return std::max(0, static_cast<int>(-std::floor(std::log10(step) + kSlack))); }

}  // namespace

AxisTicks TicksWithin(double lo, double hi, int mostTicks) {
  mostTicks = std::max(2, mostTicks);
  AxisTicks ticks;
  const double span = hi - lo;
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(span) || span < 0) return ticks;
  if (span == 0) {
    ticks.step = 1.0;
    ticks.count = lo == std::round(lo) ? 1 : 0;
    ticks.firstMultiple = static_cast<long long>(std::round(lo));
    return ticks;
  }
  auto range = [&](double step, double& first, double& last) {
    first = std::ceil(lo / step - kSlack);
    last = std::floor(hi / step + kSlack);
  };
  double first = 0, last = 0;
  ticks.step = FirstRoundStep(span, mostTicks, [&](double step) {
    range(step, first, last);
    return last - first + 1 <= mostTicks;
  });
  range(ticks.step, first, last);
  ticks.firstMultiple = static_cast<long long>(first);
  ticks.count = static_cast<int>(std::max(0.0, last - first + 1));
  ticks.decimals = DecimalsFor(ticks.step);
  return ticks;
}

AxisRange RoundAxis(double lo, double hi, int mostTicks) {
  mostTicks = std::max(3, mostTicks);
  AxisRange axis;
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo) || hi < lo) {
    axis.ticks = TicksWithin(0.0, 1.0, mostTicks);
    return axis;
  }
  if (hi - lo <= std::max(std::fabs(lo), std::fabs(hi)) * 1e-12) {
    const double half = std::max(0.5, std::fabs(lo) * 0.005);
    lo -= half;
    hi += half;
  }
  auto range = [&](double step, double& first, double& last) {
    first = std::floor(lo / step + kSlack);
    last = std::ceil(hi / step - kSlack);
  };
  double first = 0, last = 0;
  const double step = FirstRoundStep(hi - lo, mostTicks, [&](double candidate) {
    range(candidate, first, last);
    return last - first + 1 <= mostTicks;
  });
  range(step, first, last);
  axis.ticks.step = step;
  axis.ticks.firstMultiple = static_cast<long long>(first);
  axis.ticks.count = static_cast<int>(last - first + 1);
  axis.ticks.decimals = DecimalsFor(step);
  // A value within the slack outside its tick still lies on the axis.
  axis.lo = std::min(lo, axis.ticks.at(0));
  axis.hi = std::max(hi, axis.ticks.at(axis.ticks.count - 1));
  return axis;
}

}  // namespace norvane
