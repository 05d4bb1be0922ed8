/*
 * Builds the text report of the selected strings and opens it as an RTF file. ListSelectedStrings
 * asks for the choices, StringListingLines writes the heading and goes through the selection, and
 * AppendFullStringListing or AppendStringPointLabels adds the lines of one string. Coordinates and
 * distances are kept in metres until they are turned into text. The line helpers depend on
 * matching column widths, so a width changed in one must be balanced in the others. ClosedArea
 * alters the string while it measures and undoes this before returning.
 */
#include "edit/StringListing.h"

#include "common/DoubleArray.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "common/Units.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <cmath>

namespace qm {

namespace {

constexpr std::size_t kIdsRuleLength = 67;
constexpr std::size_t kFullRuleLength = 73;
// A points-only line is written once it grows beyond this.
constexpr std::size_t kLabelLineLength = 70;
constexpr int kLabelWidth = 8;
// The blanks of a vertex line without a leg: a bearing of 19 and a distance of 15.
constexpr std::size_t kNoLegBlanks = 34;
// A misclose below this is a perfect close.
constexpr double kSmallestMisclose = 0.001;
// The plan areas of the string and the surface model agree within this (display units).
constexpr double kAreaAgreement = 0.005;

// Answers as a cancelled dialog does, so ListSelectedStrings returns without writing a report.
class CancelledStringListFormat final : public StringListFormatPrompt {
public:
    std::optional<StringListOptions> Ask() override { return std::nullopt; }
};

struct VertexPlace {
    double easting = 0.0;
    double northing = 0.0;
};

// Empty when the folder gives no coordinates for the vertex, which the full listing treats as a
// missing point.
std::optional<VertexPlace> PlaceOf(CStringFolder& folder, int s, int i)
{
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    if (!folder.GetVertexXYZ(s, i, easting, northing, height))
        return std::nullopt;
    return VertexPlace{easting, northing};
}

std::string FolderLine(const CStringFolder& folder, int s)
{
    return FormatC("Folder: %s    String ID: %s", folder.GetName().c_str(), folder.GetStringId(s).c_str());
}

// Two coordinates in display units in the coordinate order.
std::string Coordinates(const char* format, const VertexPlace& place, const StringListUnits& units)
{
    // The headings in StringListingLines use the same order test; both must change together, or
    // the columns would stand under the wrong names.
    const double e = MetresToDisplayValue(units.distanceUnit, place.easting);
    const double n = MetresToDisplayValue(units.distanceUnit, place.northing);
    return units.coordinateOrder == 0 ? FormatC(format, e, n) : FormatC(format, n, e);
}

std::string Distance(const StringListUnits& units, double metres, int width)
{
    std::string text;
    FormatDistance(units.distanceUnit, MetresToDisplayValue(units.distanceUnit, metres), text, width, 3);
    return text;
}

std::string Bearing(const StringListUnits& units, const VertexPlace& from, const VertexPlace& to, int width)
{
    std::string text;
    FormatAngle(units.angleUnit, BearingBetween(from.easting, from.northing, to.easting, to.northing), text,
                width);
    return text;
}

// The sign tells the turn of the arc, not a negative number: centre 12 gives "     +12" clockwise
// and "     -12" anticlockwise.
std::string FullLabel(const CStringStore& store, int s, int i, bool missing)
{
    const int number = store.GetVertexPoint(s, i);
    const int direction = store.GetArcDirection(s, i);
    std::string label;
    if (direction == kArcNone)
        label = FormatC("%8d", number);
    else
        label = FormatC("%+8d", direction == kArcAnticlockwise ? -number : number);
    // The star makes the label 9 characters wide for a number that fits in 8.
    // AppendFullStringListing prints such a label just on a line of its own, so no column is
    // pushed out.
    if (missing)
        label += '*';
    return label;
}

// The line of an arc centre: radius, arc length and the centre; none when the centre is an end of
// the string or a point of the arc is missing.
std::optional<std::string> ArcCentreLine(CStringFolder& folder, int s, int i, const std::string& label,
                                         const StringListUnits& units)
{
    const int count = folder.GetStore().GetVertexCount(s);
    // An arc needs a vertex on both sides of its centre, and the test also keeps i - 1 and i + 1
    // within the string.
    if (i == 0 || i == count - 1)
        return std::nullopt;
    const std::optional<VertexPlace> start = PlaceOf(folder, s, i - 1);
    const std::optional<VertexPlace> centre = PlaceOf(folder, s, i);
    const std::optional<VertexPlace> end = PlaceOf(folder, s, i + 1);
    if (!start || !centre || !end)
        return std::nullopt;
    const double radius = DistanceBetween(centre->easting, centre->northing, start->easting, start->northing);
    // The difference in chainage across the centre is the arc length: 100 before and 115.7 after
    // give 15.7.
    const double length = folder.GetVertexChainage(s, i + 1) - folder.GetVertexChainage(s, i - 1);
    // The widths 8, 18, 1, 15, 1, 14 and 15 add up to 72, as do the 8, 19, 15, 15 and 15 of
    // PlainVertexLine, so the coordinates of both kinds of line stand in the same columns.
    return label + Distance(units, radius, 18) + "R" + Distance(units, length, 15) + "A" +
           Coordinates("%14.3f%15.3f", *centre, units);
}

// The vertex a leg from vertex i goes to, past an arc centre; -1 when there is none.
int NextLegVertex(const CStringStore& store, int s, int i)
{
    // For vertices 1, 2, +9, 3 the leg from index 1 goes to index 3, as index 2 is a centre. A
    // centre that ends the string leaves nothing beyond it, hence -1.
    const int count = store.GetVertexCount(s);
    if (i >= count - 1)
        return -1;
    if (!store.IsArcCentre(s, i + 1))
        return i + 1;
    return i < count - 2 ? i + 2 : -1;
}

std::string PlainVertexLine(CStringFolder& folder, int s, int i, const VertexPlace& place,
                            const std::string& label, const StringListUnits& units)
{
    std::string line = label;
    const int next = NextLegVertex(folder.GetStore(), s, i);
    const std::optional<VertexPlace> to = next >= 0 ? PlaceOf(folder, s, next) : std::nullopt;
    if (to) {
        // This is the straight line between the two points, also when an arc joins them; the arc
        // length stands on the centre's own line.
        const double distance = DistanceBetween(place.easting, place.northing, to->easting, to->northing);
        line += Bearing(units, place, *to, 19) + Distance(units, distance, 15);
    } else {
        line += std::string(kNoLegBlanks, ' ');
    }
    return line + Coordinates("%15.3f%15.3f", place, units);
}

std::string AreaText(const char* format, double squareMetres, const StringListUnits& units)
{
    double area = squareMetres;
    AreaToDisplay(units.distanceUnit, area);
    std::string text = FormatC(format, area);
    AppendDistanceSuffix(units.distanceUnit, text, false);
    return text;
}

// The area of the string, closed back to its first vertex for the computation when it is open;
// exact is cleared when its ends do not meet. The folder is left as it was.
double ClosedArea(CStringFolder& folder, int s, bool& exact)
{
    // The string must have a vertex, as the first one is read to close it; AppendFullStringListing
    // returns early for an empty string.
    CStringStore& store = folder.GetStore();
    folder.UpdateClosedFlags();
    const bool closing = !store.IsClosed(s);
    if (closing) {
        // The closing vertex repeats the first point number with flags of 0: 1, 2, 3 is measured
        // as 1, 2, 3, 1. The closed flags are renewed after it, because the added vertex has put
        // them out of date.
        folder.InsertVertex(s, -1, store.GetVertexPoint(s, 0), 0);
        folder.UpdateClosedFlags();
    }
    double area = 0.0;
    exact = folder.GetArea(s, area) != 0;
    if (closing) {
        // The count is read again here, so the index is that of the added vertex and not of the
        // last original one.
        folder.RemoveVertex(s, store.GetVertexCount(s) - 1);
        folder.UpdateClosedFlags();
    }
    return area;
}

void AppendSurfaceArea(CReportLines& lines, CStringFolder& folder, int s, double area,
                       const StringListUnits& units, const WorkingSurfaceModel* surface)
{
    CDoubleArray eastings;
    CDoubleArray northings;
    const int count = folder.GetStore().GetVertexCount(s);
    for (int i = 0; i < count; ++i) {
        // Vertices without coordinates are left out, so the polygon joins their neighbours
        // directly and its plan area can differ from the area of the string.
        if (const std::optional<VertexPlace> place = PlaceOf(folder, s, i)) {
            eastings.Add(place->easting);
            northings.Add(place->northing);
        }
    }
    double planArea = 0.0;
    // Without a surface both areas stay 0, so a string area above the agreement limit brings the
    // warnings as well.
    const double slopedArea = surface ? surface->AreaWithinPolygon(eastings, northings, planArea) : 0.0;
    lines.AddLiteral(AreaText("AREA3D    %-10.3f sq.", slopedArea, units));
    // Both areas are converted first because the limit is in display units. A difference of 0.01
    // brings the warnings, one of 0.004 does not.
    double shownArea = area;
    double shownPlanArea = planArea;
    AreaToDisplay(units.distanceUnit, shownArea);
    AreaToDisplay(units.distanceUnit, shownPlanArea);
    if (std::fabs(shownArea - shownPlanArea) > kAreaAgreement) {
        lines.AddLiteral(
            FormatC("Warning Calced area of triangles %8.3f in string does not agree with closed "
                    "area of string",
                    shownPlanArea));
        lines.AddLiteral("Warning Treat 3d area with caution");
    }
}

void AppendMisclose(CReportLines& lines, CStringFolder& folder, int s, double perimeter,
                    const StringListUnits& units)
{
    const int count = folder.GetStore().GetVertexCount(s);
    const std::optional<VertexPlace> first = PlaceOf(folder, s, 0);
    const std::optional<VertexPlace> last = PlaceOf(folder, s, count - 1);
    if (!first || !last)
        return;
    const double misclose = DistanceBetween(last->easting, last->northing, first->easting, first->northing);
    // Returning here also keeps the division below away from zero.
    if (misclose < kSmallestMisclose) {
        lines.AddLiteral("MISCLOSE: Perfect misclose");
        return;
    }
    // The bearing leads from the last vertex back to the first, along the line that would close
    // the string.
    lines.AddLiteral("MISCLOSE:     Bearing" + Bearing(units, *last, *first, 15) +
                     " DISTANCE:" + Distance(units, misclose, 15));
    // The ratio is cut to a whole number: a perimeter of 100 with a misclose of 0.3 is shown as
    // 1:333.
    lines.AddLiteral(FormatC("ACCURACY:     1:%1lld", static_cast<long long>(perimeter / misclose)));
}

}  // namespace

StringListFormatPrompt& StringListFormatPrompt::Fallback()
{
    static CancelledStringListFormat cancelled;
    return cancelled;
}

void AppendFullStringListing(CReportLines& lines, CStringFolder& folder, int s,
                             const StringListOptions& options, const StringListUnits& units,
                             const WorkingSurfaceModel* surface)
{
    // IsClosed below reads these flags, so they are renewed before it is asked.
    folder.UpdateClosedFlags();
    lines.AddLiteral("");
    lines.AddLiteral(FolderLine(folder, s));
    CStringStore& store = folder.GetStore();
    const int count = store.GetVertexCount(s);
    for (int i = 0; i < count; ++i) {
        const std::optional<VertexPlace> place = PlaceOf(folder, s, i);
        const std::string label = FullLabel(store, s, i, !place);
        if (store.IsArcCentre(s, i)) {
            // An arc centre for which no line can be made is left out of the listing, while
            // another vertex with a missing point still shows its label.
            if (const std::optional<std::string> line = ArcCentreLine(folder, s, i, label, units))
                lines.AddLiteral(*line);
        } else if (place) {
            lines.AddLiteral(PlainVertexLine(folder, s, i, *place, label, units));
        } else {
            lines.AddLiteral(label);
        }
    }
    // Measured on the string as it stands, so for an open string the perimeter and the accuracy
    // ratio leave out the closing leg.
    const double perimeter = folder.GetStringLength(s);
    std::string perimeterLine =
        "PERIMETER   " +
        FormatDistanceString(units.distanceUnit, MetresToDisplayValue(units.distanceUnit, perimeter), 10, 3);
    AppendDistanceSuffix(units.distanceUnit, perimeterLine, true);
    lines.AddLiteral(perimeterLine);
    // An open string stops here unless the misclose report is asked for, so the surface area
    // option alone gives no area for it.
    if (count == 0 || (!store.IsClosed(s) && !options.misclose))
        return;
    bool exact = true;
    const double area = ClosedArea(folder, s, exact);
    std::string areaLine = AreaText("AREA          %-10.3f sq.", area, units);
    if (!exact)
        areaLine += "  approximate";
    lines.AddLiteral(areaLine);
    if (options.surfaceArea)
        AppendSurfaceArea(lines, folder, s, area, units, surface);
    if (options.misclose)
        AppendMisclose(lines, folder, s, perimeter, units);
}

void AppendStringPointLabels(CReportLines& lines, CStringFolder& folder, int s)
{
    const CStringStore& store = folder.GetStore();
    const int count = store.GetVertexCount(s);
    std::string line;
    bool afterMissing = false;
    for (int i = 0; i < count; ++i) {
        // The star of the label before takes one column, so this label gives one up: 101 missing
        // and then 102 fill 8 + 1 + 7 = 16 characters, as two plain labels do.
        const int width = afterMissing ? kLabelWidth - 1 : kLabelWidth;
        const int number = store.GetVertexPoint(s, i);
        const int direction = store.GetArcDirection(s, i);
        if (direction == kArcNone)
            line += FormatC("% *d", width, number);
        else
            line += FormatC("%+*d", width, direction == kArcAnticlockwise ? -number : number);
        afterMissing = folder.IsVertexMissing(s, i) != 0;
        if (afterMissing)
            line += '*';
        // With numbers that fit their width, eight labels make 64 characters and stay; the ninth
        // brings the line to 72, or 73 with a star, and it is written out.
        if (line.size() > kLabelLineLength) {
            lines.AddLiteral(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.AddLiteral(line);
}

CReportLines StringListingLines(CQm1Doc& document, const StringListOptions& options,
                                const StringListUnits& units, const std::string& date)
{
    CReportLines lines;
    lines.AddLiteral(FormatC("JOB NAME: %s%s%s", document.GetJobDrive().c_str(),
                             document.GetJobFolder().c_str(), document.GetJobName().c_str()));
    lines.AddLiteral(FormatC("Date:  %s", date.c_str()));
    const std::vector<SelectedString> selected = document.GetSelectedStrings();
    switch (options.form) {
    case StringListForm::IdsOnly:
        lines.AddLiteral(std::string(kIdsRuleLength, '_'));
        for (const SelectedString& string : selected)
            lines.AddLiteral(FolderLine(*string.folder, string.stringIndex));
        break;
    case StringListForm::PointsOnly:
        lines.AddLiteral(std::string(kIdsRuleLength, '_'));
        for (const SelectedString& string : selected) {
            lines.AddLiteral("");
            lines.AddLiteral(FolderLine(*string.folder, string.stringIndex));
            AppendStringPointLabels(lines, *string.folder, string.stringIndex);
        }
        break;
    case StringListForm::Full: {
        // EASTING carries a trailing blank so that both names take 8 characters and the heading
        // keeps its width in either order.
        const char* first = units.coordinateOrder == 0 ? "EASTING " : "NORTHING";
        const char* second = units.coordinateOrder == 0 ? "NORTHING" : "EASTING ";
        lines.AddLiteral(
            FormatC("POINT            BEARING          DISTANCE      %s        %s", first, second));
        lines.AddLiteral(std::string(kFullRuleLength, '_'));
        const WorkingSurfaceModel* surface = document.GetSurfaceModel();
        for (const SelectedString& string : selected)
            AppendFullStringListing(lines, *string.folder, string.stringIndex, options, units, surface);
        break;
    }
    }
    return lines;
}

void ListSelectedStrings(CQm1Doc& document)
{
    const std::optional<StringListOptions> options = StringListFormatPrompt::Current().Ask();
    if (!options)
        return;
    // Made after the dialog has been answered; it lasts until this function returns, so it covers
    // both the building and the opening of the report.
    WaitCursorScope wait;
    const StringListUnits units{document.m_modes.distanceOutputUnit, document.m_modes.bearingOutputUnit,
                                ApplicationOptions::Current().coordinateOrder};
    OpenRtfReport(StringListingLines(document, *options, units, FormatToday('/')),
                  document.GetJobDrive() + document.GetJobFolder() + kStringListReportName, false);
}

}  // namespace qm
