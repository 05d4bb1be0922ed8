/*
 * Asks for a datum, a surface and a file name, and keeps them in members that the caller can set
 * before exec and read after it. VolumeSurfaceChoice carries the surface part: SetSurfaceList
 * comes first, exec fills the combo through Fill, and accept stores the chosen row's surface
 * through Take.
 */
#include "surface/ui/VolumeToPlaneDlg.h"

#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/SurfaceCombo.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

using namespace calculation_layout;

void VolumeSurfaceChoice::SetSurfaceList(CSurfaceList& list, int surfaceNumber)
{
    list_ = &list;
    // An unknown number leaves the former choice and the list's current surface alone; Fill then
    // falls back on the first row if that choice is not listed either.
    if (CSurface* surface = list.FindByNumber(surfaceNumber)) {
        list.SetCurrentNumber(static_cast<std::int16_t>(surfaceNumber));
        m_surfaceNumber = surfaceNumber;
        m_surfaceType = surface->m_type;
    }
}

void VolumeSurfaceChoice::Fill(SurfaceCombo& combo) const
{
    if (list_ == nullptr)
        return;
    combo.FillSurfaces(*list_);
    if (!combo.SelectSurface(m_surfaceNumber) && combo.count() > 0)
        combo.setCurrentIndex(0);
}

bool VolumeSurfaceChoice::Take(const SurfaceCombo& combo)
{
    CSurface* surface = list_ != nullptr ? list_->FindByNumber(combo.SelectedSurfaceNumber()) : nullptr;
    if (surface == nullptr)
        return false;
    m_surfaceNumber = surface->m_number;
    m_surfaceType = surface->m_type;
    return true;
}

CVolumeToPlaneDlg::CVolumeToPlaneDlg(QWidget* parent)
    : QDialog(parent), datum_(Named<QLineEdit>(this, "1000")), surface_(Named<SurfaceCombo>(this, "1008")),
      fileName_(Named<QLineEdit>(this, "1005"))
{
    setWindowTitle(QStringLiteral("Volume to a Plane"));
    auto* grid = new QGridLayout;
    AddField(*grid, "Datum Level", datum_);
    AddField(*grid, "Surface", surface_);
    AddField(*grid, "File name", fileName_);
    QPushButton* ok = DefaultButton(this, "OK", "ok");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    LayOut(*this, grid, {ok, cancel});
}

// Loaded here, not in the constructor, so that values set on the members after construction are
// shown.
int CVolumeToPlaneDlg::exec()
{
    DataExchange load(false);
    DDX_Double(load, datum_, m_datum);
    DDX_Text(load, fileName_, m_fileName);
    Fill(*surface_);
    datum_->setFocus(Qt::OtherFocusReason);
    datum_->selectAll();
    return QDialog::exec();
}

// A field that fails or a surface not found returns before QDialog::accept, which keeps the dialog
// open for correction.
void CVolumeToPlaneDlg::accept()
{
    DataExchange save(true);
    DDX_Double(save, datum_, m_datum);
    DDX_Text(save, fileName_, m_fileName);
    if (save.Failed() || !Take(*surface_))
        return;
    QDialog::accept();
}

}  // namespace qm
