/*
 * Changes the selected points of a document in one pass: constants are added, values replaced,
 * attribute switches set and points renumbered. AlterSelectedPoints asks for the alteration, has
 * CheckAlteration look for conflicts and then calls ApplyAlteration, which does no checking of its
 * own. Selected points are listed by number and found through LivePointNumbers, and that lookup
 * uses the old numbers to the end of the pass. Points on locked layers can get a new number, but
 * their other fields stay as they are.
 */
#include "edit/AlterSelectedPoints.h"

#include "common/NumberText.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "edit/PointRenumbering.h"
#include "jobdb/PointStoreRecordWriting.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm {

namespace {

constexpr const char* kAlteringStatus = "Altering selected points";
constexpr const char* kPointProgress = "altering point %d of %d";
constexpr int kProgressEvery = 100;
// The records of the points this far ahead are fetched while a point is altered.
constexpr int kRecordsAhead = 8;
// A height or design height of this magnitude or more is missing, for the attribute bits.
constexpr double kMissingHeightFrom = 1e10;

// Adds in 64 bits so that a sum outside the 32-bit range reaches CanRenumber as it is: 2147483647
// plus 1 gives 2147483648 instead of overflowing.
std::vector<std::int64_t> NumbersWithConstant(const std::vector<std::int32_t>& numbers, int constant)
{
    std::vector<std::int64_t> shifted;
    shifted.reserve(numbers.size());
    for (const std::int32_t number : numbers)
        shifted.push_back(std::int64_t{number} + constant);
    return shifted;
}

// The bits that say which heights a point has, from its stored heights.
std::uint8_t WithHeightBits(std::uint8_t attribute, double height, double designHeight)
{
    // With a design height alone, the design bit is set and the both bit cleared. With both
    // heights, the both bit is set and the design bit stays as it came in. Without a design height
    // both bits are cleared, whether or not there is a height.
    const bool hasHeight = std::fabs(height) < kMissingHeightFrom;
    const bool hasDesignHeight = std::fabs(designHeight) < kMissingHeightFrom;
    if (hasDesignHeight && !hasHeight)
        attribute |= kAttributeDesignHeightForModels;
    if (!hasDesignHeight)
        attribute &= static_cast<std::uint8_t>(~kAttributeDesignHeightForModels);
    if (hasHeight && hasDesignHeight)
        attribute |= kAttributeBothHeights;
    else
        attribute &= static_cast<std::uint8_t>(~kAttributeBothHeights);
    return attribute;
}

// The replacement layer's index, found or added at its first use; -1 before, kLayerTableFull when
// the table had no room (said by the store).
class ReplacementLayer {
public:
    explicit ReplacementLayer(const std::string& name) : name_(name) {}

    void Put(CPointStore& store, CPointStore::RecordWriting& records, int record)
    {
        // An empty name means that no replacement was asked for. Once the table has proved full,
        // the remaining points keep their layers and the store is not asked again.
        if (name_.empty() || layer_ == kLayerTableFull)
            return;
        // The first point goes through the store by name, which yields the index; later points
        // take that index straight through the record view, without another search.
        if (layer_ < 0)
            layer_ = store.SetLayerByName(record, name_);
        else
            records.SetLayer(record, static_cast<std::uint16_t>(layer_));
    }

private:
    // A reference, so the string given to the constructor must outlive this object; in
    // ApplyAlteration it belongs to the alteration.
    const std::string& name_;
    int layer_ = -2;
};

// Each field is read once; the attribute bits follow the heights as they are written.
void AlterRecord(CPointStore& store, CPointStore::RecordWriting& records, int record,
                 const PointAlteration& a, ReplacementLayer& layer)
{
    // A constant of 0 leaves the field unwritten; the same holds for northing, chainage and
    // offset.
    if (a.eastingConstant != 0.0)
        records.SetEasting(record, records.GetEasting(record) + a.eastingConstant);
    if (a.northingConstant != 0.0)
        records.SetNorthing(record, records.GetNorthing(record) + a.northingConstant);
    // Narrowed to float before the call so that the old and new heights are compared in one type;
    // an unaltered height then compares equal and is not written.
    const auto height = static_cast<float>(records.GetHeight(record));
    const float newHeight =
        AlterHeight(height, a.heightConstant, a.heightNull, a.replacementHeight, a.replacementHeightNull);
    if (newHeight != height)
        records.SetHeight(record, newHeight);
    if (a.chainageConstant != 0.0)
        records.SetChainage(record, records.GetChainage(record) + a.chainageConstant);
    if (a.offsetConstant != 0.0)
        records.SetOffset(record, records.GetOffset(record) + a.offsetConstant);
    const auto designHeight = static_cast<float>(records.GetDesignHeight(record));
    const float newDesignHeight = AlterHeight(designHeight, a.designHeightConstant, a.designHeightNull,
                                              a.replacementDesignHeight, a.replacementDesignHeightNull);
    if (newDesignHeight != designHeight)
        records.SetDesignHeight(record, newDesignHeight);
    layer.Put(store, records, record);
    if (!a.code.empty())
        store.SetCode(record, a.code);
    if (!a.description.empty())
        store.SetDescription(record, a.description);
    // Road number 0 is a value that can be set, so "no change" is a negative number here rather
    // than 0.
    if (a.roadNumber >= 0)
        store.SetRoadNumber(record, a.roadNumber);
    const std::uint8_t attribute = records.GetAttribute(record);
    // The switches come first and the height bits second, so the heights decide those bits
    // whatever the switches say. As the heights are passed in even when unaltered, bits that
    // disagree with them are corrected too.
    const std::uint8_t newAttribute =
        WithHeightBits(AlterAttributeSwitches(a, attribute), newHeight, newDesignHeight);
    if (newAttribute != attribute)
        records.SetAttribute(record, newAttribute);
}

}  // namespace

std::optional<AlterationFault> CheckAlteration(CQm1Doc& document, AlterPointsPrompt::Mode mode,
                                               const PointAlteration& alteration)
{
    using Field = AlterationFault::Field;
    // Adding a constant and putting in a fixed height contradict each other, so the pair is
    // refused, with the field to go back to. Design heights follow the same rule.
    if (alteration.heightConstant != 0.0 && alteration.replacementHeight != PointAlteration::kNoReplacement)
        return AlterationFault{Field::ReplacementHeight, kHeightsConflictMessage};
    if (alteration.designHeightConstant != 0.0 &&
        alteration.replacementDesignHeight != PointAlteration::kNoReplacement)
        return AlterationFault{Field::ReplacementDesignHeight, kDesignHeightsConflictMessage};
    if (mode == AlterPointsPrompt::Mode::Alter && alteration.numberConstant != 0) {
        const LivePointNumbers live(document.m_pointStore);
        const std::vector<std::int32_t> numbers = LiveSelectedNumbers(document, live);
        // The selection is judged as a whole, before any record is written, so a refusal leaves
        // the points as they were.
        if (!CanRenumber(live, numbers, NumbersWithConstant(numbers, alteration.numberConstant)))
            return AlterationFault{Field::NumberConstant, kNumberConstantInvalidMessage};
    }
    return std::nullopt;
}

void ApplyAlteration(CQm1Doc& document, const PointAlteration& alteration)
{
    UiServices& ui = UiServices::Current();
    WaitCursorScope wait;
    CPointStore& store = document.m_pointStore;
    ui.Status(kAlteringStatus);
    const LivePointNumbers live(store);
    const std::vector<std::int32_t> numbers = LiveSelectedNumbers(document, live);
    const int count = static_cast<int>(numbers.size());
    ReplacementLayer layer(alteration.layer);
    // Which layers are locked, asked once a layer.
    std::vector<bool> locked(static_cast<std::size_t>(std::max(store.GetLayerCount(), 0)));
    for (std::size_t l = 0; l < locked.size(); ++l)
        locked[l] = store.IsLayerLocked(static_cast<int>(l));
    // The new numbers are written in the same pass, points on locked layers included.
    const bool renumbering = alteration.numberConstant != 0;
    // Narrowing to 32 bits relies on CheckAlteration having accepted the same constant for these
    // points.
    const std::vector<std::int32_t> newNumbers =
        renumbering ? NarrowNumbers(NumbersWithConstant(numbers, alteration.numberConstant))
                    : std::vector<std::int32_t>();
    bool leftOnLockedLayer = false;
    // With 250 points the steps start at 0, 100 and 200, the status names points 1, 101 and 201,
    // and the last step handles 50. With no points the loop is skipped.
    for (int first = 0; first < count; first += kProgressEvery) {
        ui.Status(FormatC(kPointProgress, first + 1, count));
        // The records are written through one view between two progress steps.
        CPointStore::RecordWriting records(store);
        for (int i = first; i < std::min(count, first + kProgressEvery); ++i) {
            const auto at = static_cast<std::size_t>(i);
            // The bound keeps the look-ahead inside the list; the last 8 points have nothing
            // further to fetch.
            if (i + kRecordsAhead < count)
                records.Prefetch(live.RecordOf(numbers[at + kRecordsAhead]));
            const std::uint16_t record = live.RecordOf(numbers[at]);
            if (renumbering)
                records.SetNumber(record, newNumbers[at]);
            // The layer is read before AlterRecord can replace it, so the point's present layer
            // decides. An index beyond the list, such as a layer added during this pass, counts as
            // not locked.
            if (const std::uint16_t onLayer = records.GetLayer(record);
                onLayer < locked.size() && locked[onLayer]) {
                leftOnLockedLayer = true;
                continue;
            }
            AlterRecord(store, records, record, alteration, layer);
        }
    }
    // Runs after the last record view is gone, and the two ways of finishing exclude each other.
    // The renumbering one needs the old and new numbers, which match by position.
    if (renumbering) {
        FollowRenumberedRecords(document, live, numbers, newNumbers);
    } else {
        store.ReindexPointStore();
        ui.Status("");
        document.OnClearPointSelection();
    }
    // Said once after the pass, however many points were left.
    if (leftOnLockedLayer)
        ui.Message(kLockedLayersMessage);
}

void AlterSelectedPoints(CQm1Doc& document)
{
    PointAlteration alteration;
    // When the prompt returns false, the command ends with nothing checked or written.
    if (!AlterPointsPrompt::Current().Ask(document, AlterPointsPrompt::Mode::Alter,
                                          ApplicationOptions::Current().coordinateOrder, alteration))
        return;
    if (const std::optional<AlterationFault> fault =
            CheckAlteration(document, AlterPointsPrompt::Mode::Alter, alteration)) {
        UiServices::Current().Message(fault->message, MessageIcon::Warning);
        return;
    }
    ApplyAlteration(document, alteration);
}

}  // namespace qm
