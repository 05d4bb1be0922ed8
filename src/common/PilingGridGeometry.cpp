/*
 * Turns the text description of a two-axis piling grid into node positions and references, and
 * finds the node at a given position. The spacing lists become running sums along the axes, so a
 * node's column and row index those sums directly and its position is one step along each axis
 * from the first origin. References are the same indexes shifted by the start column and row
 * parsed from the labels. The search by position solves for the distances along both axes and
 * tests only nearby nodes, falling back to a scan in node order where that cannot work.
 */
#include "common/PilingGridGeometry.h"

#include "common/NumberText.h"
#include "common/PolarGeometry.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

constexpr std::size_t kMaxSpacingItems = 100;
// A grid whose first-axis origin lies beyond this east is not defined.
constexpr double kUndefinedEastLimit = 1e10;
// Axes closer to parallel than this are searched node by node.
constexpr double kSmallestAxisSine = 1e-6;
constexpr int kLettersInAlphabet = 26;
// Parsing stops taking digits once the row reaches this, so the row stays at or below 999999999
// and fits a 32-bit int.
constexpr int kRowLimit = 100000000;

bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The list starts with 0 for the node at the origin, so spacings 3, 3, 4 give 0, 3, 6, 10: one
// more sum than spacings.
std::vector<double> SumsOf(const std::vector<double>& spacings)
{
    std::vector<double> sums{0.0};
    sums.reserve(spacings.size() + 1);
    double sum = 0.0;
    for (double spacing : spacings) {
        sum += spacing;
        sums.push_back(sum);
    }
    return sums;
}

// Zero spacings pass; a negative or non-finite one fails, because the sums would no longer be
// sorted finite values fit for the binary search.
bool AllAscending(const std::vector<double>& spacings)
{
    return std::all_of(spacings.begin(), spacings.end(),
                       [](double spacing) { return std::isfinite(spacing) && spacing >= 0.0; });
}

// The indexes of the sums within [low, high].
std::pair<int, int> IndexRange(const std::vector<double>& sums, double low, double high)
{
    const auto first = std::lower_bound(sums.begin(), sums.end(), low);
    const auto last = std::upper_bound(sums.begin(), sums.end(), high);
    return {static_cast<int>(first - sums.begin()), static_cast<int>(last - sums.begin())};
}

}  // namespace

// Skips everything before the first letter, takes one or two letters and then the digits that
// follow directly: C12 gives column 3 and row 12. Without digits the row is 0; without a letter
// the result is false.
bool ParsePilingGridRef(std::string_view reference, int& column, int& row)
{
    column = 0;
    row = 0;
    std::size_t at = 0;
    while (at < reference.size() && !IsUpperLetter(UpperCase(reference[at])))
        ++at;
    if (at == reference.size())
        return false;
    const int first = UpperCase(reference[at]) - 64;
    ++at;
    if (at < reference.size() && IsUpperLetter(UpperCase(reference[at]))) {
        // AA is 1 * 26 + 1 = 27, the column after Z.
        column = first * kLettersInAlphabet + (UpperCase(reference[at]) - 64);
        ++at;
    } else {
        column = first;
    }
    while (at < reference.size() && reference[at] >= '0' && reference[at] <= '9' && row < kRowLimit) {
        row = row * 10 + (reference[at] - '0');
        ++at;
    }
    return true;
}

std::string FormatPilingGridRef(int column, int row)
{
    std::string text;
    if (column <= kLettersInAlphabet) {
        text.push_back(static_cast<char>(64 + column));
    } else {
        // No letter stands for zero, hence column - 1: column 52 gives 51 / 26 = 1 and 51 % 26 =
        // 25, so AZ.
        text.push_back(static_cast<char>(64 + (column - 1) / kLettersInAlphabet));
        text.push_back(static_cast<char>(65 + (column - 1) % kLettersInAlphabet));
    }
    return text + FormatC("%1d", row);
}

std::vector<double> ParseSpacingList(std::string_view list, int count)
{
    std::vector<double> spacings;
    const auto append = [&spacings](long times, double distance) {
        // Clamping to the room left keeps the list within kMaxPilingSpacings; a negative count
        // adds nothing.
        const auto room = static_cast<long>(kMaxPilingSpacings - spacings.size());
        spacings.insert(spacings.end(), static_cast<std::size_t>(std::clamp(times, 0L, room)), distance);
    };
    std::size_t start = 0;
    for (std::size_t items = 0; items < kMaxSpacingItems && start <= list.size(); ++items) {
        const std::size_t comma = list.find(',', start);
        const std::string_view item =
            list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::size_t star = item.find('*');
        // An item without a star is repeated count times and ends the list: 2*3,4 with count 3
        // gives 3, 3, 4, 4, 4.
        if (star == std::string_view::npos) {
            append(count, ReadLeadingDouble(item));
            break;
        }
        append(ReadLeadingLong(item.substr(0, star)), ReadLeadingDouble(item.substr(star + 1)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return spacings;
}

WorldPoint PilingStep(const WorldPoint& from, double bearingRadians, double distance)
{
    double dE = 0.0;
    double dN = 0.0;
    PolarOffset(bearingRadians, distance, dE, dN);
    return {from.easting + dE, from.northing + dN};
}

PilingGridNodes::PilingGridNodes(const PilingGridValues& values)
    : firstOrigin_(values.firstOrigin), secondOrigin_(values.secondOrigin),
      firstBearingDegrees_(values.firstBearing), firstBearing_(values.firstBearing * kPilingRadiansPerDegree),
      secondBearing_(values.secondBearing * kPilingRadiansPerDegree)
{
    defined_ = std::fabs(values.firstOrigin.easting) <= kUndefinedEastLimit;
    const std::vector<double> first = ParseSpacingList(values.firstSpacing, values.firstCount);
    const std::vector<double> second = ParseSpacingList(values.secondSpacing, values.secondCount);
    hasNodes_ = defined_ && !first.empty() && !second.empty();
    ascending_ = AllAscending(first) && AllAscending(second);
    firstSums_ = SumsOf(first);
    secondSums_ = SumsOf(second);
    // Labels B and 3 make B3, so node (1, 2) is C5.
    const std::string start = values.firstLabel + values.secondLabel;
    startValid_ = ParsePilingGridRef(start, startColumn_, startRow_);
}

WorldPoint PilingGridNodes::NodePosition(const PilingNode& node) const
{
    const WorldPoint alongFirst = PilingStep(firstOrigin_, firstBearing_, FirstSum(node.column));
    return PilingStep(alongFirst, secondBearing_, SecondSum(node.row));
}

std::string PilingGridNodes::NodeReference(const PilingNode& node) const
{
    return FormatPilingGridRef(startColumn_ + node.column, startRow_ + node.row);
}

std::optional<PilingNode> PilingGridNodes::NodeOfReference(int column, int row) const
{
    if (!startValid_ || !hasNodes_)
        return std::nullopt;
    const PilingNode node{column - startColumn_, row - startRow_};
    if (node.column < 0 || node.row < 0 || node.column > ColumnSpacings() || node.row > RowSpacings())
        return std::nullopt;
    return node;
}

bool PilingGridNodes::IsWithin(const PilingNode& node, const WorldPoint& position, double tolerance) const
{
    return DistanceBetween(position, NodePosition(node)) < tolerance;
}

std::optional<PilingNode> PilingGridNodes::FirstNodeWithinByScan(const WorldPoint& position,
                                                                 double tolerance) const
{
    if (!hasNodes_)
        return std::nullopt;
    // Rows outside, columns inside: FirstNodeWithin loops in this order too, so that both return
    // the same node when several lie within the tolerance.
    for (int j = 0; j <= RowSpacings(); ++j)
        for (int i = 0; i <= ColumnSpacings(); ++i)
            if (IsWithin({i, j}, position, tolerance))
                return PilingNode{i, j};
    return std::nullopt;
}

std::optional<PilingNode> PilingGridNodes::FirstNodeWithin(const WorldPoint& position, double tolerance) const
{
    if (!hasNodes_)
        return std::nullopt;
    // position - origin = a u1 + b u2 with u1, u2 the unit steps along the axes.
    const double sine = std::sin(firstBearing_ - secondBearing_);
    // Unsorted sums defeat the binary search, nearly parallel axes make the division by sine blow
    // up, and non-finite values give no usable range.
    if (!ascending_ || std::fabs(sine) < kSmallestAxisSine || !std::isfinite(position.easting) ||
        !std::isfinite(position.northing) || !std::isfinite(tolerance))
        return FirstNodeWithinByScan(position, tolerance);
    const double dE = position.easting - firstOrigin_.easting;
    const double dN = position.northing - firstOrigin_.northing;
    // With bearings of 90 and 0 degrees sine is 1, and a and b are simply dE and dN.
    const double a = (dE * std::cos(secondBearing_) - dN * std::sin(secondBearing_)) / sine;
    const double b = (std::sin(firstBearing_) * dN - std::cos(firstBearing_) * dE) / sine;
    // A node nearer than the tolerance differs by at most tolerance / |sine| along either axis; the
    // margin widens that by far more than the rounding of the sums.
    const double reach = std::fabs(tolerance / sine);
    // Axes 30 degrees apart with tolerance 0.5 give a reach of 1.0 along each axis. The + 1.0
    // keeps the margin above zero when a and reach are both 0.
    const double marginA = reach + 1e-9 * (std::fabs(a) + reach + 1.0);
    const double marginB = reach + 1e-9 * (std::fabs(b) + reach + 1.0);
    const auto [firstColumn, endColumn] = IndexRange(firstSums_, a - marginA, a + marginA);
    const auto [firstRow, endRow] = IndexRange(secondSums_, b - marginB, b + marginB);
    for (int j = firstRow; j < endRow; ++j)
        for (int i = firstColumn; i < endColumn; ++i)
            if (IsWithin({i, j}, position, tolerance))
                return PilingNode{i, j};
    return std::nullopt;
}

}  // namespace qm
