#include "jobdb/DeletedPointList.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <limits>

namespace qm {

namespace {

// The message names this many numbers at most.
constexpr std::size_t kNumbersNamed = 10;

// A value in a field of that width with three decimals; a missing value is as many blanks.
std::string ValueField(double value, int width)
{
    if (IsNullValue(value))
        return std::string(static_cast<std::size_t>(width), ' ');
    return FormatC("%*.3f", width, value);
}

std::string LineText(CPointStore& store, int index, int number)
{
    return FormatC("Pt %6ld E %s N %s Ht %s Code %-8.8s Road# %2d", static_cast<long>(number),
                   ValueField(store.GetEasting(index), 12).c_str(),
                   ValueField(store.GetNorthing(index), 12).c_str(),
                   ValueField(store.GetHeight(index), 9).c_str(), store.GetCode(index).c_str(),
                   store.GetRoadNumber(index));
}

}  // namespace

DeletedPointList::DeletedPointList(CPointStore& store) : store_(store)
{
    // The number order sorts by magnitude, deleted points among the live ones.
    for (int position = 0; position < store.GetCount(); ++position) {
        const int index = store.GetNumberOrder(position);
        const std::int32_t number = store.GetNumber(index);
        // The lowest 32-bit number has no positive counterpart: it names no point.
        if (number < 0 && number != std::numeric_limits<std::int32_t>::min())
            lines_.push_back({-number, LineText(store, index, -number)});
    }
}

std::vector<int> DeletedPointList::Undelete(const std::vector<int>& numbers)
{
    std::vector<int> notRestored;
    for (const int number : numbers) {
        if (!store_.UndeletePoint(number))
            notRestored.push_back(number);
    }
    return notRestored;
}

std::string NotRestoredMessage(const std::vector<int>& numbers)
{
    std::string text = "These points could not be restored because points of the same numbers exist:";
    for (std::size_t i = 0; i < numbers.size() && i < kNumbersNamed; ++i)
        text += FormatC("%s %d", i == 0 ? "" : ",", numbers[i]);
    if (numbers.size() > kNumbersNamed)
        text += FormatC(" and %zu more", numbers.size() - kNumbersNamed);
    return text;
}

}  // namespace qm
