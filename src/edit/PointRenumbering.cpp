#include "edit/PointRenumbering.h"

#include "document/Qm1Doc.h"
#include "document/WorkingSurfaceModel.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace qm {

namespace {

constexpr const char* kPointNumbersStatus = "altering PointNumbers";
constexpr const char* kStringsStatus = "altering Strings";
constexpr const char* kTrianglesStatus = "altering Triangles";
constexpr const char* kSymbolsStatus = "altering Symbols";

}  // namespace

std::vector<std::int32_t> LiveSelectedNumbers(CQm1Doc& document)
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(document.GetSelectedPoints().size());
    for (const std::int32_t number : document.GetSelectedPoints())
        if (number > 0 && document.m_pointStore.FindByNumber(number) != kNotFound)
            numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

bool CanRenumber(CPointStore& store, const std::vector<std::int32_t>& oldNumbers,
                 const std::vector<std::int64_t>& newNumbers)
{
    if (oldNumbers.size() != newNumbers.size())
        return false;
    const std::unordered_set<std::int32_t> renumbered(oldNumbers.begin(), oldNumbers.end());
    std::unordered_set<std::int64_t> given;
    given.reserve(newNumbers.size());
    for (const std::int64_t number : newNumbers) {
        if (number < 1 || number > std::numeric_limits<std::int32_t>::max() || !given.insert(number).second)
            return false;
        const auto narrow = static_cast<std::int32_t>(number);
        if (!renumbered.contains(narrow) && store.FindByNumber(narrow) != kNotFound)
            return false;
    }
    return true;
}

std::vector<std::int32_t> NarrowNumbers(const std::vector<std::int64_t>& numbers)
{
    std::vector<std::int32_t> narrow;
    narrow.reserve(numbers.size());
    for (const std::int64_t number : numbers)
        narrow.push_back(static_cast<std::int32_t>(number));
    return narrow;
}

void RenumberPoints(CQm1Doc& document, const std::vector<std::int32_t>& oldNumbers,
                    const std::vector<std::int32_t>& newNumbers)
{
    UiServices& ui = UiServices::Current();
    CPointStore& store = document.m_pointStore;
    const std::size_t pairs = std::min(oldNumbers.size(), newNumbers.size());
    // Every record is found by its number before any number changes, so each is renumbered once.
    CQm1Doc::PointNumberMap newNumberOf;
    newNumberOf.reserve(pairs);
    for (std::size_t j = 0; j < pairs; ++j)
        newNumberOf.try_emplace(oldNumbers[j],
                                CQm1Doc::NewPointNumber{newNumbers[j], store.FindByNumber(oldNumbers[j])});

    ui.Status(kPointNumbersStatus);
    for (const auto& [oldNumber, to] : newNumberOf)
        if (to.record != kNotFound)
            store.SetNumber(to.record, to.number, false);
    ui.Status(kStringsStatus);
    document.RenumberStringVertices(newNumberOf);
    ui.Status(kTrianglesStatus);
    if (WorkingSurfaceModel* model = document.GetSurfaceModel())
        model->RenumberPoints(oldNumbers, newNumbers);
    ui.Status(kSymbolsStatus);
    document.RenumberSymbolsOnPoints(newNumberOf);

    store.ReindexPointStore();
    ui.Status("");
    document.OnClearPointSelection();
}

}  // namespace qm
