#pragma once

class QDialog;
class QDialogButtonBox;

namespace qm {

// The OK and Cancel buttons of a dialog, named "ok" and "cancel", accepting and rejecting it.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

}  // namespace qm
