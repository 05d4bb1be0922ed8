#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CQm1Doc;
class CStringTreeCtrl;

// "Select String ID's": the string tree of the job's folders in selection mode, All and None, and a
// Selection entry: Enter there checks the strings of the Folder whose IDs lie in its ranges and
// stays open. OK selects every checked string of the job (the string selection is replaced).
class CSelectStringIdsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSelectStringIdsDlg(CQm1Doc& document, QWidget* parent = nullptr);

    CStringTreeCtrl& Tree() { return *tree_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckSelectionRanges();
    void SelectCheckedStrings();

    CQm1Doc& document_;
    CStringTreeCtrl* tree_ = nullptr;
    QComboBox* folder_ = nullptr;
    QLineEdit* selection_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Select by Range of strings: the dialog over the active window, then the views are told of the
// string selection, OK or Cancel.
void SelectStringIds(CQm1Doc& document);

}  // namespace qm
