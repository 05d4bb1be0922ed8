/*
 * Asks for one number, loading m_distance into the field each time exec runs and storing it back
 * in accept, so the caller sets the member before exec and reads it after acceptance.
 */
#include "surface/ui/LabelDistanceDlg.h"

#include "common/ui/DataExchange.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

CLabelDistanceDlg::CLabelDistanceDlg(QWidget* parent) : QDialog(parent), distance_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("labelDistanceDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("Enter distance between labels (m's or feet) "), this));
    distance_->setObjectName(QStringLiteral("distance"));
    row->addWidget(distance_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
}

// Loading here and not in the constructor lets a value assigned after construction appear. The
// selected text is replaced by the first key typed.
int CLabelDistanceDlg::exec()
{
    DataExchange load(false);
    DDX_Double(load, distance_, m_distance);
    distance_->setFocus(Qt::OtherFocusReason);
    distance_->selectAll();
    return QDialog::exec();
}

void CLabelDistanceDlg::accept()
{
    DataExchange save(true);
    DDX_Double(save, distance_, m_distance);
    // When the text cannot be taken as a number the dialog stays open, so an accepted result means
    // that m_distance was read from the field.
    if (save.Failed())
        return;
    QDialog::accept();
}

}  // namespace qm
