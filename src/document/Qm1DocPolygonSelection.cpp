/*
 * Selects points and toggles strings by a polygon drawn in world coordinates. Both operations
 * convert the polygon once, test every candidate against it with the boundary counting as inside,
 * and then have the views updated. Points are gathered first and combined with the present
 * selection as the user chooses, while strings are toggled one by one without a question.
 */
#include "common/PolygonGeometry.h"
#include "document/JobView.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/SelectedPointsPrompt.h"
#include "jobdb/StringFolder.h"

namespace qm {

namespace {

// The polygon's eastings and northings, as PointInPolygon takes them.
struct PolygonCoordinates {
    explicit PolygonCoordinates(const std::vector<WorldPoint>& polygon)
    {
        for (const WorldPoint& vertex : polygon) {
            eastings.push_back(vertex.easting);
            northings.push_back(vertex.northing);
        }
    }

    // Inside or on the boundary.
    bool Holds(double easting, double northing) const
    {
        return PointInPolygon(eastings.data(), northings.data(), static_cast<int>(eastings.size()), easting,
                              northing) != 0;
    }

    // Index i in both arrays is the same polygon vertex. Holds passes only the length of eastings,
    // so the two must stay equally long.
    std::vector<double> eastings;
    std::vector<double> northings;
};

}  // namespace

// Returns false only when the user gives no answer to the question, and then nothing has changed.
// The question is skipped when no point is selected, because there is nothing to combine with.
bool CQm1Doc::SelectPointsInPolygon(const std::vector<WorldPoint>& polygon)
{
    SelectionCombine combine = SelectionCombine::Replace;
    if (!m_selectedPoints.empty()) {
        const std::optional<SelectionCombine> answer = SelectedPointsPrompt::Current().Ask();
        if (!answer)
            return false;
        combine = *answer;
    }
    const PolygonCoordinates inside(polygon);
    std::vector<std::int32_t> found;
    const int count = m_pointStore.GetCount();
    for (int record = 0; record < count; ++record) {
        const std::int32_t number = m_pointStore.GetNumber(record);
        // Records with a negative number are never selected, wherever they lie.
        if (number >= 0 && inside.Holds(m_pointStore.GetEasting(record), m_pointStore.GetNorthing(record)))
            found.push_back(number);
    }
    CombinePointSelection(m_selectedPoints, combine, found);
    UpdateAllViews(kHintPointSelection);
    return true;
}

// A string counts as inside when all its tested vertices are. The line between them is not tested,
// so a segment may cross a notch of the polygon.
void CQm1Doc::ToggleStringsInPolygon(const std::vector<WorldPoint>& polygon)
{
    const PolygonCoordinates inside(polygon);
    for (const auto& item : m_stringFolders) {
        CStringFolder* folder = item->GetFolder();
        if (folder == nullptr)
            continue;
        const CStringStore& strings = folder->GetStore();
        for (int s = 0; s < strings.GetStringCount(); ++s) {
            if (!strings.IsStringVisible(s))
                continue;
            // allInside starts out true, so judged is needed to keep a string without a single
            // testable vertex from being toggled.
            bool judged = false;
            bool allInside = true;
            for (int i = 0; i < strings.GetVertexCount(s) && allInside; ++i) {
                double easting = 0.0;
                double northing = 0.0;
                double height = 0.0;
                // An arc's centre can lie outside although the arc is inside, so it has no say;
                // neither has a vertex without coordinates.
                if (strings.IsArcCentre(s, i) || !folder->GetVertexXYZ(s, i, easting, northing, height))
                    continue;
                judged = true;
                allInside = inside.Holds(easting, northing);
            }
            if (judged && allInside)
                ToggleStringSelection(folder, s);
        }
    }
    UpdateAllViews(kHintPointSelection);
}

}  // namespace qm
