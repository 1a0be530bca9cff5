#include "report_text.h"

#include <locale.h>

#include <cstdarg>
#include <cwchar>

namespace norvane::report {

namespace {

// Switches the calling thread to the "C" numeric conventions while it lives, so
// that a program which adopted the user's locale (as GUI toolkits do) still
// writes "0.003390" and not "0,003390".
class ClassicNumbers {
 public:
  ClassicNumbers() : classic_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
    if (classic_) previous_ = uselocale(classic_);
  }
  ~ClassicNumbers() {
    if (!classic_) return;
    uselocale(previous_);
    freelocale(classic_);
  }
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  locale_t classic_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

std::wstring format(const wchar_t* format, ...) {
  ClassicNumbers classic;
  wchar_t buffer[512];
  va_list args;
  va_start(args, format);
  int written = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, args);
  va_end(args);
  return written < 0 ? std::wstring() : std::wstring(buffer, static_cast<std::size_t>(written));
}

std::wstring widen(const char* text) {
  std::wstring wide;
  for (; *text; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

}  // namespace norvane::report
