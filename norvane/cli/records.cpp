/*
 * Ties the shared record layer to norvane's reading of numbers, with one test serving both
 * optional columns and whole records.
 */
#include "records.h"

#include "records/place_ranges.h"

namespace norvane::cli {

namespace {

bool IsNumberField(const std::string& field) { return NumberIn(field).has_value(); }

}  // namespace

bool ReadsAsNumber(const std::string& field, const std::string*) { return IsNumberField(field); }

double ReadLatitude(const std::string& text) { return records::CheckLatitude(ParseField(text), text); }

// The range is checked before the turn is taken off, so 400 is refused, not read as 40.
double ReadLongitude(const std::string& text) {
  return records::WithinHalfTurn(records::CheckLongitude(ParseField(text), text));
}

int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert) {
  return records::ProcessRecords(options, layout, IsNumberField, in, out, convert);
}

}  // namespace norvane::cli
