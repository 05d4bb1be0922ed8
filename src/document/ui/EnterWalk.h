#pragma once

class QKeyEvent;
class QWidget;

namespace qm {

// Enter in a dialog of fields: a focused push button is pressed, any other control hands the focus to
// the next one with its text selected. True when the key was Enter (and so handled).
bool WalkOnEnter(QWidget& dialog, const QKeyEvent& event);

}  // namespace qm
