#include "document/PointLookup.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

namespace qm {

std::optional<WorldPoint> FindPointOrSay(CPointStore& store, int number, const char* missingFormat)
{
    const std::uint16_t record = store.FindByNumber(number);
    if (record == kNotFound) {
        UiServices::Current().Message(FormatC(missingFormat, number), MessageIcon::Warning);
        return std::nullopt;
    }
    return WorldPoint{store.GetEasting(record), store.GetNorthing(record)};
}

}  // namespace qm
