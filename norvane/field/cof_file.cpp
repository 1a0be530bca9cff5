/*
 * Turns the text of a coefficient file into a CofModel, or throws a CofFileError that names the
 * file and, where one is at fault, the line. ReadCofFile fetches the bytes and hands them to
 * ParseCofText, which cuts them into lines, has ReadHeader check and store the first one, then
 * walks the term lines while tracking the degree and order due next. The helpers above them
 * classify single fields and leave the wording of the message to the caller. Since a complaint
 * throws, a caller gets either a whole model or none.
 */
#include "cof_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "text_file.h"

namespace norvane {

namespace {

// The longest excerpt of a line a message quotes.
constexpr std::size_t kLongestExcerpt = 60;
// The longest model name taken: it labels the model in every output.
constexpr std::size_t kLongestName = 32;

// TEXT as a message quotes it: bytes outside printable ASCII as \xHH, cut after
// kLongestExcerpt characters.
std::string Excerpt(std::string_view text) {
  std::string quoted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tested before the append, so a text of exactly 60 bytes is quoted whole, without dots. The
    // limit counts bytes of TEXT, and an escaped byte takes four characters of the result.
    if (i == kLongestExcerpt) {
      quoted += "...";
      break;
    }
    // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9; unsigned,
    // it gives \xE9.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      quoted += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      quoted += escaped;
    }
  }
  return "'" + quoted + "'";
}

// The blank- or tab-separated fields of LINE.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Trailing blanks leave i equal to start at the end of the line, and no empty field is added.
    // The fields are views into LINE's characters and must not outlive them.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// ok comes first, so a zero-initialised NumberRead is ok. The two failures stay apart because
// callers word them differently: notNumber means the line is malformed, notFinite that one value
// is unusable.
enum class NumberRead { ok, notNumber, notFinite };

// The decimal number TEXT holds (an optional sign, digits with an optional point and
// fraction, an optional exponent): the double nearest it, as the compiler reads a
// literal. notFinite for "inf", "nan" and values beyond a double's range.
NumberRead ReadNumber(std::string_view text, double& value) {
  // from_chars takes no leading plus, so it is removed here. Without the second test "+-5" would
  // then be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return NumberRead::notNumber;
  }
  if (text.empty()) return NumberRead::notNumber;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Checked before the range error, so that "1e999" is notFinite but "1e999x" is notNumber.
  if (stop != end) return NumberRead::notNumber;
  if (error == std::errc::result_out_of_range) return NumberRead::notFinite;
  if (error != std::errc()) return NumberRead::notNumber;
  // from_chars reads "inf" and "nan" without an error, so only this test catches them.
  return std::isfinite(value) ? NumberRead::ok : NumberRead::notFinite;
}

// The whole number TEXT holds (digits with an optional minus sign).
bool ReadWhole(std::string_view text, int& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // All of TEXT must be used: "3.0" stops at the point and fails, and so does "+3", as from_chars
  // takes no plus.
  return error == std::errc() && stop == end && !text.empty();
}

// Whether LINE is an end line: nothing but nines (at least four), blanks around them.
bool IsEndLine(std::string_view line) {
  const std::vector<std::string_view> fields = Fields(line);
  return fields.size() == 1 && fields[0].size() >= 4 && fields[0].find_first_not_of('9') == std::string_view::npos;
}

bool IsBlank(std::string_view line) { return Fields(line).empty(); }

// Whether TEXT is a day of the calendar written MM/DD/YYYY (month and day of one or two
// digits).
bool IsReleaseDate(std::string_view text) {
  const std::size_t first = text.find('/');
  // A missing first slash is carried into second, so the one test below covers both.
  const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view monthText = text.substr(0, first);
  const std::string_view dayText = text.substr(first + 1, second - first - 1);
  const std::string_view yearText = text.substr(second + 1);
  int month = 0, day = 0, year = 0;
  const auto digits = [](std::string_view t, std::size_t fewest, std::size_t most) {
    return t.size() >= fewest && t.size() <= most && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Digits alone and at most four of them rule out a sign and an overflow, so the results of
  // ReadWhole below need no check. A third slash would fall into yearText and fail here.
  if (!digits(monthText, 1, 2) || !digits(dayText, 1, 2) || !digits(yearText, 4, 4)) return false;
  ReadWhole(monthText, month);
  ReadWhole(dayText, day);
  ReadWhole(yearText, year);
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table holds 29 for February, cut to 28 outside leap years: 02/29/2024 passes, 02/29/2025
  // does not.
  return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// "g(2,1)": the coefficient of field K (0 g, 1 h, 2 gdot, 3 hdot) of degree N, order M.
std::string CoefficientName(int k, int n, int m) {
  static constexpr const char* kNames[4] = {"g", "h", "gdot", "hdot"};
  return std::string(kNames[k]) + "(" + std::to_string(n) + "," + std::to_string(m) + ")";
}

// Reports what is wrong with the file NAME, at line NUMBER (0: the file as a whole).
class Complaint {
 public:
  explicit Complaint(std::string_view name) : name_(name) {}
  // As neither method returns, callers go straight on after a complaint as if the condition were
  // excluded.
  [[noreturn]] void at(std::size_t number, const std::string& what) const {
    throw CofFileError(name_ + ":" + std::to_string(number) + ": " + what);
  }
  [[noreturn]] void whole(const std::string& what) const { throw CofFileError(name_ + ": " + what); }

 private:
  std::string name_;
};

constexpr const char* kHeaderForm =
    "missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release date)";
constexpr const char* kTermForm = "the line does not parse: expected the six fields 'n m g h gdot hdot'";

void ReadHeader(std::string_view line, const Complaint& complain, CofModel& model) {
  const std::vector<std::string_view> fields = Fields(line);
  double epoch = 0;
  // The count is tested first, so fields[0] exists when read; with any other count the next test
  // stops at notNumber before it touches fields[2].
  const NumberRead epochRead = fields.size() == 3 ? ReadNumber(fields[0], epoch) : NumberRead::notNumber;
  if (epochRead == NumberRead::notNumber || !IsReleaseDate(fields[2]))
    complain.at(1, std::string(kHeaderForm) + ", found " + Excerpt(line));
  if (epochRead == NumberRead::notFinite)
    complain.at(1, "the epoch " + Excerpt(fields[0]) + " is not a finite number");
  if (epoch < kEarliestCofEpoch || epoch > kLatestCofEpoch)
    complain.at(1, "the epoch " + Excerpt(fields[0]) + " is outside the years 1900 to 2100");
  // The models hold their epoch in single precision; another epoch would be moved.
  if (static_cast<double>(static_cast<float>(epoch)) != epoch)
    complain.at(1, "the epoch " + Excerpt(fields[0]) +
                       " is not a whole year or a binary fraction of one (such as 2027.5 or 2027.25)");
  const std::string_view name = fields[1];
  if (name.size() > kLongestName)
    complain.at(1, "the model's name " + Excerpt(name) + " is longer than 32 characters");
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
      complain.at(1, "the model's name " + Excerpt(name) + " holds a character that is not printable ASCII");
  // Stored only once every check has passed.
  model.epoch = epoch;
  model.name = std::string(name);
  model.releaseDate = std::string(fields[2]);
}

}  // namespace

CofModel ParseCofText(std::string_view text, std::string_view fileName) {
  const Complaint complain(fileName);
  const std::vector<std::string_view> lines = TextLines(text);
  if (lines.empty()) complain.at(1, std::string(kHeaderForm) + ", found an empty file");
  CofModel model;
  ReadHeader(lines[0], complain, model);

  // The terms in order: (n, m) is the one expected next.
  std::vector<double> main, secular;
  int n = 1, m = 0;
  // Declared outside the loop because its final value tells whether an end line was found, and
  // where.
  std::size_t index = 1;
  for (; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const std::size_t number = index + 1;
    if (IsEndLine(line)) {
      if (n == 1 && m == 0) complain.at(number, "missing terms: no term comes before the end line");
      // m is 0 only between degrees. If the file stops after term 2 1, the term due is 2 2, and
      // degree 2 is reported as incomplete.
      if (m != 0)
        complain.at(number, "missing terms: the end line comes where " + std::to_string(n) + " " +
                                std::to_string(m) + " was expected, and degree " + std::to_string(n) +
                                " is incomplete");
      break;
    }
    const std::vector<std::string_view> fields = Fields(line);
    int termN = 0, termM = 0;
    double values[4] = {};
    NumberRead reads[4] = {};
    // The count guards every index into fields, including those in the loop below. A blank line
    // among the terms has no fields and is refused here too.
    bool parses = fields.size() == 6 && ReadWhole(fields[0], termN) && ReadWhole(fields[1], termM);
    for (int k = 0; parses && k < 4; ++k) {
      reads[k] = ReadNumber(fields[2 + k], values[k]);
      parses = reads[k] != NumberRead::notNumber;
    }
    if (!parses) complain.at(number, std::string(kTermForm) + ", found " + Excerpt(line));
    if (termN > kLargestCofDegree)
      complain.at(number, "degree " + std::to_string(termN) + " is out of range: the highest degree read is 133");
    if (termN < 1 || termM < 0 || termM > termN)
      complain.at(number, "degree and order " + std::to_string(termN) + " " + std::to_string(termM) +
                              " are out of range: expected 1 <= n <= 133 and 0 <= m <= n");
    // Catches skipped and repeated terms alike. From here on n and m are the line's own, so the
    // values can be appended without computing an index.
    if (termN != n || termM != m)
      complain.at(number, "degree and order " + std::to_string(termN) + " " + std::to_string(termM) +
                              " are out of order: expected " + std::to_string(n) + " " + std::to_string(m));
    for (int k = 0; k < 4; ++k)
      if (reads[k] == NumberRead::notFinite)
        complain.at(number, CoefficientName(k, n, m) + " is not a finite number: " + Excerpt(fields[2 + k]));
    // h(n,0) has no place in the model's arrays, so a value other than 0 would be lost silently.
    if (m == 0 && (values[1] != 0 || values[3] != 0))
      complain.at(number, "h(" + std::to_string(n) + ",0) and hdot(" + std::to_string(n) +
                              ",0) must be 0 where the order is 0, found " + Excerpt(fields[3]) + " and " +
                              Excerpt(fields[5]));
    // Degree n adds 2n + 1 values to each array: 3 for degree 1 and 5 for degree 2, 8 = 2 (2 + 2)
    // in all, with g(2,0) at index 3.
    main.push_back(values[0]);
    secular.push_back(values[2]);
    if (m > 0) {
      main.push_back(values[1]);
      secular.push_back(values[3]);
    }
    if (m == n) {
      ++n;
      m = 0;
    } else {
      ++m;
    }
  }
  // Only a loop that ran out of lines gets here with this index; an end line breaks out earlier.
  if (index == lines.size())
    complain.at(lines.size(), "no end line: the file ends without the line of nines after its last term");
  for (std::size_t after = index + 1; after < lines.size(); ++after)
    if (!IsBlank(lines[after]) && !IsEndLine(lines[after]))
      complain.at(after + 1, "text after the end line: " + Excerpt(lines[after]));

  // n is already one past the last complete degree: after term 2 2 it is 3, and the degree is 2.
  // The check at the end line ensures at least 1.
  model.degree = n - 1;
  model.main = std::move(main);
  model.secular = std::move(secular);
  return model;
}

CofModel ReadCofFile(const std::string& path) {
  const Complaint complain(path);
  const TextFile file = ReadTextFile(path, kLargestCofFile);
  switch (file.status) {
    case TextFileStatus::read:
      // The model owns its strings and vectors, so it stays valid after file is gone.
      return ParseCofText(file.text, path);
    case TextFileStatus::notRegular:
      complain.whole("is not a regular file");
    case TextFileStatus::tooLarge:
      complain.whole("is larger than 1 MiB");
    // Both end in the message below, which adds the reason the reader gave.
    case TextFileStatus::missing:
    case TextFileStatus::failed:
      break;
  }
  complain.whole("cannot be opened: " + file.reason);
}

}  // namespace norvane
