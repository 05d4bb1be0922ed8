/*
 * Reaches a pick target through a cast from its QObject pointer; a null target fails either cast,
 * and then nothing is sent or focused.
 */
#include "shell/CoordMsgSending.h"

#include <QWidget>

namespace qm {

int SendCoordMsg(QObject* target, int code, const CoordMsgPayload& payload)
{
    auto* receiver = dynamic_cast<CoordMsgReceiver*>(target);
    return receiver == nullptr ? 0 : receiver->OnCoordMsg(code, payload);
}

void FocusPickTarget(QObject* target)
{
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace qm
