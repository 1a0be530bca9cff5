// Calendar dates as decimal years, as the field models are given their dates.
//
// A calendar date YYYY-MM-DD is the start of that day, as a fraction of its year's real
// length, as the World Magnetic Model's software counts: the decimal year is Y + d / L
// with d the day of the year counted from 0 on 1 January and L the days of the year
// (365, or 366 in a leap year of the Gregorian calendar). So 2024-07-02 (day 183 of 366)
// is 2024.5, 2025-01-01 is 2025.0 and 2026-12-18 (day 351 of 365) is 2026.9616.
//
// norvane-cli reads its dates with these, and the dialog's date edit too, so that the
// two read a calendar date alike.
#pragma once

#include <optional>
#include <string_view>

namespace norvane {

// A day of the Gregorian calendar.
struct CalendarDate {
  int year;        // 1 .. 9999
  int dayOfYear;   // from 0 on 1 January
  int daysInYear;  // 365 or 366
};

// Whether TEXT has the form of a calendar date: four digits, '-', one or two digits, '-',
// one or two digits, and nothing else.
bool LooksLikeCalendarDate(std::string_view text);

// The day TEXT names ("2024-07-02"); nothing when TEXT is not of that form or names no
// day (a month outside 1..12, a day beyond the month's last, year 0).
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);

// The decimal year of the start of DATE.
double DecimalYearOf(const CalendarDate& date);

}  // namespace norvane
