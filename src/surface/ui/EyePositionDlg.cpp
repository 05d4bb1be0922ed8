/*
 * Edits two positions of three coordinates each, one row for the eye and one for the view. The
 * caller sets the public members, runs exec, which loads them into the fields, and reads them back
 * once the dialog is accepted. Field names, edits_ and Values() share one order, which both
 * transfers rely on.
 */
#include "surface/ui/EyePositionDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/DialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qm {

CEyePositionDlg::CEyePositionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eyePositionDialog"));
    setWindowTitle(QStringLiteral("Eye and view position"));
    auto* layout = new QGridLayout(this);
    const char* const axes[] = {"E", "N", "H"};
    for (int column = 0; column < 3; ++column)
        layout->addWidget(new QLabel(QString::fromUtf8(axes[column]), this), 0, column + 1, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Eye position"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("View position"), this), 2, 0);
    const char* const names[] = {"eyeE", "eyeN", "eyeH", "targetE", "targetN", "targetH"};
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(QString::fromUtf8(names[i]));
        // Row 0 and column 0 hold the headings, hence the 1 added to each: index 4 gives row 2,
        // column 2, the view's northing.
        layout->addWidget(edits_[i], 1 + static_cast<int>(i / 3), 1 + static_cast<int>(i % 3));
    }
    layout->addWidget(OkCancelButtons(this), 3, 0, 1, 4);
}

std::array<double*, 6> CEyePositionDlg::Values()
{
    return {&m_eyeE, &m_eyeN, &m_eyeH, &m_targetE, &m_targetN, &m_targetH};
}

int CEyePositionDlg::exec()
{
    // Loading happens here and not in the constructor, so values set between construction and exec
    // are shown.
    DataExchange load(false);
    const auto values = Values();
    for (std::size_t i = 0; i < edits_.size(); ++i)
        DDX_Double(load, edits_[i], *values[i]);
    return QDialog::exec();
}

void CEyePositionDlg::accept()
{
    DataExchange save(true);
    const auto values = Values();
    // The loop ends at the first field that fails, and the dialog stays open. Fields before it
    // have already been transferred, so the members count as a full set only after acceptance.
    for (std::size_t i = 0; i < edits_.size() && !save.Failed(); ++i)
        DDX_Double(save, edits_[i], *values[i]);
    if (save.Failed())
        return;
    QDialog::accept();
}

}  // namespace qm
