/*
 * Steps a label by rewriting its text in place. The label is cut at its first digit, and the
 * number read from there is changed and printed back behind the kept letters. The single steps up
 * and down share one path, which fills an empty label before the addition would refuse it and
 * trims the result.
 */
#include "common/LabelCounter.h"

#include "common/NumberText.h"
#include "common/TextBlanks.h"

#include <string_view>

namespace qm {

namespace {

// Where the number of a label starts: at its first digit; npos when the label has no digit.
std::size_t NumberStart(std::string_view label)
{
    return label.find_first_of("0123456789");
}

int Code(char c)
{
    // The cast keeps codes above 127 positive where char is signed, as the range test in Add
    // needs.
    return static_cast<unsigned char>(c);
}

}  // namespace

bool CLabelCounter::Add(long n)
{
    if (label_.empty())
        return false;

    const std::size_t numberStart = NumberStart(label_);
    if (numberStart == std::string::npos) {
        long code = 0;
        if (__builtin_add_overflow(long{Code(label_.back())}, n, &code) || code < 1 || code > 255)
            return false;
        label_.back() = static_cast<char>(code);
        return true;
    }

    long number = 0;
    if (__builtin_add_overflow(ReadLeadingLong(std::string_view(label_).substr(numberStart)), n, &number))
        return false;
    // A007 plus 1 becomes A8: leading zeros and text behind the number are not kept.
    label_ = FormatC("%s%ld", label_.substr(0, numberStart).c_str(), number);
    return true;
}

bool CLabelCounter::Next()
{
    return Step(1);
}

bool CLabelCounter::Previous()
{
    return Step(-1);
}

bool CLabelCounter::Step(long n)
{
    if (label_.empty()) {
        label_ = "1";
        return true;
    }
    const bool stepped = Add(n);
    label_ = std::string(TrimBlanks(label_));
    return stepped;
}

void CLabelCounter::Split(int& letterIndex, long& number) const
{
    const std::size_t numberStart = NumberStart(label_);
    letterIndex = label_.empty() || numberStart == 0 ? 0 : Code(label_.front()) - 64;
    number =
        numberStart == std::string::npos ? 0 : ReadLeadingLong(std::string_view(label_).substr(numberStart));
}

}  // namespace qm
