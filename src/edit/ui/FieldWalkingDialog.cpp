/*
 * Builds the OK and Cancel row and routes Enter either to OnOK or to the field walk. Until a
 * derived dialog calls MakeOkCancelRow, ok_ is null and only EnterAccepts can let Enter confirm.
 */
#include "edit/ui/FieldWalkingDialog.h"

#include "document/ui/EnterWalk.h"
#include "edit/ui/PointDialogFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focused = focusWidget();
    // Without the null test, a dialog with no focused widget and no OK button yet would compare
    // null with null and run OnOK.
    if (enter && ((focused != nullptr && focused == ok_) || EnterAccepts()))
        OnOK();
    else if (!WalkOnEnter(*this, *event))
        QDialog::keyPressEvent(event);
}

}  // namespace qm
