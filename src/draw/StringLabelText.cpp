#include "draw/StringLabelText.h"

#include "common/AngleConversions.h"
#include "common/AngleText.h"
#include "common/NumberText.h"
#include "common/Units.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace qm {

namespace {

// A fraction above this rounds up.
constexpr double kRoundUpFraction = 0.4999;
// Steps up to these leave the value as it is.
constexpr double kDistanceRoundingFrom = 0.001;
constexpr double kAreaRoundingFrom = 0.0001;
constexpr double kChainageRoundingFrom = 0.0001;
constexpr double kAngleRoundingFrom = 0.0001;
constexpr double kBearingRoundingFrom = 0.00015;
// Bearing steps below this round the seconds (and keep them in the text), from the other the
// degrees; between them the minutes. Steps above the seconds' limit leave the seconds out of the
// text, from the last limit the minutes as well.
constexpr double kSecondsStepLimit = 0.006;
constexpr double kDegreeStepsFrom = 0.6;
constexpr double kMinutesShownBelow = 1.0;
constexpr std::size_t kSecondsPartLength = 3;  // two digits and the mark
constexpr std::size_t kMinutesPartLength = 6;  // minutes and seconds with their marks
// Sixty seconds or minutes read as anything above this.
constexpr double kFullSixty = 59.99;
// Floors to a step and d.mmss digits are taken this little above the value (in step units or in
// degrees), so that a value on a step or a minute is not read as just below it.
constexpr double kStepTolerance = 1e-7;
constexpr double kDmsDigitTolerance = 1e-7;
constexpr double kFullTurnDegrees = 360.0;
// Areas up to this magnitude are not labelled.
constexpr double kSmallestArea = 0.005;

constexpr char kExportDegreeCode[] = "%%d";
constexpr char kMinutesMark[] = "'";
constexpr char kSecondsMark[] = "\"";
constexpr char kSquaredSign[] = "\xB2";
constexpr char kExportAreaWord[] = " sq.";
constexpr char kChainageIndent[] = "   ";
constexpr char kRadiusPrefix[] = "R ";
constexpr char kArcLengthPrefix[] = "A ";
constexpr char kChordPrefix[] = "C ";
constexpr char kArcPartGap[] = "  ";

// A value with that many decimals as "%1.*f" writes it in the C locale. Labels are written by the
// ten thousand at every repaint: the conversion is the C library's exact one without its format
// parsing (values too long for the buffer still take the printf route).
std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return FormatC("%1.*f", decimals, value);
    return std::string(buffer, end);
}

double RoundToStep(double value, double step)
{
    return LabelRound(value / step) * step;
}

double FloorToStep(double value, double step)
{
    return std::floor(value / step + kStepTolerance) * step;
}

// An angle step (d.mmss) in degrees, to the nearest thousandth of a second: DmsToDegrees reads a
// typed angle a ten-thousandth of a second high, which a step would repeat over every step of a
// turn (a step of two seconds would floor 90 degrees to 89°59'58").
double StepInDegrees(double step)
{
    constexpr double kThousandthsPerDegree = 3600.0 * 1000.0;
    return std::round(DmsToDegrees(step) * kThousandthsPerDegree) / kThousandthsPerDegree;
}

// Degrees of a full turn or more come back by one turn.
double WithinOneTurn(double degrees)
{
    return degrees >= kFullTurnDegrees ? degrees - kFullTurnDegrees : degrees;
}

}  // namespace

double LabelRound(double x)
{
    const double whole = std::floor(x);
    return x - whole > kRoundUpFraction ? whole + 1 : whole;
}

int LabelDecimals(double step)
{
    if (step > 0.99)
        return 0;
    if (step > 0.099)
        return 1;
    if (step > 0.0099)
        return 2;
    return 3;
}

std::string FormatLabelNumber(double value, double step)
{
    return FixedText(value, LabelDecimals(step));
}

std::string FormatChainageNumber(double value, double step)
{
    return kChainageIndent + FormatLabelNumber(value, step);
}

std::string FormatAngleNumber(double value, double step)
{
    const int decimals = step > 0.00099 ? LabelDecimals(step) : 4;
    return kChainageIndent + FixedText(value, decimals);
}

std::string DistanceLabelText(double metres, double step, int unit)
{
    double length = step > kDistanceRoundingFrom ? RoundToStep(metres, step) : metres;
    MetresToDisplay(unit, length);
    return FormatLabelNumber(length, step);
}

std::string FlooredDistanceLabelText(double metres, double step, int unit)
{
    double length = step > kDistanceRoundingFrom ? FloorToStep(metres, step) : metres;
    MetresToDisplay(unit, length);
    return FormatLabelNumber(length, step);
}

std::string AreaLabelText(double squareMetres, double step, int unit, LabelTarget target)
{
    double area = squareMetres;
    AreaToDisplay(unit, area);
    if (!(std::fabs(area) > kSmallestArea))
        return {};
    if (step > kAreaRoundingFrom)
        area = RoundToStep(area, step);
    std::string text = FormatLabelNumber(area, step);
    if (target == LabelTarget::Export) {
        text += kExportAreaWord;
        AppendDistanceSuffix(unit, text, true);
    } else {
        AppendDistanceSuffix(unit, text, true);
        text += kSquaredSign;
    }
    return text;
}

std::string ChainageLabelText(double metres, double step, int unit)
{
    double chainage = metres;
    MetresToDisplay(unit, chainage);
    if (step > kChainageRoundingFrom)
        chainage = FloorToStep(chainage, step);
    return FormatChainageNumber(chainage, step);
}

std::string AngleLabelText(double dms, double step)
{
    double angle = dms;
    if (step > kAngleRoundingFrom)
        angle = DegreesToDms(FloorToStep(DmsToDegrees(dms), StepInDegrees(step)));
    return FormatAngleNumber(angle, step);
}

double RoundBearingToStep(double dms, double step)
{
    if (!(step > kBearingRoundingFrom))
        return dms;
    const double v = dms + kDmsDigitTolerance;
    double degrees = std::floor(v);
    double minutes = std::floor(100 * v) - 100 * degrees;
    double seconds = std::floor(10000 * v) - 10000 * degrees - 100 * minutes;
    if (step < kSecondsStepLimit) {
        const double secondsStep = 10000 * step;
        seconds = LabelRound(seconds / secondsStep) * secondsStep;
        if (seconds > kFullSixty) {
            seconds = 0;
            minutes += 1;
        }
        if (minutes > kFullSixty) {
            minutes = 0;
            degrees += 1;
        }
        return WithinOneTurn(degrees) + 0.01 * minutes + 0.0001 * seconds;
    }
    if (step >= kDegreeStepsFrom) {
        if (minutes > 30)
            degrees += 1;
        return WithinOneTurn(LabelRound(degrees / step) * step);
    }
    const double minutesStep = 100 * step;
    minutes = LabelRound((seconds > 30 ? minutes + 1 : minutes) / minutesStep) * minutesStep;
    if (minutes > kFullSixty) {
        minutes = 0;
        degrees += 1;
    }
    return WithinOneTurn(degrees) + 0.01 * minutes;
}

std::string BearingLabelText(double dms, double step, LabelTarget target, bool quadrant)
{
    const std::string number = FixedText(RoundBearingToStep(dms, step), 4);
    const std::size_t point = number.find('.');
    if (point == std::string::npos || number.size() != point + 5)
        return number;
    std::string text = number.substr(0, point);
    text += target == LabelTarget::Export ? kExportDegreeCode : kDegreeSign;
    text += number.substr(point + 1, 2) + kMinutesMark + number.substr(point + 3, 2) + kSecondsMark;
    if (step >= kMinutesShownBelow)
        text.resize(text.size() - kMinutesPartLength);
    else if (step > kSecondsStepLimit)
        text.resize(text.size() - kSecondsPartLength);
    ConvertToQuadrantBearingIf(text, quadrant);
    return text;
}

std::string ShortLineTag(int number)
{
    return FormatC("#%1d", number);
}

void ArcLabelTexts(const ArcLabelValues& values, bool distanceOn, bool bearingOn, std::string& text1,
                   std::string& text2)
{
    const std::string lengthAndRadius =
        kArcLengthPrefix + values.length + kArcPartGap + kRadiusPrefix + values.radius;
    const std::string chord = kChordPrefix + values.chord;
    if (distanceOn && bearingOn) {
        text1 = lengthAndRadius;
        text2 = values.chordBearing + kArcPartGap + chord;
    } else if (bearingOn) {
        text1.clear();
        text2 = values.chordBearing;
    } else {
        text1 = lengthAndRadius;
        text2 = chord;
    }
}

}  // namespace qm
