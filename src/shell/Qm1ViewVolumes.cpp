/*
 * Calculates volumes from the job's surfaces: to a plane, as storage capacity, or between two
 * surfaces. The first two run a modal dialog, load the chosen surface into a triangle set of their
 * own and calculate before they return. The third saves the surface list and leaves the rest to a
 * calculation dialog.
 */
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/ContourSet.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfaceList.h"
#include "surface/SurfaceVolume.h"
#include "surface/SurfaceVolumeToPlane.h"
#include "surface/TriangleSetEx.h"
#include "surface/ui/StorageCapacityDlg.h"
#include "surface/ui/VolumeBetweenSurfacesDlg.h"
#include "surface/ui/VolumeToPlaneDlg.h"

namespace qm {

namespace {

// The chosen surface of the job, loaded and checked; false after the check's message.
bool LoadSurface(CQm1Doc& document, const VolumeSurfaceChoice& choice, CTriangleSetEx& model)
{
    // The point store, job path, surface number and type tell the set what to load, so all of them
    // are given before Load. The check comes last because it judges what was loaded.
    model.SetPointStore(&document.m_pointStore);
    model.SetJobPath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName());
    model.SetSurfaceNumber(choice.m_surfaceNumber);
    model.SetSurfaceType(choice.m_surfaceType);
    model.Load(true);
    return model.CheckModel(nullptr) == 0;
}

}  // namespace

void CQm1View::OnVolumeToPlane()
{
    CQm1Doc* document = GetDocument();
    CSurfaceList* surfaces = document != nullptr ? SurfacesOf(*document) : nullptr;
    // This covers a missing document too, since surfaces is null in that case; document can be
    // used freely below.
    if (surfaces == nullptr)
        return;
    CVolumeToPlaneDlg dialog(this);
    dialog.SetSurfaceList(*surfaces, m_display.m_surfaceNumber);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The set is local, so the loaded surface lasts for this one report and is gone when the
    // method returns.
    CTriangleSetEx model;
    if (LoadSurface(*document, dialog, model))
        ReportVolumeToPlane(*document, model, dialog.m_datum, dialog.m_fileName);
}

void CQm1View::OnStorageCapacity()
{
    CQm1Doc* document = GetDocument();
    CSurfaceList* surfaces = document != nullptr ? SurfacesOf(*document) : nullptr;
    if (surfaces == nullptr)
        return;
    CStorageCapacityDlg dialog(this);
    dialog.SetSurfaceList(*surfaces, m_display.m_surfaceNumber);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CTriangleSetEx model;
    if (!LoadSurface(*document, dialog, model))
        return;
    CContourSet contours;
    // The contour set gets a pointer to the local model. The model is declared first and so
    // outlives it; keep that order.
    contours.SetTriangleSet(&model);
    contours.SetDocument(document, &document->m_pointStore);
    contours.SetJobPath(document->GetJobDrive(), document->GetJobFolder(), document->GetJobName(), surfaces);
    contours.m_surfaceNumber = dialog.m_surfaceNumber;
    CSurfaceVolume volume;
    // The volume object is given its document before the calculation, which takes the limit and
    // interval from the dialog.
    volume.m_document = document;
    volume.CalcStorageCapacityVolumes(model, contours, dialog.m_limit, dialog.m_interval);
}

void CQm1View::OnVolumeBetweenSurfaces()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || !CanOpenCalculationDialog())
        return;
    // The dialog reads the job's surfaces from its files.
    if (CSurfaceList* surfaces = SurfacesOf(*document)) {
        // Save collects a text for each failure and they are shown one by one. The dialog still
        // opens afterwards, and then reads the files as they stand.
        JobWriteFailures failures;
        if (!surfaces->Save(failures))
            for (const std::string& failure : failures)
                UiServices::Current().Message(failure, MessageIcon::Error);
    }
    // The dialog is passed as a function that makes it, because its constructor needs the setting
    // that OpenCalculationDialog hands in.
    OpenCalculationDialog(
        [this](const CalculationSetting& setting) { return new CVolumeBetweenSurfacesDlg(setting, this); });
}

}  // namespace qm
