/*
 * Turns triangles and points into flat float arrays for the 3D view, three floats a vertex.
 * Triangles are read in one pass, given one plan direction, mapped to drawing space and stored
 * with a normal repeated for each corner. Points go through the same kind of mapping, and their
 * labels follow rules copied beforehand from the display settings. The framing extents are a
 * separate pass over the store, which passes on stored heights and unmapped coordinates.
 */
#include "surface/Scene3DVertices.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "document/ViewDisplaySettings.h"
#include "jobdb/PointStore.h"
#include "surface/TriangleSet.h"

#include <cmath>

namespace qm {

namespace {

// Heights at or beyond this are no heights for the framing.
constexpr double kFramingHeightLimit = 1e10;
// A height label is written for heights below this.
constexpr double kLabelHeightLimit = 1e14;
// A normal is divided by its length when that is above this.
constexpr double kNormalLengthFloor = 0.001;

void AddVertex(std::vector<float>& array, const std::array<double, 3>& p)
{
    for (double coordinate : p)
        array.push_back(static_cast<float>(coordinate));
}

// True when the plan turn from 1 to 2 to 3 is clockwise.
bool TurnsClockwise(const std::array<double, 3>& e, const std::array<double, 3>& n)
{
    // This is the cross product of edges 1-2 and 1-3. For (0, 0), (0, 1), (1, 0) it is 0 x 0 - 1 x
    // 1 = -1, so clockwise; three points in line give 0 and count as not clockwise.
    return (e[1] - e[0]) * (n[2] - n[0]) - (n[1] - n[0]) * (e[2] - e[0]) < 0.0;
}

// The one label of a point, or none.
std::string LabelOf(CPointStore& store, int record, std::int32_t number, double effectiveHeight,
                    const PointLabelRules& rules)
{
    // Once numbers are switched on they decide alone: a number out of range leaves the point
    // without a label instead of trying its height or code.
    if (rules.numbers) {
        if (!rules.numbersInRange || (rules.numbersFrom <= number && number <= rules.numbersTo))
            return FormatC("%1d", number);
        return {};
    }
    const double height = store.GetHeight(record);
    // A height at or above the limit falls through to the code, while one out of range ends
    // without a label. The range is tested on the effective height, but the stored height is the
    // one written.
    if (rules.heights && height < kLabelHeightLimit) {
        if (!rules.heightsInRange ||
            (rules.heightsFrom <= effectiveHeight && effectiveHeight <= rules.heightsTo))
            return FormatC("%.2f", height);
        return {};
    }
    if (rules.codes) {
        const std::string code = store.GetCode(record);
        // Codes compare as text, so "15" lies between "1" and "2". The whole code is compared,
        // though the label keeps its first 8 characters.
        if (!rules.codesInRange || (code >= rules.codesFrom && code <= rules.codesTo))
            return code.substr(0, 8);
    }
    return {};
}

}  // namespace

std::array<double, 3> MirroredNormal(const std::array<double, 3>& p1, const std::array<double, 3>& p2,
                                     const std::array<double, 3>& p3)
{
    // Drawing space holds (E, H, N); a and b are the edges from vertex 1.
    const double aE = p2[0] - p1[0], aH = p2[1] - p1[1], aN = p2[2] - p1[2];
    const double bE = p3[0] - p1[0], bH = p3[1] - p1[1], bN = p3[2] - p1[2];
    // The second and third components have the opposite sign to the plain cross product a x b,
    // which makes a level triangle that is counter-clockwise in plan point up: a = (1, 0, 0) and b
    // = (0, 0, 1) give (0, 1, 0).
    std::array<double, 3> normal{aH * bN - aN * bH, aE * bN - aN * bE, aH * bE - aE * bH};
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    // A triangle with next to no area keeps its short normal undivided, which also avoids dividing
    // by zero.
    if (length > kNormalLengthFloor)
        for (double& component : normal)
            component /= length;
    return normal;
}

TriangleArrays3D BuildTriangleArrays(const CTriangleSet& model, const DrawingMapping3D& mapping)
{
    TriangleArrays3D arrays;
    // The corners of the valid slots, in slot order, each read once.
    const std::vector<CTriangleSet::CornerValues> corners = model.ReadAllCorners();
    // Counts valid slots while i counts all slots: with slot 1 invalid, slot 2 takes corners[1].
    // Advancing it for a skipped slot would give later triangles the wrong corners.
    std::size_t next = 0;
    for (int i = 0; i < model.GetCount() && next < corners.size(); ++i) {
        if (model.IsValid(i) == 0)
            continue;
        CTriangleSet::CornerValues c = corners[next++];
        // Exchanging corners 2 and 3 reverses the turn; all three coordinates must move together
        // or the corners would be mixed.
        if (TurnsClockwise(c.eastings, c.northings)) {
            std::swap(c.eastings[1], c.eastings[2]);
            std::swap(c.northings[1], c.northings[2]);
            std::swap(c.heights[1], c.heights[2]);
        }
        std::array<std::array<double, 3>, 3> p;
        for (std::size_t k = 0; k < 3; ++k)
            p[k] = mapping.Map(c.eastings[k], c.northings[k], c.heights[k]);
        int a = 0;
        int b = 0;
        int d = 0;
        model.GetDesignFlags(i, a, b, d);
        TrianglePass3D& pass = a != 0 && b != 0 && d != 0 ? arrays.design : arrays.other;
        const auto normal = MirroredNormal(p[0], p[1], p[2]);
        for (const auto& vertex : p) {
            AddVertex(pass.vertices, vertex);
            AddVertex(pass.normals, normal);
        }
    }
    return arrays;
}

PointLabelRules PointLabelRules::Of(const ViewDisplaySettings& display)
{
    PointLabelRules rules;
    // Any nonzero setting becomes true, so settings of 1 and 2 give rules that compare equal.
    rules.numbers = display.m_showNumbers != 0;
    rules.numbersInRange = display.m_numbersInRange != 0;
    rules.numbersFrom = display.m_numbersFrom;
    rules.numbersTo = display.m_numbersTo;
    rules.heights = display.m_showHeights != 0;
    rules.heightsInRange = display.m_heightsInRange != 0;
    rules.heightsFrom = display.m_heightsFrom;
    rules.heightsTo = display.m_heightsTo;
    rules.codes = display.m_showCodes != 0;
    rules.codesInRange = display.m_codesInRange != 0;
    rules.codesFrom = display.m_codesFrom;
    rules.codesTo = display.m_codesTo;
    rules.pointsInRange = display.m_pointsInRange != 0;
    rules.pointsFrom = display.m_pointsFrom;
    rules.pointsTo = display.m_pointsTo;
    return rules;
}

PointArrays3D BuildPointArrays(CPointStore& store, const PointLabelRules& rules,
                               const DrawingMapping3D& mapping)
{
    PointArrays3D arrays;
    for (int record = 0; record < store.GetCount(); ++record) {
        const std::int32_t number = store.GetNumber(record);
        const double height = store.GetEffectiveHeight(record);
        if (number <= 0 || IsNullValue(height))
            continue;
        const auto p = mapping.Map(store.GetEasting(record), store.GetNorthing(record), height);
        if (!rules.pointsInRange || (rules.pointsFrom <= number && number <= rules.pointsTo))
            AddVertex(arrays.vertices, p);
        // A label carries its own position because a point may give a vertex and no label, so the
        // two arrays do not match by index.
        std::string label = LabelOf(store, record, number, height, rules);
        if (!label.empty())
            arrays.labels.push_back(
                {{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])},
                 std::move(label)});
    }
    return arrays;
}

Extents3D PointExtentsWithHeights(CPointStore& store)
{
    Extents3D extents;
    for (int record = 0; record < store.GetCount(); ++record) {
        const double height = store.GetHeight(record);
        // The stored height is tested here, not the effective one. A NaN height fails the
        // comparison and is left out too.
        if (store.GetNumber(record) > 0 && std::fabs(height) <= kFramingHeightLimit)
            extents.Add(store.GetEasting(record), store.GetNorthing(record), height);
    }
    return extents;
}

}  // namespace qm
