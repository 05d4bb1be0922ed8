#pragma once

#include "common/CoordMsg.h"

class QObject;

namespace qm {

// Hands a pick to the window waiting for it; 0 when there is none or it takes no picks.
int SendCoordMsg(QObject* target, int code, const CoordMsgPayload& payload);

// Gives the window waiting for picks the keyboard focus, when it is a widget.
void FocusPickTarget(QObject* target);

}  // namespace qm
