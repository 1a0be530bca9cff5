// The C-library conventions of typed numbers and formatted texts, whatever the locale.
#include "edit_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

namespace norvane {
namespace {

TEST(EditText, StrtolAndAtofConventions) {
  struct Case {
    const char* text;
    long whole;
    double number;
  } cases[] = {
      {"", 0, 0.0},          {"abc", 0, 0.0},        {"  -12", -12, -12.0}, {"+7x", 7, 7.0},
      {"45.5", 45, 45.5},    {"-0.25e1", 0, -2.5},   {"12,5", 12, 12.0},    {" 3 4", 3, 3.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CStrtol(c.text), c.whole) << c.text;
    EXPECT_EQ(CAtof(c.text), c.number) << c.text;
  }
  EXPECT_EQ(CStrtol("99999999999999999999999"), LONG_MAX);
  EXPECT_TRUE(std::isinf(CAtof("inf")));
  EXPECT_TRUE(std::isnan(CAtof("nan")));
}

// What the dialog's edits read: a number with blanks around it, nothing for a text with
// no number or with anything but blanks after it; the date edit also a calendar date,
// the start of that day (2026-12-18 is day 351 of 365).
TEST(EditText, TypedNumbersAndDates) {
  const std::optional<double> none;
  struct Case {
    const char* text;
    std::optional<long> whole;
    std::optional<double> number, date;
  } cases[] = {
      {"12", 12, 12.0, 12.0},            {"  -12 ", -12, -12.0, -12.0},   {"\t+7\n", 7, 7.0, 7.0},
      {"45.5", none, 45.5, 45.5},        {"-0.25e1", none, -2.5, -2.5},   {"12abc", none, none, none},
      {"12,5", none, none, none},        {" 3 4", none, none, none},      {"18.12.2026", none, none, none},
      {"2026,5", none, none, none},      {"", none, none, none},          {"abc", none, none, none},
      {"-", none, none, none},           {"nan", none, none, none},       {"12\xB0", none, none, none},
      {"2026-12-18", none, none, 2026 + 351.0 / 365}, {" 2024-7-2 ", none, none, 2024.5},
      {"2026-02-30", none, none, none},  {"2026-12-18x", none, none, none}, {"2026-12", none, none, none},
      // strtod's hexadecimal forms are no decimal numbers ("0x7e0" would be 2016).
      {"0x7e0", none, none, none},       {" -0X1p4", none, none, none},   {"0x10", none, none, none},
  };
  for (const Case& c : cases) {
    const std::optional<TypedInteger> whole = ReadTypedInteger(c.text);
    EXPECT_EQ(whole ? std::optional<long>(whole->value) : std::nullopt, c.whole) << c.text;
    EXPECT_EQ(ReadTypedNumber(c.text), c.number) << c.text;
    EXPECT_EQ(ReadTypedDate(c.text), c.date) << c.text;
  }
  // A NUL inside the text is no blank.
  EXPECT_FALSE(ReadTypedNumber(std::string("12\0" "5", 4)).has_value());
  EXPECT_TRUE(ReadTypedInteger(" -0 ")->negative);
}

// The process in a locale whose decimal separator is a comma, as the Qt program runs
// with a German user's settings; one is compiled with localedef into a scratch folder
// when the machine has none. The previous locale comes back at the end of the scope.
class CommaLocale {
 public:
  CommaLocale() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    saved_ = previous ? previous : "C";
    if (Switch()) return;
    char dir[] = "/tmp/norvane-locale-XXXXXX";
    if (!mkdtemp(dir)) return;
    dir_ = dir;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir_ + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", dir_.c_str(), 1);
    Switch();
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
    if (!dir_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(dir_);
    }
  }
  bool active() const { return active_; }

 private:
  bool Switch() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') return active_ = true;
    return false;
  }
  std::string saved_;
  std::string dir_;
  bool active_ = false;
};

TEST(EditText, PointDecimalWhateverTheLocale) {
  CommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
  EXPECT_EQ(CFormat("%7.2f", 2011.27f), "2011.27");
  EXPECT_EQ(CAtof("45.5"), 45.5);
  EXPECT_EQ(CStrtol("-12"), -12);
}

TEST(EditText, LowByteAndLengthLimit) {
  EXPECT_EQ(EditBytes("12.5"), "12.5");
  // U+00B0 (degree) keeps its low byte 0xB0; U+0131 keeps 0x31 ("1").
  EXPECT_EQ(EditBytes("\u00B0"), "\xB0");
  EXPECT_EQ(EditBytes("\u0131" "2"), "12");
  // A stray continuation byte counts as one character.
  EXPECT_EQ(EditBytes("\x80" "5"), "\x80" "5");
  EXPECT_EQ(EditBytes(std::string(70, '7')).size(), kEditTextLimit);
  EXPECT_EQ(EditBytes(std::string(63, '7') + "\u00B0").size(), kEditTextLimit);
}

TEST(EditText, Utf8FromWide) {
  EXPECT_EQ(Utf8FromWide(L"WMM2010"), "WMM2010");
  EXPECT_EQ(Utf8FromWide(L"\u00B0"), "\u00B0");
}

}  // namespace
}  // namespace norvane
