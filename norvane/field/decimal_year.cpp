#include "decimal_year.h"

#include <cctype>

namespace norvane {

namespace {

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits of TEXT from AT up to the next '-' or the end, at least MIN and at most MAX
// of them, as a number; AT moves past them. Nothing when there are too few or too many.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t min, std::size_t max) {
  const std::size_t start = at;
  int value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at] - '0');
    ++at;
    if (at - start > max) return std::nullopt;
  }
  if (at - start < min) return std::nullopt;
  return value;
}

struct Parts {
  int year, month, day;
};

std::optional<Parts> Split(std::string_view text) {
  std::size_t at = 0;
  const auto year = Digits(text, at, 4, 4);
  if (!year || at >= text.size() || text[at++] != '-') return std::nullopt;
  const auto month = Digits(text, at, 1, 2);
  if (!month || at >= text.size() || text[at++] != '-') return std::nullopt;
  const auto day = Digits(text, at, 1, 2);
  if (!day || at != text.size()) return std::nullopt;
  return Parts{*year, *month, *day};
}

}  // namespace

bool LooksLikeCalendarDate(std::string_view text) { return Split(text).has_value(); }

std::optional<CalendarDate> ParseCalendarDate(std::string_view text) {
  const std::optional<Parts> parts = Split(text);
  if (!parts || parts->year < 1 || parts->month < 1 || parts->month > 12 || parts->day < 1 ||
      parts->day > DaysInMonth(parts->year, parts->month))
    return std::nullopt;
  int dayOfYear = parts->day - 1;
  for (int month = 1; month < parts->month; ++month) dayOfYear += DaysInMonth(parts->year, month);
  return CalendarDate{parts->year, dayOfYear, IsLeapYear(parts->year) ? 366 : 365};
}

double DecimalYearOf(const CalendarDate& date) {
  return date.year + static_cast<double>(date.dayOfYear) / date.daysInYear;
}

}  // namespace norvane
