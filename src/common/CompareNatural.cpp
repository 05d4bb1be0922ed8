/*
 * Orders two texts by walking them side by side, digit runs against digit runs by value and other
 * characters one at a time. The first difference decides. If none turns up, the text with
 * something left sorts last, and then the trimmed lengths decide.
 */
#include "common/CompareNatural.h"

#include "common/TextBlanks.h"
#include "platform/AsciiCase.h"

#include <cstddef>

namespace qm {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int Sign(long long difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// The digit run of text starting at start.
std::string_view DigitRun(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(start, end - start);
}

// Compares two digit runs by value without converting them, so no run is too long.
int CompareDigitRuns(std::string_view a, std::string_view b)
{
    // A run of zeros alone becomes empty, so "0" and "000" have the same value.
    const std::size_t aZeros = a.find_first_not_of('0');
    const std::size_t bZeros = b.find_first_not_of('0');
    a.remove_prefix(aZeros == std::string_view::npos ? a.size() : aZeros);
    b.remove_prefix(bZeros == std::string_view::npos ? b.size() : bZeros);
    // With leading zeros gone, the longer run is the larger number (9 before 10), and runs of
    // equal length order as text.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

}  // namespace

int CompareNatural(bool caseSensitive, std::string_view a, std::string_view b)
{
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    const auto fold = [caseSensitive](char c) { return caseSensitive ? c : UpperAsciiChar(c); };

    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::string_view aRun = DigitRun(a, i);
            const std::string_view bRun = DigitRun(b, j);
            if (const int order = CompareDigitRuns(aRun, bRun); order != 0)
                return order;
            // Runs of equal value can differ in length, as "7" and "007" do, so each index moves
            // by its own run.
            i += aRun.size();
            j += bRun.size();
            continue;
        }
        // Taken as signed, bytes from 0x80 up are negative and sort before ASCII, whether plain
        // char is signed or not.
        const auto aChar = static_cast<signed char>(fold(a[i]));
        const auto bChar = static_cast<signed char>(fold(b[j]));
        if (aChar != bChar)
            return aChar < bChar ? -1 : 1;
        ++i;
        ++j;
    }

    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    if (aLeft != bLeft)
        return aLeft ? 1 : -1;
    return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

}  // namespace qm
