/*
 * Offers the job's surfaces in three combos and runs the merge from accept, so that the dialog can
 * stay open for another choice when the merge is not done.
 */
#include "surface/ui/MergeSurfacesDlg.h"

#include "common/ui/DialogButtons.h"
#include "surface/JobSurfaces.h"
#include "surface/SurfaceMerge.h"
#include "surface/ui/SurfaceCombo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace qm {

CMergeSurfacesDlg::CMergeSurfacesDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    setWindowTitle(QStringLiteral("Merge Surfaces"));
    setObjectName(QStringLiteral("mergeSurfaces"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    const CSurfaceList* surfaces = SurfacesOf(document);
    // Each entry refers to one of the member pointers, so the loop below creates the combo and
    // stores it in the member in one step. The number is the surface selected at first: 1, 2 and 3
    // for base, overlay and merged.
    const struct {
        SurfaceCombo*& combo;
        const char* label;
        const char* name;
        int number;
    } combos[] = {{base_, "Base Surface", "base", 1},
                  {overlay_, "Overlay Surface", "overlay", 2},
                  {merged_, "Merged Surface", "merged", 3}};
    for (const auto& row : combos) {
        row.combo = new SurfaceCombo(this);
        row.combo->setObjectName(QLatin1String(row.name));
        // Without a surface list the combos are still created, but stay empty.
        if (surfaces != nullptr) {
            row.combo->FillSurfaces(*surfaces);
            row.combo->SelectSurface(row.number);
        }
        fields->addRow(QLatin1String(row.label), row.combo);
    }
    layout->addWidget(OkCancelButtons(this));
}

void CMergeSurfacesDlg::accept()
{
    m_base = static_cast<std::int16_t>(base_->SelectedSurfaceNumber());
    m_overlay = static_cast<std::int16_t>(overlay_->SelectedSurfaceNumber());
    m_merged = static_cast<std::int16_t>(merged_->SelectedSurfaceNumber());
    // The members are set before the merge, so they hold the last choice tried even when the
    // dialog stays open.
    if (MergeSurfaces(document_, m_base, m_overlay, m_merged) == MergeOutcome::Merged)
        QDialog::accept();
}

}  // namespace qm
