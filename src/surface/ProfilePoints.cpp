/*
 * Keeps the points calculated along a line over a surface in chainage and offset order, turns them
 * to and from text lines, stores those lines as points and scales the points for two graphs.
 * InsertProfilePoint builds the order that the graph functions rely on, since they emit points as
 * the list holds them. Storing works from the text lines, not from the list, so stored values
 * carry the three decimals shown.
 */
#include "surface/ProfilePoints.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Metres; chainages or offsets no further apart than this count as equal.
constexpr double kSame = 0.001;

bool OnCentreLine(const ProfilePoint& point)
{
    return std::fabs(point.offset) <= kSame;
}

// The scale of a range over a length of the area; a range of 0 counts as 1, so that equal values
// lie on one line.
double Scale(double range, double factor, int length)
{
    // Metres per unit of the area, so callers divide by it. A factor above 1 leaves a margin: a
    // range of 200 at factor 1.05 over 420 gives 0.5, and the full range then spans 400. The lower
    // limit of 1 on the length avoids dividing by zero.
    return ((range == 0.0 ? 1.0 : range) * factor) / std::max(length, 1);
}

struct Range {
    // Starts inverted, so the first value added sets both ends. With nothing added Span is
    // negative, but then the callers have no point to scale.
    double low = 1e300;
    double high = -1e300;
    void Add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    double Span() const { return high - low; }
};

}  // namespace

bool InsertProfilePoint(ProfilePointList& list, std::unique_ptr<ProfilePoint> point)
{
    const double a = point->chainage;
    const double o = point->offset;
    auto it = list.begin();
    while (it != list.end()) {
        const double b = (*it)->chainage;
        if (b - kSame > a)
            break;
        if (b + kSame <= a) {
            ++it;
            continue;
        }
        // The points of this chainage, by offset.
        for (; it != list.end() && std::fabs((*it)->chainage - a) <= kSame; ++it) {
            if (std::fabs((*it)->offset - o) <= kSame)
                return false;
            // The first larger offset marks the place: with offsets -5, 0 and 5 listed at this
            // chainage, 2 goes before 5.
            if ((*it)->offset - kSame > o)
                break;
        }
        break;
    }
    // Here `it` is the first point that sorts after the new one, or the end, which also serves an
    // empty list.
    list.insert(it, std::move(point));
    return true;
}

void FreeProfilePointList(ProfilePointList& list)
{
    ProfilePointList().swap(list);
}

std::string ProfileListLine(const ProfilePoint& point, int distanceUnit)
{
    const auto shown = [distanceUnit](double metres) { return MetresToDisplayValue(distanceUnit, metres); };
    return FormatC("CH %10.3f Off %8.3f E %8.3f N %8.3f Ht %8.3f", shown(point.chainage), shown(point.offset),
                   shown(point.easting), shown(point.northing), shown(point.height));
}

bool ReadProfileListLine(const std::string& line, ProfilePoint& point)
{
    // The words must match those ProfileListLine writes.
    return ScanC(line.c_str(), "CH %lf Off %lf E %lf N %lf Ht %lf", &point.chainage, &point.offset,
                 &point.easting, &point.northing, &point.height) == 5;
}

int StoreProfilePoints(CPointStore& store, const std::vector<std::string>& lines,
                       const ProfileStoreSettings& settings)
{
    int number = settings.firstNumber;
    int stored = 0;
    double firstChainage = 0.0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ProfilePoint shown;
        // An unreadable line ends the run too; points already added stay in the store.
        if (!ReadProfileListLine(lines[k], shown))
            break;
        // Converted first, because the chain and start offset applied below are in metres.
        for (double* value : {&shown.chainage, &shown.offset, &shown.easting, &shown.northing, &shown.height})
            DisplayToMetres(settings.distanceUnit, *value);
        if (k == 0)
            firstChainage = shown.chainage;
        if (settings.asCrossSection) {
            // The offset must be taken before the chainage is overwritten. With a first chainage
            // of 100 and a start offset of 20, a point at 115 gets offset -5.
            shown.offset = shown.chainage - firstChainage - settings.startOffset;
            shown.chainage = settings.chain;
        }
        PointValues values;
        values.layer = settings.layer;
        values.easting = shown.easting;
        values.northing = shown.northing;
        values.height = shown.height;
        values.code = settings.code;
        values.description = settings.description;
        values.road = settings.road;
        values.chainage = shown.chainage;
        values.offset = shown.offset;
        if (store.AddPoint(values, number, false, true) == kNotFound)
            break;
        ++stored;
        ++number;
    }
    return stored;
}

std::vector<GraphPoint> LongSectionLine(const ProfilePointList& list, int width, int height)
{
    Range chainages;
    Range heights;
    for (const auto& point : list) {
        chainages.Add(point->chainage);
        heights.Add(point->height);
    }
    // The ranges include points off the centre line, so the line drawn may not fill its share of
    // the area.
    const double xScale = Scale(chainages.Span(), 1.05, width);
    const double yScale = Scale(heights.Span(), 1.5, height);
    std::vector<GraphPoint> line;
    for (const auto& point : list)
        if (OnCentreLine(*point))
            line.push_back({(point->chainage - chainages.low) / xScale + 10.0,
                            height - (point->height - heights.low) / yScale - 10.0});
    return line;
}

std::vector<double> CrossSectionChainages(const ProfilePointList& list)
{
    std::vector<double> chainages;
    for (const auto& point : list) {
        if (OnCentreLine(*point))
            continue;
        // The first chainage found stands for later ones within the tolerance.
        const bool listed = std::any_of(chainages.begin(), chainages.end(), [&point](double c) {
            return std::fabs(c - point->chainage) <= kSame;
        });
        if (!listed)
            chainages.push_back(point->chainage);
    }
    return chainages;
}

std::vector<GraphPoint> CrossSectionLine(const ProfilePointList& list, double chainage, int width, int height)
{
    // Tests chainage alone, so a centre line point at this chainage is part of the section.
    const auto inSection = [chainage](const ProfilePoint& point) {
        return std::fabs(point.chainage - chainage) <= kSame;
    };
    Range offsets;
    Range heights;
    for (const auto& point : list)
        if (inSection(*point)) {
            offsets.Add(point->offset);
            heights.Add(point->height);
        }
    const double xScale = Scale(offsets.Span(), 1.1, width);
    const double yScale = Scale(heights.Span(), 1.75, height);
    std::vector<GraphPoint> line;
    for (const auto& point : list)
        if (inSection(*point))
            line.push_back({(point->offset - offsets.low) / xScale + 5.0,
                            height - (point->height - heights.low) / yScale - 10.0});
    return line;
}

}  // namespace qm
