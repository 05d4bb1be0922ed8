#include "edit/DropPointsFromStrings.h"

#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <unordered_set>

namespace qm {

namespace {

constexpr const char* kNoPointSelected =
    "You need to select the appropriate points before running this routine";
constexpr const char* kManyPointsSelected = "Are you sure. More than 10 points are selected!";
constexpr std::size_t kPointsWithoutQuestion = 10;

}  // namespace

bool ConfirmPointSelectionForStrings(CQm1Doc& document)
{
    UiServices& ui = UiServices::Current();
    const std::size_t selected = document.GetSelectedPoints().size();
    if (selected == 0) {
        ui.Message(kNoPointSelected);
        return false;
    }
    return selected <= kPointsWithoutQuestion ||
           ui.Ask(kManyPointsSelected, AskButtons::OkCancel) == Answer::Ok;
}

CDropPointsFromStrings::CDropPointsFromStrings(CQm1Doc& document)
{
    if (!ConfirmPointSelectionForStrings(document))
        return;
    const std::vector<std::int32_t>& selectedPoints = document.GetSelectedPoints();
    const std::unordered_set<std::int32_t> dropped(selectedPoints.begin(), selectedPoints.end());
    for (const auto& item : document.GetStringFolders()) {
        CStringFolder* folder = item->GetFolder();
        CStringStore& strings = folder->GetStore();
        // From the last string, so that a removal moves no string still to be looked at.
        for (int s = strings.GetStringCount() - 1; s >= 0; --s) {
            if (!strings.IsStringVisible(s))
                continue;
            std::vector<CStringVertex>& vertices = strings.GetString(s)->vertices;
            const auto kept =
                std::remove_if(vertices.begin(), vertices.end(), [&](const CStringVertex& vertex) {
                    return dropped.contains(vertex.pointNumber);
                });
            if (kept == vertices.end())
                continue;
            vertices.erase(kept, vertices.end());
            if (vertices.empty())
                document.RemoveString(folder, s);
        }
    }
}

}  // namespace qm
