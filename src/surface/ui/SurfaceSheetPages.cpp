/*
 * Builds the surface pages of a mode sheet over one surface list and lets the sheet apply or drop
 * what was done in them. The pages are given pointers to the list itself, not to a working copy,
 * so a snapshot taken before they are made is what ClearChanges goes back to. The list must
 * outlive the page set, which keeps a reference to it.
 */
#include "surface/ui/SurfaceSheetPages.h"

#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "surface/JobSurfaces.h"
#include "surface/ui/SurfColorsPge.h"
#include "surface/ui/SurfParamsPge.h"
#include "surface/ui/SurfPointSelPge.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// The job's surfaces as the sheet found them, put back when the user drops the sheet's changes.
// Surfaces still in the list are restored in place, so that whoever holds one keeps it.
class SurfaceListSnapshot {
public:
    explicit SurfaceListSnapshot(CSurfaceList& surfaces)
        : surfaces_(surfaces), current_(surfaces.GetCurrentNumber()), wasModified_(surfaces.IsModified() != 0)
    {
        for (const auto& surface : surfaces.GetSurfaces())
            copies_.push_back(*surface);
    }

    // Works by surface number. If the sheet opened with 1, 2 and 3, and 2 was then deleted and 4
    // added, 1 and 3 are overwritten in place, 2 is added again from its copy and 4 is removed.
    // The copies are kept, so this can run more than once.
    void Restore()
    {
        // Only collected here, since removing a surface while walking the list could invalidate
        // the loop.
        std::vector<CSurface*> added;
        for (const auto& surface : surfaces_.GetSurfaces())
            if (!Copy(surface->m_number))
                added.push_back(surface.get());
        for (const CSurface& copy : copies_) {
            if (CSurface* kept = InList(copy.m_number))
                *kept = copy;
            else
                surfaces_.AddSurface(std::make_unique<CSurface>(copy), true);
        }
        for (CSurface* surface : added)
            surfaces_.RemoveSurface(surface);
        // Comes after the adding and removing, so that the snapshot's current number stands
        // whatever those did to it; the modified flag follows last for the same reason.
        surfaces_.SetCurrentNumber(current_);
        // Changes made before the sheet opened are still to be saved.
        if (!wasModified_)
            surfaces_.ClearModified();
    }

private:
    const CSurface* Copy(std::int16_t number) const
    {
        const auto found = std::find_if(copies_.begin(), copies_.end(),
                                        [number](const CSurface& copy) { return copy.m_number == number; });
        return found == copies_.end() ? nullptr : &*found;
    }
    CSurface* InList(std::int16_t number) const
    {
        for (const auto& surface : surfaces_.GetSurfaces())
            if (surface->m_number == number)
                return surface.get();
        return nullptr;
    }

    CSurfaceList& surfaces_;
    std::int16_t current_;
    bool wasModified_;
    std::vector<CSurface> copies_;
};

class SurfacePageSet final : public ModeSheetSurfacePageSet {
public:
    SurfacePageSet(CQm1Doc& document, JobView& view, std::int16_t& surfaceNumber, CSurfaceList& surfaces)
        : surfaces_(surfaces), snapshot_(surfaces)
    {
        const ViewDisplaySettings& display = view.DisplaySettings();
        parameters_ = new CSurfParamsPge(document, surfaceNumber, display.m_interpolateFromContours);
        parameters_->SetPointStore(&document.m_pointStore);
        parameters_->SetSurfaceList(&surfaces);
        pointSelection_ = new CSurfPointSelPge;
        pointSelection_->SetPointStore(&document.m_pointStore);
        pointSelection_->SetSurfaceList(&surfaces, &surfaceNumber);
        pointSelection_->SetSelection(&document.GetSelectedPoints());
        colours_ = new CSurfColorsPge(&surfaces, display.m_surfaceNumber, document.m_modes.distanceInputUnit);
    }

    QWidget* ParametersPage() override { return parameters_; }
    QWidget* PointSelectionPage() override { return pointSelection_; }
    QWidget* ColoursPage() override { return colours_; }
    // Colours are applied only once the parameters have been accepted; a false from the first page
    // leaves the second unapplied.
    bool Apply() override { return parameters_->ApplyToSurface() && colours_->ApplyToSurface(); }
    int InterpolateFromContours() const override { return parameters_->Interpolate() == 1 ? 1 : 0; }
    // Also true when the list was already modified before the sheet opened.
    bool HasUnsavedChanges() override { return surfaces_.IsModified() != 0; }
    void ClearChanges() override { snapshot_.Restore(); }

private:
    CSurfaceList& surfaces_;
    SurfaceListSnapshot snapshot_;
    // The sheet gets these through the page methods; this class does not delete them.
    CSurfParamsPge* parameters_ = nullptr;
    CSurfPointSelPge* pointSelection_ = nullptr;
    CSurfColorsPge* colours_ = nullptr;
};

}  // namespace

std::unique_ptr<ModeSheetSurfacePageSet> SurfaceSheetPages::MakePages(CQm1Doc& document, JobView& view,
                                                                      std::int16_t& surfaceNumber)
{
    CSurfaceList* surfaces = SurfacesOf(document);
    if (surfaces == nullptr)
        return nullptr;
    return std::make_unique<SurfacePageSet>(document, view, surfaceNumber, *surfaces);
}

}  // namespace qm
