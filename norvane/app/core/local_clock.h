// The local calendar reading the dialog takes its date from.
#pragma once

namespace norvane {

// A moment as the local calendar gives it: the year and the day of the year counted
// from 0 on 1 January (0 .. 365).
struct ClockReading {
  int year = 1970;
  int dayOfYear = 0;
};

// The local calendar now (time and localtime_r).
ClockReading ReadLocalClock();

// The decimal year of a calendar reading: dayOfYear / 365 + year (the models of the
// built-in catalogue hold it in single precision, BoundModelDate). 31 December of a
// leap year (day 365) gives the next whole year.
double DecimalYear(const ClockReading& clock);

}  // namespace norvane
