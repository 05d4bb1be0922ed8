/*
 * Formats and reads numbers with a decimal point by running the C library under one shared C
 * locale. The printf and scanf style calls switch the calling thread's locale and restore it on
 * return; the two leading-number readers pass the locale as an argument instead. FormatC hands its
 * arguments to FormatCV, which does the switching and the sizing.
 */
#include "common/NumberText.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace qm {

namespace {

locale_t CLocale()
{
    // Made on first use and not freed, as any thread may have it in use.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::string FormatC(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatCV(format, args);
    va_end(args);
    return text;
}

int ScanC(const char* text, const char* format, ...)
{
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int read = std::vsscanf(text, format, args);
    va_end(args);
    return read;
}

std::string FormatCV(const char* format, va_list args)
{
    CLocaleScope scope;
    char small[256];
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs this copy. A text of 255 characters
    // fits small with its terminator; one of 256 goes to large.
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    if (length < 0 || static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        return length < 0 ? std::string() : std::string(small, static_cast<size_t>(length));
    }
    std::vector<char> large(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    return std::string(large.data(), static_cast<size_t>(length));
}

double ReadLeadingDouble(std::string_view text)
{
    const std::string copy(text);  // strtod needs a terminated text
    return strtod_l(copy.c_str(), nullptr, CLocale());
}

long ReadLeadingLong(std::string_view text)
{
    const std::string copy(text);
    return strtol_l(copy.c_str(), nullptr, 10, CLocale());
}

}  // namespace qm
