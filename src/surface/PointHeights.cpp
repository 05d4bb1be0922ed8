/*
 * Writes heights taken from a surface model into selected points of a job, and lists a job's layer
 * names. InterpolatePointHeights first settles which store feeds the model, the caller's own or
 * another job's, then loads and checks the model before it touches a point. In the loop IsSelected
 * filters the records, HeightAt gives the value, and ValueLine words the result. Leaving before
 * the loop returns an empty, unchanged result.
 */
#include "surface/PointHeights.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/ProgressText.h"
#include "common/TextBlanks.h"
#include "jobdb/JobPath.h"
#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"
#include "platform/UiServices.h"
#include "surface/OtherJobStore.h"
#include "surface/TriangleSetEx.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {

// A height of 1e14 or more is null.
constexpr double kNullFrom = 1e14;
// The progress texts are shown every so many records, not at every point, so that a job's
// 65,001 points do not wait on the status bar.
constexpr int kProgressStep = 50;

// Compares the texts without regard to ASCII case. Two spellings of one folder count as different
// jobs, and the surface's job is then opened as a separate store.
bool SameJob(const PointHeightsRequest& request, const CPointStore& store)
{
    return EqualIgnoringAsciiCase(request.drive, store.GetDrive()) &&
           EqualIgnoringAsciiCase(request.folder, store.GetFolder()) &&
           EqualIgnoringAsciiCase(request.job, store.GetJob());
}

// The point store of the request's job, or null after a warning when the job's name cannot name a
// file or its point file does not open.
OtherJobStore OpenRequestedJob(const PointHeightsRequest& request)
{
    if (!IsUsableJobName(request.job)) {
        UiServices::Current().Message(UnusableJobNameMessage(request.job), MessageIcon::Warning);
        return nullptr;
    }
    // No separator is added, so the folder must bring its own: "C:", "\jobs\" and "A1" give
    // "C:\jobs\db.A1".
    return OpenOtherJobStore(request.drive + request.folder + "db." + request.job);
}

bool IsSelected(CPointStore& store, int record, const PointHeightsRequest& request)
{
    switch (request.selection) {
    case HeightSelection::AllPoints: return true;
    case HeightSelection::NullHeights: {
        // The value the surface's type names; for other types the value being written.
        const bool design = request.surfaceType == 1 || (request.surfaceType != 0 && request.designHeights);
        // Type 1 tests the design height even when heights are being written, and type 0 the
        // height even when design heights are. Other types follow designHeights.
        return (design ? store.GetDesignHeight(record) : store.GetHeight(record)) >= kNullFrom;
    }
    case HeightSelection::NumberRange: {
        const int number = store.GetNumber(record);
        // Both ends belong to the range; a minimum above the maximum selects nothing.
        return request.minNumber <= number && number <= request.maxNumber;
    }
    case HeightSelection::Code: return EqualIgnoringAsciiCase(store.GetCode(record), request.code);
    case HeightSelection::Layer: return EqualIgnoringAsciiCase(store.GetLayerName(record), request.layer);
    }
    return false;
}

std::string ValueLine(int number, double stored, bool design)
{
    const char* what = design ? "design height" : "height";
    if (stored > kNullFrom)
        return FormatC("point %6ld new %s null", static_cast<long>(number), what);
    return FormatC("point %6ld new %s %.3f", static_cast<long>(number), what, stored);
}

}  // namespace

PointHeightsResult InterpolatePointHeights(CPointStore& store, const PointHeightsRequest& request)
{
    PointHeightsResult result;
    UiServices::Current().Status("Calculating heights");

    const bool sameJob = SameJob(request, store);
    // Declared before the model so that it is destroyed after it: the model is handed a plain
    // pointer to this store.
    const OtherJobStore otherJob = sameJob ? nullptr : OpenRequestedJob(request);
    CPointStore* surfaceStore = sameJob ? &store : otherJob.get();
    if (surfaceStore == nullptr)
        return result;
    CTriangleSetEx surface;
    surface.SetSurfaceNumber(request.surfaceNumber);
    surface.SetSurfaceType(request.surfaceType);
    surface.SetPointStore(surfaceStore);
    surface.SetJobPath(request.drive, request.folder, request.job);
    surface.Load(false);
    if (surface.CheckModel(request.surfaceName.empty() ? nullptr : request.surfaceName.c_str()) != 0)
        return result;
    surface.RefreshAllPointIndices();

    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        // Shown at records 0, 50, 100 and so on, before the selection test, so the count moves on
        // even through records that are skipped.
        if (record % kProgressStep == 0)
            ShowProgressText(FormatC("point %d of %d processed", record, count));
        // Records with a negative number are passed over under every selection, and get no line.
        const int number = store.GetNumber(record);
        if (number < 0 || !IsSelected(store, record, request))
            continue;
        const double height = surface.HeightAt(store.GetEasting(record), store.GetNorthing(record));
        if (record % kProgressStep == 0)
            ShowProgressText(FormatC("calcing point %d of %d processed", record, count));
        // Tested before anything is written, so a point outside the surface keeps its old value.
        if (height >= kNullFrom) {
            result.lines.push_back(FormatC("point %6ld outside surface", static_cast<long>(number)));
            continue;
        }
        if (request.designHeights)
            store.SetDesignHeight(record, height);
        else
            store.SetHeight(record, height);
        result.changed = true;
        // Read back from the store so that the line shows what the store now holds, not the value
        // computed.
        const double stored = request.designHeights ? store.GetDesignHeight(record) : store.GetHeight(record);
        result.lines.push_back(ValueLine(number, stored, request.designHeights));
    }
    return result;
}

std::vector<std::string> JobLayerNames(CPointStore& store)
{
    std::vector<std::string> names;
    for (int layer = 0; layer < store.GetLayerCount(); ++layer) {
        const CLayerRecord* record = store.GetLayerRecord(layer);
        if (record == nullptr)
            continue;
        // strnlen stops at the array's size, so a name that fills it without a terminating zero is
        // not read past its end.
        std::string name(
            TrimBlanks(std::string_view(record->name, strnlen(record->name, sizeof record->name))));
        // Done before the duplicate test, so a blank name and a layer named "0" share one entry.
        if (name.empty())
            name = "0";
        // The first spelling stays: "Walls" followed by "WALLS" lists "Walls".
        const bool listed = std::any_of(names.begin(), names.end(), [&name](const std::string& other) {
            return EqualIgnoringAsciiCase(other, name);
        });
        if (!listed)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace qm
