/*
 * Turns a point number into a position by way of the store's record index. FindPointOrSay builds
 * on FindPointPosition and adds a warning for a missing number; both then return an empty
 * optional.
 */
#include "document/PointLookup.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

namespace qm {

std::optional<WorldPoint> FindPointPosition(CPointStore& store, int number)
{
    const std::uint16_t record = store.FindByNumber(number);
    if (record == kNotFound)
        return std::nullopt;
    return WorldPoint{store.GetEasting(record), store.GetNorthing(record)};
}

std::optional<WorldPoint> FindPointOrSay(CPointStore& store, int number, const char* missingFormat)
{
    std::optional<WorldPoint> position = FindPointPosition(store, number);
    if (!position)
        UiServices::Current().Message(FormatC(missingFormat, number), MessageIcon::Warning);
    return position;
}

}  // namespace qm
