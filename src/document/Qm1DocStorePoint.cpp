/*
 * Turns a set of point values into a stored point and keeps the number proposed for the next one.
 * The overload with separate arguments packs them into PointValues and hands them to the other,
 * where the work is done. There an empty layer is filled in, constant modes overwrite values, the
 * dialog may change the result, and the point store gets it last. The caller's number and the next
 * point number change once the store has accepted the point, so a cancelled dialog or a refused
 * add leaves both as they were.
 */
#include "document/AddPointPrompt.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "jobdb/CurrentLayer.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "platform/UiServices.h"

#include <climits>
#include <utility>

namespace qm {

namespace {

// Each value whose input mode is constant takes the job's constant.
void ApplyConstantModes(const ModeSettings& modes, PointValues& values)
{
    // Double constants are stored into the point's 32-bit fields.
    const auto narrowed = [](double constant) { return static_cast<double>(static_cast<float>(constant)); };
    // The tests are independent, so several values can be constant at once; a value in another
    // mode keeps what the caller gave.
    if (modes.layerMode == kInputModeConstant)
        values.layer = modes.layerConstant;
    // Narrowing here gives the dialog and the store the same 32-bit value: a constant of 0.1
    // becomes about 0.1000000015.
    if (modes.heightMode == kInputModeConstant)
        values.height = narrowed(modes.heightConstant);
    if (modes.designHeightMode == kInputModeConstant)
        values.designHeight = narrowed(modes.designHeightConstant);
    if (modes.codeMode == kInputModeConstant)
        values.code = modes.codeConstant;
    if (modes.descriptionMode == kInputModeConstant)
        values.description = modes.descriptionConstant;
    if (modes.roadNumberMode == kInputModeConstant)
        values.road = modes.roadNumberConstant;
    if (modes.chainageMode == kInputModeConstant)
        values.chainage = narrowed(modes.chainageConstant);
    if (modes.offsetMode == kInputModeConstant)
        values.offset = narrowed(modes.offsetConstant);
}

// The field the Add dialog focuses when exactly one input mode prompts, else none; in the order
// the dialog looks them up.
AddPointFocusField SinglePromptField(const ModeSettings& modes)
{
    const std::pair<int, AddPointFocusField> fields[] = {
        {modes.heightMode, AddPointFocusField::Height},
        {modes.roadNumberMode, AddPointFocusField::RoadNumber},
        {modes.chainageMode, AddPointFocusField::Chainage},
        {modes.offsetMode, AddPointFocusField::Offset},
        {modes.designHeightMode, AddPointFocusField::DesignHeight},
        {modes.codeMode, AddPointFocusField::Code},
        {modes.descriptionMode, AddPointFocusField::Description},
        {modes.layerMode, AddPointFocusField::Layer},
    };
    // The field found last overwrites earlier ones, so it means something only when the count is
    // 1. With height and code both prompting, the count is 2, the field ends as Code, and Default
    // is returned.
    int prompts = 0;
    AddPointFocusField field = AddPointFocusField::Default;
    for (const auto& [mode, code] : fields) {
        if (mode == kInputModePrompt) {
            ++prompts;
            field = code;
        }
    }
    return prompts == 1 ? field : AddPointFocusField::Default;
}

}  // namespace

// Heights, chainage and offset arrive here as floats, while easting and northing keep double
// precision. The number is passed on by reference, so the caller sees the stored number through
// this overload too.
std::uint16_t CQm1Doc::StorePointWithModes(const std::string& layer, int& number, double easting,
                                           double northing, float height, const std::string& code,
                                           const std::string& description, int roadNumber, float chainage,
                                           float offset, float designHeight, std::uint8_t attribute,
                                           bool forcePrompt)
{
    PointValues values;
    values.layer = layer;
    values.easting = easting;
    values.northing = northing;
    values.height = height;
    values.code = code;
    values.description = description;
    values.road = roadNumber;
    values.chainage = chainage;
    values.offset = offset;
    values.designHeight = designHeight;
    values.attribute = attribute;
    return StorePointWithModes(std::move(values), number, forcePrompt);
}

std::uint16_t CQm1Doc::StorePointWithModes(PointValues values, int& number, bool forcePrompt)
{
    // This overload takes doubles, so the four 32-bit fields are rounded as float arguments would
    // be; both overloads then store the same values.
    const auto narrowed = [](double value) { return static_cast<double>(static_cast<float>(value)); };
    // The current layer is filled in before the constant modes are applied, so a constant layer
    // still wins over it.
    if (values.layer.empty())
        values.layer = CurrentLayerForNewPoints(m_pointStore);
    values.height = narrowed(values.height);
    values.chainage = narrowed(values.chainage);
    values.offset = narrowed(values.offset);
    values.designHeight = narrowed(values.designHeight);
    // Kept aside because the whole value set is replaced by the dialog's answer further down.
    const std::uint8_t attribute = values.attribute;
    ApplyConstantModes(m_modes, values);

    // A working copy: the caller's number stays untouched on every path that returns kNotFound.
    int storedNumber = number;
    // forcePrompt brings up the dialog even when no input mode prompts.
    if (m_modes.AnyPrompts() || forcePrompt) {
        AddPointRequest request;
        request.coordinateOrder = ApplicationOptions::Current().coordinateOrder;
        request.distanceUnit = m_modes.distanceInputUnit;
        request.number = number;
        request.values = values;
        request.focusField = SinglePromptField(m_modes);
        // Default stands for no single field, which covers both no prompting mode, as with
        // forcePrompt, and two or more.
        request.singlePrompt = request.focusField != AddPointFocusField::Default;
        // The dialog answers in the request itself, so number and values are read back from it
        // only after it was accepted.
        if (!AddPointPrompt::Current().Ask(request))
            return kNotFound;
        storedNumber = request.number;
        values = request.values;
        // The dialog edits no attribute byte: the point keeps the caller's flags.
        values.attribute = attribute;
    }

    const std::uint16_t record = m_pointStore.AddPoint(values, storedNumber, true, true);
    if (record == kNotFound)
        return kNotFound;
    number = storedNumber;
    // Storing point 41 proposes 42. At INT_MAX the number stays, since adding 1 would overflow a
    // signed int.
    SetNextPointNumber(number < INT_MAX ? number + 1 : number);
    return record;
}

// A member value of -1 means that no number was set. The number is then worked out from the store
// on each call and not kept, so it follows the points until SetNextPointNumber is called; without
// an open store it is 1.
int CQm1Doc::GetNextPointNumber()
{
    if (m_nextPointNumber != -1)
        return m_nextPointNumber;
    return m_pointStore.IsOpen() ? NumberAfterHighest(m_pointStore) : 1;
}

// Goes through here rather than straight to the member so that the status display shows the same
// number. Passing -1 makes GetNextPointNumber work the number out again.
void CQm1Doc::SetNextPointNumber(int number)
{
    m_nextPointNumber = number;
    UiServices::Current().StatusPointNumber(number);
}

}  // namespace qm
