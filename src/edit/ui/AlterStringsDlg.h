#pragma once

#include "edit/AlterStrings.h"

#include <QDialog>

class QLineEdit;

namespace qm {

class CQm1Doc;
class LineStyleServices;
class StringColourButton;
class StringLineButton;

// "Alter Selected Strings": the colour, line type, line width and class to give every selected
// string. Only what the user changes in the dialog is written; the others stay as each string has
// them.
class CAlterStringsDlg final : public QDialog {
    Q_OBJECT

public:
    CAlterStringsDlg(CQm1Doc& document, LineStyleServices& lineStyles, QWidget* parent = nullptr);

    // The changes the dialog holds now.
    const StringAttributeChanges& Changes() const { return changes_; }

private:
    void OnOK();

    CQm1Doc& document_;
    StringAttributeChanges changes_;
    StringColourButton* colour_;
    StringLineButton* line_;
    QLineEdit* class_;
};

// The document's Alter command for strings: the dialog over the active window.
void AlterStrings(CQm1Doc& document, LineStyleServices& lineStyles);

}  // namespace qm
