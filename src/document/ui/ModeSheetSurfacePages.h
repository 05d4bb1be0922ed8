#pragma once

#include "platform/ServiceSlot.h"

#include <cstdint>
#include <memory>

class QWidget;

namespace qm {

class CQm1Doc;
class JobView;

// The three surface pages of one Modes sheet ("Surface Parameters", "Surface Point Selection",
// "Surface Colors") and what the sheet's OK and Cancel ask of them and of the job's surface list.
class ModeSheetSurfacePageSet {
public:
    virtual ~ModeSheetSurfacePageSet() = default;

    // The pages, made without a parent; the sheet takes each into its tabs and deletes it with
    // itself.
    virtual QWidget* ParametersPage() = 0;
    virtual QWidget* PointSelectionPage() = 0;
    virtual QWidget* ColoursPage() = 0;
    // OK: the Surface Parameters page applies its values to its surface (the colours page applies
    // itself). False when a value was refused (the page said so): the sheet stays open.
    virtual bool Apply() = 0;
    // The "Interpolate" choice of the Surface Parameters page: 1 Contours, 0 Triangles.
    virtual int InterpolateFromContours() const = 0;
    // Cancel: whether the job's surface list has unsaved changes, and dropping its changes mark.
    virtual bool HasUnsavedChanges() = 0;
    virtual void ClearChanges() = 0;
};

// Where the surface subsystem gives the Modes sheet its surface pages. While none is installed the
// sheet has no surface pages and Surface Parameters is disabled.
class ModeSheetSurfacePages : public ServiceSlot<ModeSheetSurfacePages> {
public:
    virtual ~ModeSheetSurfacePages() = default;
    // The pages of a sheet on the job and the view that opens it. surfaceNumber is the sheet's own,
    // which the pages may change; it outlives them.
    virtual std::unique_ptr<ModeSheetSurfacePageSet> MakePages(CQm1Doc& document, JobView& view,
                                                               std::int16_t& surfaceNumber) = 0;

    // The implementation used while none is installed: it makes no pages.
    static ModeSheetSurfacePages& Fallback();
};

}  // namespace qm
