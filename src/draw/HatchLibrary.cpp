#include "draw/HatchLibrary.h"

#include "common/DeviceMapping.h"
#include "common/NumberText.h"
#include "draw/DrawingAbortCheck.h"
#include "platform/DeviceContext.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/ProgramFolders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace qm {

namespace {

constexpr char kFileName[] = "hatch";
// A pattern library is a text of tens of kilobytes (a header and a few 79-character family lines a
// pattern): 4 MB holds 50,000 lines.
constexpr std::size_t kLargestHatchFile = 4u << 20;

// The file has always been read through a buffer of 80 characters: a line longer than 79 characters
// (its line feed counted) goes on as a line of its own.
constexpr std::size_t kPieceLength = 79;
// A header's name ends at a comma only within the first characters of its line.
constexpr std::size_t kNameCommaWithin = 32;
// A family line holds angle, origin x and y, offset along and offset across, then its dashes.
constexpr std::size_t kFamilyNumbers = 5;

// Device units per unit of the hatch file.
constexpr double kDeviceUnits = 125.0;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Dash values closer to 0 than this are dots.
constexpr double kDotLimit = 0.001;
// Patterns shorter than this (in device units) are drawn solid; pieces shorter than this are not drawn.
constexpr double kShortest = 1.0;
// A dash that ends this close to the end of a piece is its last; one that ends this close after
// its start draws nothing.
constexpr double kEndTolerance = 0.001;
// Device coordinates this close to a whole unit are that unit, not the one before it.
constexpr double kWholeUnitTolerance = 1e-6;
// Crossings further left than this lie far off any device: their pair is not drawn.
constexpr double kFarLeft = -100000.0;
// Corners this close to a hatch line (device units) lie on it.
constexpr double kOnLine = 1e-7;
// Lines closer together than this (device units) all coincide with the first.
constexpr double kNoSpacing = 1e-6;
// How far a line index may lie off its exact value and still count as a line on the outline's edge.
constexpr double kIndexTolerance = 1e-9;
// The most lines of one family laid on either side of its first line, and the most repetitions of a
// pattern along one piece (more is drawn solid): enough at one device unit for any outline within
// the device range, and a bound on the work whatever the file or the outline holds.
constexpr double kMaxLinesEachSide = 1 << 17;
constexpr double kMaxRepetitions = 1 << 17;
constexpr Rgb kDotColour{0, 0, 0};

// ---- Reading the file ----

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The name of a header line "*NAME,description": up to the first comma when that lies within the
// line's first kNameCommaWithin characters, else the whole rest of the line.
std::string HeaderName(std::string_view line)
{
    const std::size_t comma = line.find(',');
    const std::size_t nameEnd = comma < kNameCommaWithin ? comma : line.size();
    return std::string(line.substr(1, nameEnd - 1));
}

// The comma-separated numbers of a family line, each as atof reads it in the C locale; blanks after
// the last comma are no number.
std::vector<double> ReadNumbers(std::string_view line)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        const bool last = comma == std::string_view::npos;
        const std::string_view field = line.substr(start, last ? std::string_view::npos : comma - start);
        if (!(last && IsBlank(field)))
            numbers.push_back(ReadLeadingDouble(field));
        if (last)
            return numbers;
        start = comma + 1;
    }
}

HatchFamily FamilyOf(const std::vector<double>& numbers)
{
    HatchFamily family;
    family.angle = numbers[0];
    family.originX = numbers[1];
    family.originY = numbers[2];
    family.offsetAlong = numbers[3];
    family.offsetAcross = numbers[4];
    family.dashes.assign(numbers.begin() + kFamilyNumbers, numbers.end());
    return family;
}

// ---- Filling ----

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y};
}

Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}

Vec operator*(double factor, Vec v)
{
    return {factor * v.x, factor * v.y};
}

double Dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}

bool IsFinite(Vec v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A coordinate truncated toward zero, a whole unit missed only by rounding taken as that unit.
int ToDeviceUnit(double value)
{
    const double nearest = std::round(value);
    return TruncateToDevice(std::abs(value - nearest) < kWholeUnitTolerance ? nearest : value);
}

DcPoint ToDevice(Vec v)
{
    return {ToDeviceUnit(v.x), ToDeviceUnit(v.y)};
}

// The outline to hatch: its corners, and whether the last one joins back to the first.
struct Outline {
    std::vector<Vec> corners;
    bool closed = false;
};

Outline OutlineOf(const std::vector<DcPoint>& points)
{
    Outline outline;
    outline.closed = points.size() > 1 && points.front() == points.back();
    const std::size_t count = outline.closed ? points.size() - 1 : points.size();
    outline.corners.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        outline.corners.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    return outline;
}

// One hatch line: the point its dashes repeat from, its direction and the unit normal to its left
// as the drawing is seen.
struct HatchLine {
    Vec start;
    Vec along;
    Vec across;
};

// Where a hatch line meets the outline, and how far that lies along the line from its start.
struct Crossing {
    Vec point;
    double along = 0.0;
};

Crossing CrossingAt(const HatchLine& line, Vec point)
{
    return {point, Dot(point - line.start, line.along)};
}

// Adds the crossings at corners that lie on the line, taken in runs of consecutive corners on it. A
// run where the outline only touches the line (the corners before and after it on one side) is
// crossed at its first and last corner, a single corner twice; a run where the outline passes
// through the line, or that ends an open outline, once. So every line through the inside of a
// closed outline has its crossings in entering and leaving pairs.
void AddCornerCrossings(const Outline& outline, const HatchLine& line, const std::vector<double>& side,
                        std::vector<Crossing>& crossings)
{
    const std::size_t count = side.size();
    // A closed outline is walked from a corner off the line, so that no run wraps round its end.
    std::size_t first = 0;
    if (outline.closed) {
        while (first < count && side[first] == 0.0)
            ++first;
        if (first == count)
            return;
    }
    const auto cornerAt = [&](std::size_t step) { return (first + step) % count; };
    for (std::size_t step = 0; step < count; ++step) {
        if (side[cornerAt(step)] != 0.0)
            continue;
        std::size_t last = step;
        while (last + 1 < count && side[cornerAt(last + 1)] == 0.0)
            ++last;
        const bool hasBefore = step > 0;
        const bool hasAfter = last + 1 < count || outline.closed;
        const Vec runStart = outline.corners[cornerAt(step)];
        if (hasBefore && hasAfter) {
            const bool touches = (side[cornerAt(step - 1)] > 0.0) == (side[cornerAt(last + 1)] > 0.0);
            crossings.push_back(CrossingAt(line, runStart));
            if (touches)
                crossings.push_back(CrossingAt(line, outline.corners[cornerAt(last)]));
        } else if (hasBefore || hasAfter) {
            crossings.push_back(CrossingAt(line, runStart));
        }
        step = last;
    }
}

// The work space of the crossings of one line, kept from line to line.
struct CrossingSearch {
    // How far each corner lies to the left of the line; 0 on it.
    std::vector<double> side;
    // The crossings found, in order along the line.
    std::vector<Crossing> crossings;
};

// The crossings of the line with the outline's edges, in order along the line, into search.crossings.
void FindCrossings(const Outline& outline, const HatchLine& line, CrossingSearch& search)
{
    const std::vector<Vec>& corners = outline.corners;
    const std::size_t count = corners.size();
    std::vector<double>& side = search.side;
    side.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double distance = Dot(corners[i] - line.start, line.across);
        side[i] = std::abs(distance) < kOnLine ? 0.0 : distance;
    }
    std::vector<Crossing>& crossings = search.crossings;
    crossings.clear();
    const std::size_t edges = outline.closed ? count : std::max<std::size_t>(count, 1) - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t j = (i + 1) % count;
        if ((side[i] < 0.0 && side[j] > 0.0) || (side[i] > 0.0 && side[j] < 0.0)) {
            const double t = side[i] / (side[i] - side[j]);
            crossings.push_back(CrossingAt(line, corners[i] + t * (corners[j] - corners[i])));
        }
    }
    AddCornerCrossings(outline, line, side, crossings);
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.along < b.along; });
}

bool IsGap(double value)
{
    return value < -kDotLimit;
}

bool IsDot(double value)
{
    return !IsGap(value) && value < kDotLimit;
}

void DrawSolid(DeviceContext& dc, const Crossing& a, const Crossing& b)
{
    dc.MoveTo(ToDevice(a.point));
    dc.LineTo(ToDevice(b.point));
}

// Draws the piece of a line from crossing a to crossing b (a before b along the line) in the dash
// pattern, which repeats from the line's start.
void DrawHatchSegment(DeviceContext& dc, const HatchLine& line, const Crossing& a, const Crossing& b,
                      const std::vector<double>& dashes, double patternLength)
{
    const double length = b.along - a.along;
    if (patternLength < kShortest || !(length / patternLength <= kMaxRepetitions)) {
        DrawSolid(dc, a, b);
        return;
    }
    // The walk is measured from a, beginning where the repetition of the pattern that holds a begins.
    double phase = std::fmod(a.along, patternLength);
    if (phase < 0.0)
        phase += patternLength;
    double at = -phase;
    const auto pointAt = [&](double fromA) { return a.point + fromA * line.along; };
    bool reachedA = false;
    for (std::size_t i = 0;; i = (i + 1) % dashes.size()) {
        const double value = dashes[i];
        const double end = at + kDeviceUnits * std::abs(value);
        const bool reachesB = end > length - kEndTolerance;
        if (!reachedA) {
            if (end < kEndTolerance) {
                at = end;
                continue;
            }
            if (reachesB) {
                if (!IsGap(value))
                    DrawSolid(dc, a, b);
                return;
            }
            if (IsGap(value)) {
                dc.MoveTo(ToDevice(pointAt(end)));
            } else {
                dc.MoveTo(ToDevice(a.point));
                dc.LineTo(ToDevice(pointAt(end)));
            }
            reachedA = true;
            at = end;
            continue;
        }
        const DcPoint target = ToDevice(reachesB ? b.point : pointAt(end));
        if (IsDot(value))
            dc.SetPixel(target, kDotColour);
        else if (!IsGap(value))
            dc.LineTo(target);
        else if (!reachesB)
            dc.MoveTo(target);
        if (reachesB)
            return;
        at = end;
    }
}

double PatternLength(const std::vector<double>& dashes)
{
    double length = 0.0;
    for (const double value : dashes)
        length += std::abs(value);
    return kDeviceUnits * length;
}

// The indices of a family's lines that lie across the outline, line 0 through the family's origin,
// of which every n-th is laid; low above high when there are none.
struct LineRange {
    double low = 0.0;
    double high = 0.0;
};

LineRange LinesAcross(const std::vector<Vec>& corners, Vec first, Vec across, double spacing, double every)
{
    // Lines that would all coincide: the first one alone.
    if (std::abs(spacing) < kNoSpacing)
        return {0.0, 0.0};
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (const Vec& corner : corners) {
        const double index = Dot(corner - first, across) / spacing;
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    return {std::max(std::ceil(lowest - kIndexTolerance), -kMaxLinesEachSide * every),
            std::min(std::floor(highest + kIndexTolerance), kMaxLinesEachSide * every)};
}

// A rectangle with sides along the axes: left <= right, top <= bottom.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    std::vector<Vec> Corners() const { return {{left, top}, {right, top}, {right, bottom}, {left, bottom}}; }
};

// The part of the drawing that can show on the device, in logical units: the clip area (the whole
// device without one), widened by the pen's width and a unit so that no line that would touch it is
// left out. None when the device reports no extent, which then shows every line.
std::optional<Box> VisibleBoxOf(const DeviceContext& dc)
{
    const int width = dc.GetDeviceCaps(DeviceCap::HorzRes);
    const int height = dc.GetDeviceCaps(DeviceCap::VertRes);
    if (!dc.State().clip && width <= 0 && height <= 0)
        return std::nullopt;
    const DcRect device = dc.State().clip.value_or(DcRect{0, 0, width, height});
    const LogicalMapping mapping = dc.Mapping();
    const double margin =
        1.0 + std::abs(dc.State().pen.width * std::max(std::abs(mapping.scaleX), std::abs(mapping.scaleY)));
    const double x1 = (device.left - margin - mapping.viewportOrigin.x) / mapping.scaleX;
    const double x2 = (device.right + margin - mapping.viewportOrigin.x) / mapping.scaleX;
    const double y1 = (device.top - margin - mapping.viewportOrigin.y) / mapping.scaleY;
    const double y2 = (device.bottom + margin - mapping.viewportOrigin.y) / mapping.scaleY;
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return std::nullopt;
    return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Where a line runs inside the box, as distances along it from its start; low above high when it
// misses the box. Without a box the whole line.
struct Stretch {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

Stretch StretchInside(const std::optional<Box>& box, const HatchLine& line)
{
    Stretch stretch;
    if (!box)
        return stretch;
    const double start[2] = {line.start.x, line.start.y};
    const double direction[2] = {line.along.x, line.along.y};
    const double lowEdge[2] = {box->left, box->top};
    const double highEdge[2] = {box->right, box->bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (direction[axis] == 0.0) {
            if (start[axis] < lowEdge[axis] || start[axis] > highEdge[axis])
                return {1.0, 0.0};
            continue;
        }
        const double enter = (lowEdge[axis] - start[axis]) / direction[axis];
        const double leave = (highEdge[axis] - start[axis]) / direction[axis];
        stretch.low = std::max(stretch.low, std::min(enter, leave));
        stretch.high = std::min(stretch.high, std::max(enter, leave));
    }
    return stretch;
}

// The crossing at a distance along the line, or the crossing itself when it lies there.
Crossing CutAt(const HatchLine& line, const Crossing& crossing, double along)
{
    return along == crossing.along ? crossing : Crossing{line.start + along * line.along, along};
}

// Lines closer together than a device unit cannot be told apart: the step from one line laid to the
// next that puts them at least a unit apart on the device (1 when they already are). A pattern finer
// than the device then shows as the shaded area it looks like, in a bounded number of lines.
double LineStep(const DeviceContext& dc, double spacing)
{
    const LogicalMapping mapping = dc.Mapping();
    const double deviceSpacing =
        std::abs(spacing) * std::min(std::abs(mapping.scaleX), std::abs(mapping.scaleY));
    if (!(deviceSpacing > 0.0) || deviceSpacing >= 1.0)
        return 1.0;
    return std::ceil(1.0 / deviceSpacing);
}

// Draws one family's lines across the outline, where they can show on the device (box): the first
// line, then the lines after it, then those before it. yAxis is 1 where the device's y runs up the
// drawing, -1 where it runs down. False when Escape stopped it.
bool FillFamily(DeviceContext& dc, const Outline& outline, const std::optional<Box>& box, Vec origin,
                double yAxis, const HatchFamily& family, CrossingSearch& search, DrawingAbortCheck* abort)
{
    const double theta = family.angle * kRadiansPerDegree;
    const Vec along{std::cos(theta), yAxis * std::sin(theta)};
    const Vec across{-std::sin(theta), yAxis * std::cos(theta)};
    const Vec first = origin + kDeviceUnits * Vec{family.originX, yAxis * family.originY};
    const Vec step = kDeviceUnits * family.offsetAlong * along + kDeviceUnits * family.offsetAcross * across;
    const double spacing = kDeviceUnits * family.offsetAcross;
    const double patternLength = PatternLength(family.dashes);
    if (!IsFinite(along) || !IsFinite(first) || !IsFinite(step) || !std::isfinite(patternLength))
        return true;
    // Every n-th line when they lie closer than a device unit, from line 0 on both sides.
    const double every = LineStep(dc, spacing);
    LineRange range = LinesAcross(outline.corners, first, across, spacing, every);
    if (box) {
        const LineRange shown = LinesAcross(box->Corners(), first, across, spacing, every);
        range = {std::max(range.low, shown.low), std::min(range.high, shown.high)};
    }
    const auto drawLine = [&](double index) {
        const HatchLine line{first + index * step, along, across};
        FindCrossings(outline, line, search);
        const Stretch shown = StretchInside(box, line);
        const std::vector<Crossing>& crossings = search.crossings;
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const Crossing& a = crossings[i];
            const Crossing& b = crossings[i + 1];
            if (a.point.x < kFarLeft || b.point.x < kFarLeft || b.along - a.along < kShortest)
                continue;
            // Only what can show is laid; the dashes keep their places, measured from the line's start.
            const double from = std::max(a.along, shown.low);
            const double to = std::min(b.along, shown.high);
            if (from < to)
                DrawHatchSegment(dc, line, CutAt(line, a, from), CutAt(line, b, to), family.dashes,
                                 patternLength);
        }
    };
    const auto stopped = [&] { return abort != nullptr && abort->Poll(); };
    for (double index = std::ceil(std::max(range.low, 0.0) / every) * every; index <= range.high;
         index += every) {
        if (stopped())
            return false;
        drawLine(index);
    }
    for (double index = std::floor(std::min(range.high, -1.0) / every) * every; index >= range.low;
         index -= every) {
        if (stopped())
            return false;
        drawLine(index);
    }
    return true;
}

}  // namespace

void CHatchLibrary::Load(const std::string& path)
{
    patterns_.clear();
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, kLargestHatchFile, bytes).empty())
        return;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = NextLinePiece(text, pos, kPieceLength);
        if (!line.empty() && line.front() == '*') {
            patterns_.push_back({HeaderName(line), {}});
        } else if (!patterns_.empty()) {
            const std::vector<double> numbers = ReadNumbers(line);
            if (numbers.size() >= kFamilyNumbers)
                patterns_.back().families.push_back(FamilyOf(numbers));
        }
    }
}

std::string CHatchLibrary::DefaultPath()
{
    const std::string folder = VariableFolder();
    return folder.empty() ? std::string() : FindFileNoCase(folder, kFileName);
}

bool CHatchLibrary::FillPolygon(DeviceContext& dc, double originX, double originY,
                                const std::string& patternName, const std::vector<DcPoint>& points,
                                DrawingAbortCheck* abort) const
{
    const auto pattern = std::find_if(patterns_.begin(), patterns_.end(), [&](const HatchPattern& candidate) {
        return candidate.name == patternName;
    });
    if (pattern == patterns_.end())
        return true;
    const Outline outline = OutlineOf(points);
    const std::optional<Box> box = VisibleBoxOf(dc);
    // Patterns are laid as the drawing is seen: on a device whose y runs down, their y is turned.
    const double yAxis = dc.Mapping().scaleY > 0.0 ? -1.0 : 1.0;
    CrossingSearch search;
    for (const HatchFamily& family : pattern->families) {
        if (!FillFamily(dc, outline, box, {originX, originY}, yAxis, family, search, abort))
            return false;
    }
    return true;
}

}  // namespace qm
