/*
 * Asks for one number, shown from m_tolerance when the dialog appears and read back on OK.
 */
#include "cogo/ui/PilingToleranceDlg.h"

#include "common/ui/DialogButtons.h"

#include "common/ui/DataExchange.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qm {

CPilingToleranceDlg::CPilingToleranceDlg(QWidget* parent) : QDialog(parent), tolerance_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Tolerance"));
    tolerance_->setObjectName(QStringLiteral("tolerance"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tolerance"), tolerance_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
}

// Filling the field here and not in the constructor lets the caller set m_tolerance after
// construction. Selecting the text means that typing replaces the old value.
void CPilingToleranceDlg::showEvent(QShowEvent* event)
{
    DataExchange dx(false);
    DDX_Double(dx, tolerance_, m_tolerance);
    tolerance_->setFocus(Qt::OtherFocusReason);
    tolerance_->selectAll();
    QDialog::showEvent(event);
}

void CPilingToleranceDlg::accept()
{
    DataExchange dx(true);
    DDX_Double(dx, tolerance_, m_tolerance);
    // A failed exchange skips the base call, which is what would close the dialog.
    if (!dx.Failed())
        QDialog::accept();
}

}  // namespace qm
