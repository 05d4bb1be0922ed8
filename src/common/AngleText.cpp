#include "common/AngleText.h"

#include <cmath>

#include "common/AngleConversions.h"
#include "common/NumberText.h"
#include "common/UnitTables.h"
#include "platform/AsciiCase.h"

namespace qm {

namespace {

// The sixteenths of an inch, each right-aligned in six places.
constexpr const char* kSixteenths[16] = {
    "      ", "  1/16", "   1/8", "  3/16", "   1/4", "  5/16", "   3/8", "  7/16",
    "   1/2", "  9/16", "   5/8", " 11/16", "   3/4", " 13/16", "   7/8", " 15/16",
};

constexpr double kInchesPerMetre = 39.37007874015747;

// Right-aligns a text that carries its padding as runs of blanks: every run is cut to one blank and
// a trailing blank goes too; the blanks taken out are put in front.
void MoveBlanksToFront(std::string& text)
{
    std::string kept;
    size_t moved = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i > 0 && text[i - 1] == ' ')
            ++moved;
        else
            kept += text[i];
    }
    if (!kept.empty() && kept.back() == ' ') {
        kept.pop_back();
        ++moved;
    }
    text = std::string(moved, ' ') + kept;
}

bool HasLetter(const std::string& text, char letter)
{
    return text.find(letter) != std::string::npos;
}

void RemoveFirst(std::string& text, char c)
{
    const size_t at = text.find(c);
    if (at != std::string::npos)
        text.erase(at, 1);
}

void TrimLeadingBlanks(std::string& text)
{
    text.erase(0, text.find_first_not_of(' '));
}

// The quadrant (1 to 4) named by N, S, E and W letters, or 0 when the text holds neither N nor S.
int QuadrantFromLetters(const std::string& text)
{
    const bool north = HasLetter(text, 'N');
    const bool south = HasLetter(text, 'S');
    const bool east = HasLetter(text, 'E');
    const bool west = HasLetter(text, 'W');
    if (north)
        return west && !east ? 4 : 1;
    if (south)
        return east ? 2 : (west ? 3 : 1);
    return 0;
}

// A d.mmss angle measured in a quadrant as a whole-circle bearing; quadrant 1, or none (0), keeps it.
double WholeCircleBearing(int quadrant, double angle)
{
    switch (quadrant) {
    case 2: return DegreesToDms(180.0 - DmsToDegrees(angle));
    case 3: return angle + 180.0;  // d.mmss values add directly here
    case 4: return DegreesToDms(360.0 - DmsToDegrees(angle));
    default: return angle;
    }
}

// Turns the first degree sign or "%%D" code into a decimal point and drops the first minutes mark,
// so that the degrees, minutes and seconds read as one d.mmss number.
void DegreeMarksToDecimalPoint(std::string& text)
{
    const size_t sign = text.find(kDegreeSign[0]);
    if (sign != std::string::npos) {
        text[sign] = '.';
        RemoveFirst(text, '\'');
    }
    const size_t code = text.find("%%D");
    if (code != std::string::npos) {
        text[code] = '.';
        text.erase(code + 1, 2);
        RemoveFirst(text, '\'');
    }
}

}  // namespace

void PadToWidth(std::string& text, int width)
{
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
}

void FormatDmsText(double dms, std::string& text)
{
    text.clear();
    if (!std::isfinite(dms))
        return;
    const std::string number = FormatC("%8.4f", dms);
    const size_t point = number.find('.');
    text = number.substr(0, point) + kDegreeSign + number.substr(point + 1, 2) + "'" +
           number.substr(number.size() - 2) + "\"";
}

void FormatFeetInches(double metres, std::string& text)
{
    if (text.empty())
        return;
    const int width = static_cast<int>(text.size());
    if (!std::isfinite(metres)) {
        text = std::string(text.size(), ' ');
        return;
    }
    const bool negative = metres < 0.0;
    const double length = std::fabs(metres) + 0.00005;
    double feet = std::floor(length * kFeetPerMetre);
    double inches = length * kInchesPerMetre - 12.0 * feet;
    // The two factors round differently, so the inches can come out a hair outside 0 up to 12;
    // the whole feet are right then and the hair is rounding.
    if (inches < 0.0) {
        inches = 0.0;
    } else if (inches >= 12.0) {
        inches -= 12.0;
        feet += 1.0;
    }
    const double wholeInches = std::floor(inches);
    const int sixteenths = static_cast<int>(std::floor((inches - wholeInches) * 16.0));
    const bool shownAsZero = feet == 0.0 && wholeInches == 0.0 && sixteenths == 0;
    if (negative && !shownAsZero)
        feet = -feet;
    text = FormatC("%1.0f'%2.0f%s", feet, wholeInches, kSixteenths[sixteenths]);
    MoveBlanksToFront(text);
    PadToWidth(text, width);
}

void FormatQuadrantBearing(std::string& text)
{
    if (text.empty())
        return;
    const int width = static_cast<int>(text.size());
    const double bearing = ParseBearingText(text, false);
    std::string angle;
    if (bearing <= 90.0) {
        text = "N" + text + " E";
    } else if (bearing <= 180.0) {
        FormatDmsText(DegreesToDms(180.0 - DmsToDegrees(bearing)), angle);
        text = "S" + angle + " E";
    } else if (bearing <= 270.0) {
        FormatDmsText(DegreesToDms(DmsToDegrees(bearing) - 180.0), angle);
        text = "S" + angle + " W";
    } else if (bearing <= 360.0) {
        FormatDmsText(DegreesToDms(360.0 - DmsToDegrees(bearing)), angle);
        text = "N" + angle + " W";
    }
    PadToWidth(text, width);
}

void ConvertToQuadrantBearingIf(std::string& text, bool quadrant)
{
    if (quadrant)
        FormatQuadrantBearing(text);
}

double ParseBearingText(std::string text, bool quadrantDigit)
{
    text = UpperAscii(std::move(text));
    int quadrant = QuadrantFromLetters(text);
    if (quadrant != 0) {
        std::erase_if(text, [](char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; });
    } else if (quadrantDigit) {
        TrimLeadingBlanks(text);
        if (text.empty())
            return 0.0;
        quadrant = text[0] >= '2' && text[0] <= '4' ? text[0] - '0' : 1;
        text.erase(0, 1);
    }
    TrimLeadingBlanks(text);
    DegreeMarksToDecimalPoint(text);
    const double angle = ReadLeadingDouble(text);
    return WholeCircleBearing(quadrant, angle);
}

}  // namespace qm
