#include "cli_frame.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace norvane::cli {

namespace {

// Strict decimal number: the whole text must be consumed and the value finite.
std::optional<double> ReadNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes no plus sign
    if (first != last && *first == '-') return std::nullopt;  // "+-5" is no number
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

Fields SplitFields(const std::string& line) {
  Fields fields;
  std::string current;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!current.empty()) fields.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) fields.push_back(std::move(current));
  return fields;
}

bool IsPassThrough(const std::string& line) {
  auto first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

}  // namespace

std::string Arguments::Value(const std::string& option) {
  ++pos_;  // past the option itself
  if (Done()) throw UsageError("option " + option + " needs a value");
  return args_[pos_++];
}

double Arguments::NumberValue(const std::string& option) {
  std::string text = Value(option);
  auto value = ReadNumber(text);
  if (!value) throw UsageError("option " + option + ": '" + text + "' is not a number");
  return *value;
}

int Arguments::IntegerValue(const std::string& option) {
  std::string text = Value(option);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    throw UsageError("option " + option + ": '" + text + "' is not a whole number");
  return value;
}

bool ParseCommonOption(Arguments& args, CommonOptions& options) {
  const std::string& arg = args.Peek();
  if (arg == "-p") {
    int p = args.IntegerValue(arg);
    if (p < 0 || p > 17) throw UsageError("option -p: the number of decimals must be 0 to 17");
    options.precision = p;
  } else if (arg == "--input-file") {
    options.inputFile = args.Value(arg);
  } else if (arg == "--help" || arg == "-h") {
    options.help = true;
    args.Skip();
  } else {
    return false;
  }
  return true;
}

std::string NumberWriter::operator()(double value, int defaultDecimals) const {
  int decimals = precision_.value_or(defaultDecimals);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // A value that rounds to zero is written without a minus sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

double ParseField(const std::string& text) {
  auto value = ReadNumber(text);
  if (!value) throw RecordError("'" + text + "' is not a number");
  return *value;
}

void ExpectFieldCount(const Fields& fields, std::size_t min, std::size_t max) {
  if (fields.size() < min || fields.size() > max) {
    std::string expected = min == max ? std::to_string(min)
                                      : std::to_string(min) + " to " + std::to_string(max);
    throw RecordError("expected " + expected + " fields, found " + std::to_string(fields.size()));
  }
}

int ProcessRecords(const CommonOptions& options, std::istream& in, std::ostream& out,
                   const std::function<std::string(const Fields&)>& convert) {
  std::ifstream file;
  std::istream* source = &in;
  if (!options.inputFile.empty()) {
    file.open(options.inputFile, std::ios::binary);
    if (!file) throw UsageError("cannot open input file '" + options.inputFile + "'");
    source = &file;
  }
  int status = 0;
  std::string line;
  while (std::getline(*source, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsPassThrough(line)) {
      out << line << '\n';
      continue;
    }
    try {
      out << convert(SplitFields(line)) << '\n';
    } catch (const std::exception& e) {
      out << "ERROR: " << e.what() << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace norvane::cli
