#pragma once

#include <initializer_list>

class QDialog;
class QDialogButtonBox;
class QTableWidget;
class QWidget;

namespace qm {

// The layout of the symbol tables' dialogs: the table over a row of the dialog's own buttons on the
// left and OK and Cancel on the right; the table wide enough for all its columns, the dialog the
// given height.
void LayOutSymbolTableDlg(QDialog& dialog, QTableWidget& table, std::initializer_list<QWidget*> ownButtons,
                          QDialogButtonBox& buttons, int height);

}  // namespace qm
