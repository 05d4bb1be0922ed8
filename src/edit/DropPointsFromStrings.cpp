/*
 * Filters the vertices of the visible strings against the selected point numbers, all inside one
 * constructor call. The shared selection check runs first and can end the command before anything
 * changes. The selection is then copied once into a lookup set, and each folder's strings are
 * edited in place in their store. Only a string that loses its last vertex goes through the
 * document.
 */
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
// Selected numbers up to this are looked up in a bitmap (2 MB at most), larger ones in a hash set.
constexpr std::int32_t kBitmapLimit = 1 << 24;

// The selected point numbers, asked once for every vertex of the job.
class NumberSet {
public:
    explicit NumberSet(const std::vector<std::int32_t>& numbers)
    {
        // An empty list counts as 0, which gives a bitmap with one false bit. For 3 and 7 the
        // bitmap has 8 bits, so a lookup of 9 ends at the size test.
        const std::int32_t largest = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
        if (largest >= kBitmapLimit) {
            hashed_.insert(numbers.begin(), numbers.end());
            return;
        }
        bits_.assign(static_cast<std::size_t>(largest) + 1, false);
        for (const std::int32_t number : numbers)
            if (number >= 0)
                bits_[static_cast<std::size_t>(number)] = true;
    }

    bool Contains(std::int32_t number) const
    {
        // The constructor fills one container only, so a non-empty hash set means the bitmap was
        // never built.
        if (!hashed_.empty())
            return hashed_.contains(number);
        return number >= 0 && static_cast<std::size_t>(number) < bits_.size() &&
               bits_[static_cast<std::size_t>(number)];
    }

private:
    std::vector<bool> bits_;
    std::unordered_set<std::int32_t> hashed_;
};

}  // namespace

bool ConfirmPointSelectionForStrings(CQm1Doc& document)
{
    UiServices& ui = UiServices::Current();
    const std::size_t selected = document.GetSelectedPoints().size();
    if (selected == 0) {
        ui.Message(kNoPointSelected);
        return false;
    }
    // Ten points pass without a question, eleven bring it up.
    return selected <= kPointsWithoutQuestion ||
           ui.Ask(kManyPointsSelected, AskButtons::OkCancel) == Answer::Ok;
}

CDropPointsFromStrings::CDropPointsFromStrings(CQm1Doc& document)
{
    if (!ConfirmPointSelectionForStrings(document))
        return;
    const NumberSet dropped(document.GetSelectedPoints());
    for (const auto& item : document.GetStringFolders()) {
        CStringFolder* folder = item->GetFolder();
        CStringStore& strings = folder->GetStore();
        // From the last string, so that a removal moves no string still to be looked at.
        for (int s = strings.GetStringCount() - 1; s >= 0; --s) {
            if (!strings.IsStringVisible(s))
                continue;
            std::vector<CStringVertex>& vertices = strings.GetString(s)->vertices;
            // The order of the remaining vertices is kept: 5, 8, 5, 9 without 5 becomes 8, 9.
            const auto kept =
                std::remove_if(vertices.begin(), vertices.end(), [&](const CStringVertex& vertex) {
                    return dropped.Contains(vertex.pointNumber);
                });
            // A string that was already empty also leaves here, so only strings emptied by this
            // pass are removed.
            if (kept == vertices.end())
                continue;
            vertices.erase(kept, vertices.end());
            if (vertices.empty())
                document.RemoveString(folder, s);
        }
    }
}

}  // namespace qm
