/*
 * Takes the system time apart into year and day, and turns such a pair into a decimal year:
 * dayOfYear 73 of 2025 gives 2025.2.
 */
#include "local_clock.h"

#include <ctime>

namespace norvane {

ClockReading ReadLocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time the reading is ClockReading's default, 1 January 1970.
  if (!localtime_r(&now, &local)) return {};
  return {local.tm_year + 1900, local.tm_yday};
}

double DecimalYear(const ClockReading& clock) { return clock.dayOfYear / 365.0 + clock.year; }

}  // namespace norvane
