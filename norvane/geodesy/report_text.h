// Helpers for the parameter reports of the coordinate systems (internal).
#pragma once

#include <string>

namespace norvane::report {

// One printf-style line of wide text. Numbers are written with "." as the
// decimal point whatever the process locale. Wide strings go in with %ls.
std::wstring format(const wchar_t* format, ...);

// An 8-bit text as wide text, one character per byte.
std::wstring widen(const char* text);

}  // namespace norvane::report
