#include "common/ValueExchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/TextBlanks.h"
#include "common/UnitTables.h"
#include "common/Units.h"
#include "platform/AsciiCase.h"

namespace qm {

namespace {

constexpr char kNullWord[] = "NULL";
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kFieldWidth = 8;
constexpr int kBearingFieldWidth = 10;

// What a read takes of a field: its first characters, without the blanks around them.
std::string_view FieldText(std::string_view text)
{
    return TrimBlanks(text.substr(0, kFieldTextLimit));
}

bool IsNullWord(std::string_view text)
{
    return EqualIgnoringAsciiCase(text, kNullWord);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsDigit);
}

// The mark an angle unit shows after its number, upper-cased: 100.0000G in grads, 1600.000MIL in
// mils; none for the others.
std::string_view AngleUnitMark(int angleUnit)
{
    switch (angleUnit) {
    case kGrads: return "G";
    case kMils: return "MIL";
    default: return {};
    }
}

// Whether what is left of a bearing without its letters and marks is a number that can be read:
// digits with blanks, decimal points and degree signs between them, and a leading minus when
// signed.
bool IsBearingNumber(std::string_view text, bool signedFlag)
{
    constexpr char kDegreeSign = '\xB0';  // Windows-1252
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool sign = signedFlag && i == 0 && c == '-';
        if (!IsDigit(c) && !sign && c != '.' && c != ' ' && c != kDegreeSign)
            return false;
    }
    return HasDigit(text);
}

// Whether a text after its sign is feet and inches: digits with blanks, decimal points, the feet
// and inch marks and the slash of a fraction of an inch.
bool IsFeetAndInches(std::string_view text)
{
    const auto allowed = [](char c) {
        return IsDigit(c) || c == ' ' || c == '.' || c == '\'' || c == '"' || c == '/';
    };
    return std::all_of(text.begin(), text.end(), allowed) && HasDigit(text);
}

// Whether a text after its sign is one finite number, followed at most by blanks and the
// distance unit's suffix (12.5m, 10 ft).
bool IsNumberInUnit(std::string_view text, int distanceUnit)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [numberEnd, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || !std::isfinite(value))
        return false;
    const std::string_view rest =
        TrimBlanks(std::string_view(numberEnd, static_cast<std::size_t>(end - numberEnd)));
    return rest.empty() || EqualIgnoringAsciiCase(rest, DistanceUnitOf(distanceUnit).suffix);
}

// The quadrant named by the letters of an upper-cased text: N is 1, or 4 with a W and no E; S is 2
// with an E, 3 with a W. 0 when the letters name none (N or S alone, or neither).
int QuadrantOfLetters(const std::string& text)
{
    const bool east = text.find('E') != std::string::npos;
    const bool west = text.find('W') != std::string::npos;
    if (text.find('N') != std::string::npos) {
        if (west && !east)
            return 4;
        return east || west ? 1 : 0;
    }
    if (text.find('S') != std::string::npos)
        return east ? 2 : (west ? 3 : 0);
    return 0;
}

// The number of a bearing field without its letters and marks: digits (and a leading minus when
// signed) are kept, and the first other character, such as a degree sign, becomes the decimal point,
// so that 12°3015 reads as 12.3015.
double ReadBearingNumber(std::string_view text, bool signedFlag)
{
    std::string number(text);
    for (size_t i = 0; i < number.size(); ++i) {
        const bool digit = number[i] >= '0' && number[i] <= '9';
        const bool sign = signedFlag && i == 0 && number[i] == '-';
        if (!digit && !sign) {
            number[i] = '.';
            break;
        }
    }
    return ReadLeadingDouble(number);
}

// The whole-circle bearing in decimal degrees of an angle measured in a quadrant.
double WholeCircleDegrees(int quadrant, double degrees)
{
    switch (quadrant) {
    case 2: return 180.0 - degrees;
    case 3: return degrees + 180.0;
    case 4: return 360.0 - degrees;
    default: return degrees;
    }
}

// The whole text as one number of type T, blanks around it and a plus sign allowed.
template <typename T>
std::optional<T> ReadWholeText(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ReadBearingField(std::string_view field, int angleUnit, bool signedFlag)
{
    const std::string_view trimmed = FieldText(field);
    if (IsNullWord(trimmed))
        return kNullValue;
    std::string text = UpperAscii(std::string(trimmed));
    const int quadrant = QuadrantOfLetters(text);
    std::erase_if(
        text, [](char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W' || c == '"' || c == '\''; });
    std::string_view number = TrimBlanks(text);
    if (const std::string_view mark = AngleUnitMark(angleUnit); !mark.empty() && number.ends_with(mark))
        number = TrimBlanks(number.substr(0, number.size() - mark.size()));
    if (!IsBearingNumber(number, signedFlag))
        return std::nullopt;
    double dms = ReadBearingNumber(number, signedFlag);

    // Letters name the quadrant, so the number is only an angle in its unit; without them the
    // quadrant unit reads the quadrant from the number's hundreds.
    int unit = angleUnit;
    if (unit == kQuadrants && (signedFlag || quadrant != 0))
        unit = kDegrees;
    DisplayAngleToDms(unit, dms);
    if (quadrant > 1)
        dms = DegreesToDms(WholeCircleDegrees(quadrant, DmsToDegrees(dms)));
    return dms;
}

std::optional<double> ReadRequiredBearingField(std::string_view text, int angleUnit, bool signedFlag)
{
    const std::optional<double> dms = ReadBearingField(text, angleUnit, signedFlag);
    if (!dms || IsNullValue(*dms))
        return std::nullopt;
    return dms;
}

std::string BearingFieldText(double dms, int angleUnit)
{
    if (IsNullValue(dms))
        return kNullFieldText;
    std::string text;
    FormatAngle(angleUnit, DmsToDegrees(dms) * kRadiansPerDegree, text, kBearingFieldWidth);
    return text;
}

bool IsBlankDistanceField(std::string_view field)
{
    std::string_view text = FieldText(field);
    if (!text.empty() && text.front() == '-')
        text = TrimBlanks(text.substr(1));
    return text.empty();
}

std::optional<double> ReadDistanceField(std::string_view field, int distanceUnit)
{
    std::string_view text = FieldText(field);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text = TrimBlanks(text.substr(1));
    if (text.empty())
        return std::nullopt;
    const bool feetAndInches = text.find('\'') != std::string_view::npos;
    if (!feetAndInches && IsNullWord(text))
        return kNullValue;
    if (feetAndInches ? !IsFeetAndInches(text) : !IsNumberInUnit(text, distanceUnit))
        return std::nullopt;
    const std::string signedText = (negative ? "-" : "") + std::string(text);
    const double metres = ParseDistance(feetAndInches ? kDecimalFeet : distanceUnit, signedText);
    // A fraction of an inch over 0 gives no length.
    if (IsNullValue(metres))
        return std::nullopt;
    return metres;
}

std::optional<double> ReadRequiredDistanceField(std::string_view text, int distanceUnit)
{
    const std::optional<double> metres = ReadDistanceField(text, distanceUnit);
    if (!metres || IsNullValue(*metres))
        return std::nullopt;
    return metres;
}

std::string DistanceFieldText(double metres, int distanceUnit, int precision)
{
    if (IsNullValue(metres))
        return kNullFieldText;
    if (std::fabs(metres - kBlankDistance) < 0.5)
        return {};
    return FormatDistanceString(distanceUnit, MetresToDisplayValue(distanceUnit, metres), kFieldWidth,
                                precision);
}

std::optional<double> ReadAreaField(std::string_view field, int distanceUnit)
{
    const std::string_view text = FieldText(field);
    if (IsNullWord(text))
        return kNullValue;
    std::optional<double> area = ReadDoubleField(text);
    if (!area)
        return std::nullopt;
    DisplayAreaToMetres(distanceUnit, *area);
    return area;
}

std::string AreaFieldText(double squareMetres, int distanceUnit, int precision)
{
    if (IsNullValue(squareMetres))
        return kNullFieldText;
    AreaToDisplay(distanceUnit, squareMetres);
    return FormatC("%-*.*f", kFieldWidth, std::max(precision, 0), squareMetres);
}

std::optional<double> ReadNullableDoubleField(std::string_view field)
{
    const std::string_view text = FieldText(field);
    if (IsNullWord(text.substr(0, 4)))
        return kNullValue;
    return ReadDoubleField(text);
}

std::string NullableDoubleFieldText(double value, int precision)
{
    if (IsNullValue(value))
        return kNullFieldText;
    return FormatC("%-*.*f", kFieldWidth, std::max(precision, 0), value);
}

std::optional<int> ReadNullableIntField(std::string_view field)
{
    const std::string_view text = FieldText(field);
    if (text.empty() || IsNullWord(text))
        return 0;
    return ReadIntField(text);
}

std::string NullableIntFieldText(int value)
{
    return FormatC("%-*d", kFieldWidth, value);
}

std::optional<int> ReadIntField(std::string_view text)
{
    return ReadWholeText<int>(text);
}

std::optional<double> ReadDoubleField(std::string_view text)
{
    const std::optional<double> value = ReadWholeText<double>(text);
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadPointNumberField(std::string_view text)
{
    const std::optional<int> number = ReadIntField(text);
    if (!number || *number < 1)
        return std::nullopt;
    return number;
}

std::string IntFieldText(int value)
{
    return FormatC("%d", value);
}

std::string DoubleFieldText(double value)
{
    return FormatC("%.15g", value);
}

}  // namespace qm
