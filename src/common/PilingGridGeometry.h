#pragma once

#include "common/WorldPoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Piling grids: columns run along the first axis and are named by letters (A to Z, then AA to ZZ),
// rows run along the second axis and are numbered. Node (0, 0) lies at the first-axis origin and is
// named by the grid's start reference (the first-axis label followed by the second-axis label).
// Bearings are decimal degrees clockwise from north.

// The most spacings a spacing list gives; a repeat beyond it is cut there.
inline constexpr std::size_t kMaxPilingSpacings = 100000;

// Reads a grid reference: the first letter (either case; anything before it is passed over) and,
// when a letter follows, the second name the column (A = 1, Z = 26, AA = 27, AZ = 52, BA = 53); the
// digits after them the row (0 without digits). False, with column and row 0, without a letter.
bool ParsePilingGridRef(std::string_view reference, int& column, int& row);

// The reference of a column (1 or more) and row: the inverse of ParsePilingGridRef for columns 1
// to 702.
std::string FormatPilingGridRef(int column, int row);

// The spacings of a list: items "n*d" add the distance d n times (none for n of 0 or less) and the
// reading goes on; the first item without "*" adds its distance count times and ends the list. At
// most 100 items are read, and at most kMaxPilingSpacings spacings are given.
std::vector<double> ParseSpacingList(std::string_view list, int count);

// One grid as the plot parameters hold it.
struct PilingGridValues {
    WorldPoint firstOrigin;
    WorldPoint secondOrigin;
    double firstBearing = 0.0;
    double secondBearing = 0.0;
    std::string firstSpacing;
    int firstCount = 0;
    std::string secondSpacing;
    int secondCount = 0;
    std::string firstLabel;
    std::string secondLabel;
};

// A node of a grid by its column and row index from the start reference.
struct PilingNode {
    int column = 0;
    int row = 0;
};

// A grid's nodes: the spacings of both axes summed, so that any node is found at once, and the
// start reference read.
class PilingGridNodes {
public:
    explicit PilingGridNodes(const PilingGridValues& values);

    // Defined (the first-axis origin's east within ±1e10) with a spacing on both axes.
    bool HasNodes() const { return hasNodes_; }
    // The number of spacings along each axis (the nodes run 0 to this).
    int ColumnSpacings() const { return static_cast<int>(firstSums_.size()) - 1; }
    int RowSpacings() const { return static_cast<int>(secondSums_.size()) - 1; }
    bool IsDefined() const { return defined_; }
    // The axes' bearings in radians, and the first in degrees as the grid holds it.
    double FirstBearing() const { return firstBearing_; }
    double SecondBearing() const { return secondBearing_; }
    double FirstBearingDegrees() const { return firstBearingDegrees_; }
    const WorldPoint& FirstOrigin() const { return firstOrigin_; }
    const WorldPoint& SecondOrigin() const { return secondOrigin_; }
    // The distance along an axis from the origin to node index i (0 to the spacing count).
    double FirstSum(int i) const { return firstSums_[static_cast<std::size_t>(i)]; }
    double SecondSum(int j) const { return secondSums_[static_cast<std::size_t>(j)]; }

    WorldPoint NodePosition(const PilingNode& node) const;
    std::string NodeReference(const PilingNode& node) const;
    // The node a reference names, when it lies on the grid: none when the start labels form no
    // reference, the reference lies before the start or beyond the last spacing, or the grid has no
    // nodes.
    std::optional<PilingNode> NodeOfReference(int column, int row) const;
    // The first node, rows outer and columns inner, nearer to the position than the tolerance.
    // Only the nodes near the position's own axis coordinates are looked at.
    std::optional<PilingNode> FirstNodeWithin(const WorldPoint& position, double tolerance) const;
    // The same by looking at every node.
    std::optional<PilingNode> FirstNodeWithinByScan(const WorldPoint& position, double tolerance) const;

private:
    bool IsWithin(const PilingNode& node, const WorldPoint& position, double tolerance) const;

    bool defined_ = false;
    bool hasNodes_ = false;
    bool startValid_ = false;
    int startColumn_ = 0;
    int startRow_ = 0;
    WorldPoint firstOrigin_;
    WorldPoint secondOrigin_;
    // Spacings all finite and not negative: the sums ascend and can be searched.
    bool ascending_ = false;
    double firstBearingDegrees_ = 0.0;
    double firstBearing_ = 0.0;  // radians
    double secondBearing_ = 0.0;
    std::vector<double> firstSums_;  // 0, s[0], s[0] + s[1], ...
    std::vector<double> secondSums_;
};

// The position a step of the distance along the bearing (radians) away, as the piling grids take
// their steps.
WorldPoint PilingStep(const WorldPoint& from, double bearingRadians, double distance);

// Degrees to radians as the piling grids convert their bearings.
inline constexpr double kPilingRadiansPerDegree = 0.017453292519943295;

}  // namespace qm
