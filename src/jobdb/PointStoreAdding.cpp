// Adding, replacing, deleting and restoring points, with the duplicate-number prompt.

#include "common/NullValue.h"
#include "common/TextBlanks.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"

namespace qm {

namespace {

constexpr char kDefaultLayer[] = "0";

std::string LayerOrDefault(const std::string& layer)
{
    return layer.empty() ? std::string(kDefaultLayer) : layer;
}

void FillMissing(double& value, double existing)
{
    if (IsNullValue(value) && !IsNullValue(existing))
        value = existing;
}

// The new values with every blank taken from the existing point at the record index; easting and
// northing always stay the new ones.
PointValues FillBlanksFrom(CPointStore& store, int index, PointValues values)
{
    const std::string existingLayer = store.GetLayerName(index);
    if (values.layer == kDefaultLayer && existingLayer != kDefaultLayer)
        values.layer = existingLayer;
    FillMissing(values.height, store.GetHeight(index));
    FillMissing(values.chainage, store.GetChainage(index));
    FillMissing(values.offset, store.GetOffset(index));
    FillMissing(values.designHeight, store.GetDesignHeight(index));
    if (TrimBlanks(values.code).empty())
        values.code = store.GetCode(index);
    if (TrimBlanks(values.description).empty())
        values.description = store.GetDescription(index);
    if (values.road == 0)
        values.road = store.GetRoadNumber(index);
    if (values.attribute == 0)
        values.attribute = store.GetAttribute(index);
    return values;
}

// How a number that a live point already has is resolved.
struct Resolution {
    enum Kind { Cancelled, Recalculate, Renumber } kind;
    int number;
};

// The number a ReSelect or Find answer gives the new point, or 0 when that number is not free.
int AnsweredNumber(CPointStore& store, const DuplicateNumberAnswer& answer)
{
    const int chosen = answer.choice == DuplicateChoice::ReSelect ? answer.typedNumber : answer.foundNumber;
    return IsFreePointNumber(store, chosen) ? chosen : 0;
}

Resolution ResolveDuplicate(CPointStore& store, int number)
{
    if (store.m_applyToRemaining) {
        if (store.m_remainingAnswer == static_cast<int>(DuplicateChoice::Recalculate))
            return {Resolution::Recalculate, number};
        return {Resolution::Renumber, NumberAfterHighest(store)};
    }
    // A number that is not free is never used: the user is asked again.
    for (;;) {
        const DuplicateNumberAnswer answer = DuplicateNumberPrompt::Current().Ask(store, number);
        if (answer.endCode != kDuplicateEndOk && answer.endCode != kDuplicateEndApplyRemaining)
            return {Resolution::Cancelled, number};
        Resolution resolution{Resolution::Recalculate, number};
        if (answer.choice != DuplicateChoice::Recalculate) {
            resolution = {Resolution::Renumber, AnsweredNumber(store, answer)};
            if (resolution.number == 0)
                continue;
        }
        if (answer.endCode == kDuplicateEndApplyRemaining) {
            store.m_applyToRemaining = true;
            store.m_remainingAnswer = static_cast<int>(answer.choice);
        }
        return resolution;
    }
}

}  // namespace

std::uint16_t CPointStore::AddPoint(const PointValues& values, int& number, bool resort, bool checkDuplicate)
{
    // Refused before anything is looked up or added, so that a refused point adds no layer.
    if (RefusesNewPoint(number))
        return kNotFound;
    PointValues point = values;
    point.layer = LayerOrDefault(values.layer);
    if (checkDuplicate && GetCount() > 0) {
        const std::uint16_t existing = FindByNumber(number);
        if (existing != kNotFound) {
            const Resolution resolution = ResolveDuplicate(*this, number);
            if (resolution.kind == Resolution::Cancelled)
                return kNotFound;
            if (resolution.kind == Resolution::Recalculate)
                return ReplacePoint(FillBlanksFrom(*this, existing, point), number, true);
            number = resolution.number;
        }
    }
    // A point is never lost to a full layer table (already reported): it goes on layer 0.
    int layer = FindOrAddLayer(point.layer);
    if (layer == kLayerTableFull)
        layer = 0;
    const std::uint16_t index = addpoints(layer, number, point, resort);
    if (index != kNotFound)
        WriteOwner();
    return index;
}

std::uint16_t CPointStore::ReplacePoint(const PointValues& values, int& number, bool resort)
{
    const std::uint16_t index = FindByNumber(number);
    if (index == kNotFound)
        return AddPoint(values, number, resort, true);
    WritingScope writing(*this);
    if (!writing.Held())
        return kNotFound;
    SetLayerByName(index, LayerOrDefault(values.layer));
    WriteValues(index, values, resort);
    WriteOwner();
    return index;
}

int CPointStore::DeletePoint(int number, bool resort)
{
    if (number <= 0)
        return 0;
    WritingScope writing(*this);
    if (!writing.Held())
        return kPointNotDeleted;
    const std::uint16_t index = FindByNumber(number);
    if (index == kNotFound)
        return 0;
    if (IsOnLockedLayer(number))
        return -1;
    SetNumber(index, -number, resort);
    MarkExtentsStale();
    return 0;
}

int CPointStore::DeleteRecord(int index)
{
    WritingScope writing(*this);
    if (!writing.Held() || index < 0 || index >= GetCount())
        return kPointNotDeleted;
    // A deleted record stays deleted: negating its number again would restore it.
    const std::int32_t number = GetNumber(index);
    if (number < 0)
        return 0;
    if (number == 0)
        return kPointNotDeleted;
    if (IsLayerLocked(GetLayer(index)))
        return -1;
    SetNumber(index, -number, false);
    MarkExtentsStale();
    return 0;
}

bool CPointStore::UndeletePoint(int number)
{
    WritingScope writing(*this);
    // Restoring a number that a live point holds would make two points of one number.
    if (!writing.Held() || number <= 0 || FindByNumber(number) != kNotFound)
        return false;
    const std::uint16_t index = FindByNumber(number, true);
    if (index == kNotFound)
        return false;
    // The number order compares magnitudes, so the record keeps its place.
    SetNumber(index, number, false);
    MarkExtentsStale();
    return true;
}

}  // namespace qm
