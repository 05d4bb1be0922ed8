#include "edit/ui/FieldWalkingDialog.h"

#include "edit/ui/PointDialogFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

QHBoxLayout* CFieldWalkingDialog::MakeOkCancelRow()
{
    ok_ = point_fields::Button("OK", "ok", this);
    cancel_ = point_fields::Button("Cancel", "cancel", this);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel_);
    return row;
}

void CFieldWalkingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if ((focused != nullptr && focused == ok_) || EnterAccepts()) {
        OnOK();
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    focusNextChild();
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        edit->selectAll();
}

}  // namespace qm
