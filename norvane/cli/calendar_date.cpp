#include "calendar_date.h"

namespace norvane::cli {

double ParseDateField(const std::string& text) {
  if (LooksLikeCalendarDate(text)) {
    const std::optional<CalendarDate> date = ParseCalendarDate(text);
    if (!date) throw RecordError("'" + text + "' is not a day of the calendar");
    return DecimalYearOf(*date);
  }
  return ParseField(text);
}

double DateValue(Arguments& args, const std::string& option) {
  if (!args.Done()) {
    // Peek at the value after the option without taking it: Value takes both.
    Arguments probe = args;
    const std::string text = probe.Value(option);
    if (LooksLikeCalendarDate(text)) {
      const std::optional<CalendarDate> date = ParseCalendarDate(text);
      if (!date) throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a day of the calendar");
      args = probe;
      return DecimalYearOf(*date);
    }
  }
  return args.NumberValue(option);
}

}  // namespace norvane::cli
