/*
 * Keeps the document's selections of points, strings and triangles, and runs the commands that act
 * on them. Points are held by number, but strings and triangles by index, which removals can
 * shift. The triangle selection is therefore tied to the surface model's generation and dropped
 * when that differs, and the string selection is emptied after a deletion. Deleting works through
 * triangles, strings and points in that order, then sets the next point number. Swapping replaces
 * two triangles that share a side with two that share the other diagonal.
 */
#include "document/JobView.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <optional>

namespace qm {

namespace {

constexpr const char* kNothingToDeleteMessage = "No points selected - nothing to delete";
constexpr const char* kPleaseWaitStatus = "Please wait";
constexpr const char* kCannotSwapMessage = "Can't swap these triangles";
constexpr const char* kNoCommonSideMessage = "Triangles selected don't have a common side";
constexpr const char* kCannotCreateTrianglesMessage = "Error creating new triangles";

// A point on a locked layer is refused by the store: the attempts to delete a number end here.
constexpr int kDeleteAttemptsPerNumber = 5;

bool Contains(const std::array<int, 3>& points, int number)
{
    return std::find(points.begin(), points.end(), number) != points.end();
}

// The first vertex of a triangle that is not one of the other's, or none.
std::optional<int> FirstVertexNotIn(const std::array<int, 3>& triangle, const std::array<int, 3>& other)
{
    // For {1, 2, 3} against {2, 3, 4} this gives 1. Triangles with the same three vertices give
    // none.
    for (const int number : triangle)
        if (!Contains(other, number))
            return number;
    return std::nullopt;
}

// The two vertices of a triangle other than the given one, lower number first.
std::pair<int, int> OtherSide(const std::array<int, 3>& triangle, int apex)
{
    std::array<int, 2> side{};
    std::size_t k = 0;
    // The limit on k keeps the write inside the array when apex is not a vertex of the triangle.
    for (const int number : triangle)
        if (number != apex && k < 2)
            side[k++] = number;
    // minmax returns references into the local array; the return type of two ints copies them
    // before the array goes. Ordering them lets two sides be compared whichever way each triangle
    // runs.
    return std::minmax(side[0], side[1]);
}

// A failed save only gives a warning: the model in memory keeps its changes.
void SaveModel(WorkingSurfaceModel& model)
{
    std::string error;
    if (!model.Save(&error))
        UiServices::Current().Message(error, MessageIcon::Warning);
}

}  // namespace

// --- Points ---------------------------------------------------------------------------------------

int CQm1Doc::SelectPoint(std::int32_t number)
{
    // Neither looks the number up nor tests for a repeat, so the same point can be in the list
    // twice.
    m_selectedPoints.push_back(number);
    return 1;
}

void CQm1Doc::ClearPointSelection()
{
    m_selectedPoints.clear();
}

void CQm1Doc::OnClearPointSelection()
{
    ClearPointSelection();
    UpdateAllViews(kHintPointSelection);
}

void CQm1Doc::OnSelectAllPoints()
{
    ClearPointSelection();
    const int count = m_pointStore.GetCount();
    for (int record = 0; record < count; ++record) {
        // Deleted points have negative numbers.
        const std::int32_t number = m_pointStore.GetNumber(record);
        if (number >= 0)
            m_selectedPoints.push_back(number);
    }
    UpdateAllViews(kHintPointSelection);
}

// Adds to the present selection without clearing it. A point shared by two selected strings is
// added twice, and a vertex whose point is not in the store is passed over.
void CQm1Doc::SelectPointsOnStrings()
{
    for (const SelectedString& selected : m_selectedStrings) {
        const CStringStore& strings = selected.folder->GetStore();
        const int vertices = strings.GetVertexCount(selected.stringIndex);
        for (int vertex = 0; vertex < vertices; ++vertex) {
            const int number = strings.GetVertexPoint(selected.stringIndex, vertex);
            if (m_pointStore.FindByNumber(number) != kNotFound)
                m_selectedPoints.push_back(number);
        }
    }
    UpdateAllViews(kHintPointSelection);
}

void CQm1Doc::SortPointSelection(int mode, bool groupByRoad)
{
    WaitCursorScope wait;
    // The qualifier is needed: inside this method the plain name finds the member itself and not
    // the function of the namespace.
    qm::SortPointSelection(m_selectedPoints, mode, groupByRoad, m_pointStore);
}

void CQm1Doc::IntersectPointSelection()
{
    qm::IntersectPointSelection(m_selectedPoints);
}

// --- Strings --------------------------------------------------------------------------------------

int CQm1Doc::ToggleStringSelection(CStringFolder* folder, int stringIndex)
{
    // An entry is matched on folder and index together. Returns 1 when the string is now selected
    // and 0 when it has been taken out.
    const SelectedString wanted{folder, stringIndex};
    const auto found = std::find(m_selectedStrings.begin(), m_selectedStrings.end(), wanted);
    if (found != m_selectedStrings.end()) {
        m_selectedStrings.erase(found);
        return 0;
    }
    m_selectedStrings.push_back(wanted);
    return 1;
}

void CQm1Doc::ClearStringSelection()
{
    m_selectedStrings.clear();
}

void CQm1Doc::OnClearStringSelection()
{
    ClearStringSelection();
    UpdateAllViews(kHintStringSelection);
}

void CQm1Doc::OnSelectAllStrings()
{
    ClearStringSelection();
    for (const auto& item : m_stringFolders) {
        CStringFolder* folder = item->GetFolder();
        if (!folder)
            continue;
        const int count = folder->GetStore().GetStringCount();
        for (int s = 0; s < count; ++s)
            if (folder->GetStore().IsStringVisible(s))
                m_selectedStrings.push_back({folder, s});
    }
    UpdateAllViews(kHintStringSelection);
}

// --- Triangles ------------------------------------------------------------------------------------

void CQm1Doc::DropStaleTriangleSelection()
{
    // A triangle index means something only on the model generation it was picked from. No model
    // at all also empties the list.
    const WorkingSurfaceModel* model = GetSurfaceModel();
    if (!model || model->Generation() != m_triangleSelectionGeneration)
        m_selectedTriangles.clear();
}

const std::vector<std::int32_t>& CQm1Doc::GetSelectedTriangles()
{
    DropStaleTriangleSelection();
    return m_selectedTriangles;
}

int CQm1Doc::SelectTriangleAt(double easting, double northing)
{
    const WorkingSurfaceModel* model = GetSurfaceModel();
    if (!model)
        return -1;
    // The scan's result is not tested here, because AddTriangleToSelection turns away an index
    // outside the model.
    return AddTriangleToSelection(model->FindTriangleScan(easting, northing));
}

// Returns the triangle when it was added, and -1 when there is no model or the index is out of
// range, deleted or already selected. The list thus holds no repeats, which the swap and the
// deletion rely on.
int CQm1Doc::AddTriangleToSelection(int triangle)
{
    DropStaleTriangleSelection();
    const WorkingSurfaceModel* model = GetSurfaceModel();
    if (!model || triangle < 0 || triangle >= model->GetCount() || model->IsDeleted(triangle) ||
        std::find(m_selectedTriangles.begin(), m_selectedTriangles.end(), triangle) !=
            m_selectedTriangles.end())
        return -1;
    // After the drop above the list is empty or was made on this generation of the model.
    m_triangleSelectionGeneration = model->Generation();
    m_selectedTriangles.push_back(triangle);
    return triangle;
}

void CQm1Doc::SortTriangleSelection()
{
    DropStaleTriangleSelection();
    std::sort(m_selectedTriangles.begin(), m_selectedTriangles.end());
}

void CQm1Doc::OnClearTriangleSelection()
{
    m_selectedTriangles.clear();
    // The triangle selection has no hint of its own here: the views get the one for strings.
    UpdateAllViews(kHintStringSelection);
}

// Uses the two lowest indexes of the selection and ignores the rest. Everything is checked before
// the first deletion, so a refusal leaves the model as it was.
void CQm1Doc::OnSwapTriangleSides()
{
    SortTriangleSelection();
    WorkingSurfaceModel* model = GetSurfaceModel();
    if (!model || m_selectedTriangles.size() < 2)
        return;
    const int first = m_selectedTriangles[0];
    const int second = m_selectedTriangles[1];
    std::array<int, 3> t1{};
    std::array<int, 3> t2{};
    std::optional<int> a;
    std::optional<int> b;
    if (model->GetTrianglePoints(first, t1) && model->GetTrianglePoints(second, t2)) {
        a = FirstVertexNotIn(t1, t2);
        b = FirstVertexNotIn(t2, t1);
    }
    if (!a || !b) {
        UiServices::Current().Message(kCannotSwapMessage, MessageIcon::Warning);
        return;
    }
    // For {1, 2, 3} and {2, 3, 4}, a is 1, b is 4 and the shared side is 2, 3. The new triangles
    // are {1, 2, 4} and {4, 3, 1}, which share the side 1, 4.
    const std::pair<int, int> side = OtherSide(t1, *a);
    // Triangles that touch at one vertex end here: {1, 2, 3} and {3, 4, 5} give the sides 2, 3 and
    // 3, 5.
    if (OtherSide(t2, *b) != side) {
        UiServices::Current().Message(kNoCommonSideMessage, MessageIcon::Warning);
        return;
    }
    const int low = side.first;
    const int high = side.second;
    // Every point is found before anything changes, so a missing point leaves both triangles.
    const std::uint16_t recordA = m_pointStore.FindByNumber(*a);
    const std::uint16_t recordL = m_pointStore.FindByNumber(low);
    const std::uint16_t recordH = m_pointStore.FindByNumber(high);
    const std::uint16_t recordB = m_pointStore.FindByNumber(*b);
    if (recordA == kNotFound || recordL == kNotFound || recordH == kNotFound || recordB == kNotFound) {
        UiServices::Current().Message(kCannotCreateTrianglesMessage, MessageIcon::Warning);
        return;
    }
    // The selection is sorted, so second is the higher index; taking it first cannot shift the
    // lower one.
    model->DeleteTriangle(second);
    model->DeleteTriangle(first);
    model->AddTriangle({*a, low, *b}, {recordA, recordL, recordB});
    model->AddTriangle({*b, high, *a}, {recordB, recordH, recordA});
    // The selected indexes named the two triangles just deleted, so they are cleared before the
    // views draw again.
    OnClearTriangleSelection();
    SaveModel(*model);
    UpdateAllViews(kHintJobData);
}

// --- Deleting -------------------------------------------------------------------------------------

void CQm1Doc::OnDeleteSelected()
{
    // Done before the test for an empty selection, so that outdated triangles do not count as
    // something to delete.
    DropStaleTriangleSelection();
    if (m_selectedPoints.empty() && m_selectedStrings.empty() && m_selectedTriangles.empty()) {
        if (!m_silentDelete)
            UiServices::Current().Message(kNothingToDeleteMessage, MessageIcon::Warning);
        return;
    }

    if (!m_selectedTriangles.empty()) {
        // No test for null is needed: the drop above empties the list when there is no model.
        WorkingSurfaceModel* model = GetSurfaceModel();
        SortTriangleSelection();
        // Runs from the highest index down, so no deletion can shift a triangle still to come.
        for (auto triangle = m_selectedTriangles.rbegin(); triangle != m_selectedTriangles.rend(); ++triangle)
            model->DeleteTriangle(*triangle);
        SaveModel(*model);
        OnClearTriangleSelection();
    }

    // A silent delete skips the questions and uses the default choice for all the strings.
    DeleteSelectedStrings(!m_silentDelete);

    UiServices::Current().Status(kPleaseWaitStatus);
    SortPointSelection(kSortByNumber, false);
    // A number may be held by more than one record, so it is deleted until it is no longer found.
    // If three records hold 7 and each call removes one, the fourth lookup ends the loop.
    for (const std::int32_t number : m_selectedPoints)
        for (int attempt = 0;
             attempt < kDeleteAttemptsPerNumber && m_pointStore.FindByNumber(number) != kNotFound; ++attempt)
            m_pointStore.DeletePoint(number, true);
    UiServices::Current().Status("");
    // Must follow the deletions, so that the next number is worked out from the points that
    // remain.
    SetNextPointNumber(NumberAfterHighest(m_pointStore));
    OnClearPointSelection();
}

// Deletes the selected strings one at a time, each with those of its points that the choice
// covers. Refusing a question ends the whole run: strings already deleted stay deleted, and the
// rest are kept but no longer selected.
void CQm1Doc::DeleteSelectedStrings(bool ask)
{
    if (m_selectedStrings.empty())
        return;
    DeletePointsChoice choice;
    bool repeatAll = false;
    while (!m_selectedStrings.empty()) {
        // The greatest index first, so that no removal shifts a string still to be deleted.
        const auto entry = std::max_element(
            m_selectedStrings.begin(), m_selectedStrings.end(),
            [](const SelectedString& a, const SelectedString& b) { return a.stringIndex < b.stringIndex; });
        // Folder and index are copied out because the removal below can change the list that entry
        // points into.
        CStringFolder* folder = entry->folder;
        const int s = entry->stringIndex;
        // Once repeatAll is set, the last choice serves for all the remaining strings and nothing
        // more is asked.
        if (ask && !repeatAll) {
            choice = DeletePointsChoice();
            if (!DeletePointsPrompt::Current().Ask(folder->GetName(), folder->GetStringId(s), choice))
                break;
            repeatAll = choice.repeatAll;
        }

        const CStringStore& strings = folder->GetStore();
        const int n = strings.GetVertexCount(s);
        std::vector<int> doomed;
        // Covers the vertices between the two ends: of five, these are 1, 2 and 3, with 0 and 4
        // left to endPoints. A string with a single vertex passes neither test, so its point is
        // kept.
        for (int i = 1; i < n - 1; ++i)
            if (strings.IsArcCentre(s, i) ? choice.centrePoints : choice.otherPoints)
                doomed.push_back(strings.GetVertexPoint(s, i));
        if (choice.endPoints && n > 1) {
            doomed.push_back(strings.GetVertexPoint(s, 0));
            doomed.push_back(strings.GetVertexPoint(s, n - 1));
        }
        // The numbers were gathered first, so the string is no longer read once its points start
        // to go.
        for (const int number : doomed)
            m_pointStore.DeletePoint(number, true);

        // Nothing in this loop erases the entry itself, so the loop ends only because RemoveString
        // takes it off the selection.
        RemoveString(folder, s);
    }
    // The remaining entries may name strings whose indexes the removals shifted.
    OnClearStringSelection();
}

}  // namespace qm
