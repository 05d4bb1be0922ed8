#pragma once

#include <string>

namespace qm {

// The texts of string labels: values rounded to the label steps, the number formats the steps
// choose, bearings in degrees, minutes and seconds, areas with their unit, the texts of arcs and
// the tags of short segments. Lengths come in metres and are written in the job's distance unit;
// angles come as d.mmss values. Texts are Windows-1252 bytes.

// Whether a label is drawn on a device (screen or paper) or written into a drawing export, which
// spells the degree sign "%%d" and areas with " sq.".
enum class LabelTarget { Device, Export };

// floor(x), plus 1 when the fraction exceeds 0.4999.
double LabelRound(double x);

// The number of decimals a rounding step writes: 0 above 0.99, 1 above 0.099, 2 above 0.0099,
// else 3.
int LabelDecimals(double step);
// Distances, radii, arc lengths, chords and areas: "%1.<decimals>f".
std::string FormatLabelNumber(double value, double step);
// Chainages: the same behind three blanks.
std::string FormatChainageNumber(double value, double step);
// Vertex angles: as chainages, with four decimals for steps of 0.00099 and below.
std::string FormatAngleNumber(double value, double step);

// A distance or radius: rounded to the step when it exceeds 0.001, in the unit, by the step.
std::string DistanceLabelText(double metres, double step, int unit);
// An arc length or chord: floored to the step when it exceeds 0.001, in the unit, by the step.
std::string FlooredDistanceLabelText(double metres, double step, int unit);
// An area in the unit's square measure, rounded to the step when it exceeds 0.0001, then the unit:
// "1234.57 m" and a superscript two on a device, "1234.57 sq. m" in an export. Empty when the
// area's magnitude is 0.005 or less (an open string has none).
std::string AreaLabelText(double squareMetres, double step, int unit, LabelTarget target);
// A point's chainage in the unit, floored to the step when it exceeds 0.0001.
std::string ChainageLabelText(double metres, double step, int unit);
// The angle at a vertex (d.mmss), floored to the step (d.mmss) when it exceeds 0.0001; no degree
// sign.
std::string AngleLabelText(double dms, double step);

// A bearing (d.mmss) rounded to the step (d.mmss) when it exceeds 0.00015: to seconds below 0.006,
// to degrees from 0.6, else to minutes. Sixty seconds carry into the minutes, sixty minutes into
// the degrees and 360 degrees come back to 0.
double RoundBearingToStep(double dms, double step);
// The bearing's label: rounded to the step, written as degrees, the degree sign, two minute digits
// and the minutes mark, two second digits and the seconds mark ("45°30'15""); minutes steps leave
// out the seconds, degree steps the minutes too. With quadrant set, the quadrant form.
std::string BearingLabelText(double dms, double step, LabelTarget target, bool quadrant);

// The tag that stands in for the labels of short segment k in the short-line table: "#k".
std::string ShortLineTag(int number);

// The formatted numbers of an arc's labels.
struct ArcLabelValues {
    std::string radius;
    std::string length;
    std::string chord;
    std::string chordBearing;
};
// The arc's two label lines: arc length and radius, then the chord bearing and the chord when
// bearings are on too; the chord bearing alone with bearings only; else the chord alone below.
void ArcLabelTexts(const ArcLabelValues& values, bool distanceOn, bool bearingOn, std::string& text1,
                   std::string& text2);

}  // namespace qm
