#include "surface/ui/SurfaceToStringDlg.h"

#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/SurfaceCombo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CSurfaceToStringDlg::CSurfaceToStringDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select surface to string"));
    setObjectName(QStringLiteral("surfaceToString"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select surface edge to string"), this));
    combo_ = new SurfaceCombo(this);
    combo_->setObjectName(QStringLiteral("surface"));
    layout->addWidget(combo_);
    connect(combo_, &QComboBox::currentIndexChanged, this, &CSurfaceToStringDlg::OnSurfaceChosen);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSurfaceToStringDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSurfaceToStringDlg::reject);
    layout->addWidget(buttons);
}

void CSurfaceToStringDlg::SetSurfaceList(CSurfaceList* surfaces, int number)
{
    surfaces_ = surfaces;
    const QSignalBlocker quiet(combo_);
    combo_->FillSurfaces(*surfaces);
    if (CSurface* surface = surfaces->FindByNumber(number)) {
        combo_->SelectSurface(surface->m_number);
        surfaces->SetCurrentNumber(surface->m_number);
        m_number = surface->m_number;
        m_type = surface->m_type;
    }
}

void CSurfaceToStringDlg::OnSurfaceChosen()
{
    CSurface* surface =
        surfaces_ == nullptr ? nullptr : surfaces_->FindByNumber(combo_->SelectedSurfaceNumber());
    if (surface == nullptr)
        return;
    surfaces_->SetCurrentNumber(surface->m_number);
    m_number = surface->m_number;
    m_type = surface->m_type;
}

}  // namespace qm
