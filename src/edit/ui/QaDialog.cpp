/*
 * Gives the QA dialogs their common frame: a derived constructor passes its controls to SetBody,
 * and OK reaches accept only through the derived Save.
 */
#include "edit/ui/QaDialog.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace qm {

CQaDialog::CQaDialog(const char* title, bool centred, QWidget* parent)
    : CFieldWalkingDialog(parent), centred_(centred)
{
    setWindowTitle(QString::fromLatin1(title));
}

void CQaDialog::SetBody(QLayout* body)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(MakeOkCancelRow());
}

void CQaDialog::OnOK()
{
    if (Save())
        accept();
}

void CQaDialog::showEvent(QShowEvent* event)
{
    CFieldWalkingDialog::showEvent(event);
    if (!centred_)
        return;
    if (const QScreen* shown = screen()) {
        // The rectangle includes the title bar and borders, and move also takes the frame's
        // corner.
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace qm
