/*
 * Turns Enter into a click on the focused push button or a step to the next usable field, found by
 * walking Qt's focus chain.
 */
#include "document/ui/EnterWalk.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace qm {

namespace {

// QWidget::focusNextChild is protected; the dialog's focus chain is walked the same way.
void FocusNext(QWidget& dialog)
{
    QWidget* focused = dialog.focusWidget();
    QWidget* next = focused != nullptr ? focused->nextInFocusChain() : dialog.nextInFocusChain();
    // The chain is a ring that can lead outside the dialog, so widgets that Tab could not reach
    // there are passed over. Coming back to the focused widget ends the walk.
    while (next != nullptr && next != focused &&
           (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible() ||
            !dialog.isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next != nullptr)
        next->setFocus(Qt::TabFocusReason);
}

}  // namespace

bool WalkOnEnter(QWidget& dialog, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    if (auto* button = qobject_cast<QPushButton*>(dialog.focusWidget())) {
        button->click();
        return true;
    }
    FocusNext(dialog);
    if (auto* edit = qobject_cast<QLineEdit*>(dialog.focusWidget()))
        edit->selectAll();
    return true;
}

}  // namespace qm
