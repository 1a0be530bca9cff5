// The C-library conventions of typed numbers and formatted texts, whatever the locale.
#include "edit_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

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

TEST(EditText, PointDecimalWhateverTheLocale) {
  // A locale with a decimal comma, when the machine has one.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(CFormat("%7.2f", 2011.27f), "2011.27");
  EXPECT_EQ(CAtof("45.5"), 45.5);
  std::setlocale(LC_ALL, saved.c_str());
  if (!german) GTEST_SKIP() << "no de_DE.UTF-8 locale here to check against";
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
