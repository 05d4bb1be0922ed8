/*
 * Offers the surfaces of a list in a combo and keeps the number and type of the one chosen.
 * SetSurfaceList supplies the list; a later change of selection goes through OnSelectionChanged,
 * which moves the list's current surface at once, without waiting for OK.
 */
#include "surface/ui/SurfaceToStringDlg.h"

#include "common/ui/DialogButtons.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/SurfaceCombo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace qm {

CSurfaceToStringDlg::CSurfaceToStringDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Select surface to string");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select surface edge to string"));
    surfaces_ = new SurfaceCombo;
    surfaces_->setObjectName(QStringLiteral("surface"));
    layout->addWidget(surfaces_);
    layout->addWidget(OkCancelButtons(this));
    connect(surfaces_, &QComboBox::currentIndexChanged, this, [this] { OnSelectionChanged(); });
}

void CSurfaceToStringDlg::SetSurfaceList(CSurfaceList& list, int number)
{
    list_ = &list;
    // Filling the combo changes its index several times; with signals blocked, OnSelectionChanged
    // cannot take a passing row for the user's choice.
    const QSignalBlocker quiet(surfaces_);
    surfaces_->FillSurfaces(list);
    surfaces_->SelectSurface(number);
    list.SetCurrentNumber(static_cast<std::int16_t>(number));
    number_ = number;
    const CSurface* surface = list.FindByNumber(number);
    type_ = surface == nullptr ? 0 : surface->m_type;
}

void CSurfaceToStringDlg::OnSelectionChanged()
{
    const int number = surfaces_->SelectedSurfaceNumber();
    const CSurface* surface = list_ == nullptr ? nullptr : list_->FindByNumber(number);
    // With no surface found for the row, the last choice stays.
    if (surface == nullptr)
        return;
    list_->SetCurrentNumber(static_cast<std::int16_t>(number));
    number_ = number;
    type_ = surface->m_type;
}

}  // namespace qm
