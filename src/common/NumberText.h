#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace qm {

// Number text that does not depend on the user's locale. Job files, exports and the texts the
// program shows write a decimal point, whatever locale Qt has set for the process; every printf-style
// writer and number reader of the program goes through these.

// printf-style formatting in the C locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with the arguments of a caller's own printf-style function.
std::string FormatCV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// scanf-style reading of a text in the C locale; the count of fields read, as sscanf gives it.
int ScanC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// The number at the start of a text, as the C library's atof reads it in the C locale: leading
// blanks are skipped, reading stops at the first character that cannot continue the number, and a
// text that does not start with a number gives 0.
double ReadLeadingDouble(std::string_view text);

// The same for a whole number, as atol reads it; a value beyond the range of long is clamped.
long ReadLeadingLong(std::string_view text);

}  // namespace qm
