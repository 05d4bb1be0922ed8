#pragma once

#include "document/FeatureCodeLibrary.h"

#include <QComboBox>
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CFeatureCodeGrid;
class CQm1Doc;

// The library name's combo box: a drop-down list with an edit field, which tells the dialog when
// its list is about to open and when it has closed.
class CLibraryNameCombo : public QComboBox {
public:
    explicit CLibraryNameCombo(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> onListOpening;
    std::function<void()> onListClosed;

    void showPopup() override;
    void hidePopup() override;
};

// "Feature Code Library": edits, stores, prints and applies the feature-code libraries <name>.cde of
// the Variable folder. The library named in the combo is loaded when it is chosen from the list, and
// when its typed name, the closed list or the combo losing the focus names another library than the
// one loaded last (a typed name without a file leaves the table as it is, so OK stores it under the
// new name). "Apply to DB" applies the table to the job and the dialog stays open; "Print" writes
// CodeLib.rtf into the job folder and opens it. OK (only when it has the focus: Enter elsewhere moves
// on) stores the name in the profile and writes the library; a name that cannot name a file, or a
// library that cannot be written, is said and the dialog stays open with its table.
class CFeatureCodeLibraryDlg : public QDialog {
    Q_OBJECT

public:
    CFeatureCodeLibraryDlg(CQm1Doc& document, QWidget* parent = nullptr);
    // The combo's notifications stop before its widgets go.
    ~CFeatureCodeLibraryDlg() override;

    CFeatureCodeGrid* Grid() const { return grid_; }
    CLibraryNameCombo* LibraryCombo() const { return libraryCombo_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void FillLibraryList();
    // Loads the library the combo names; with onlyAnother, only when it is not the one loaded last.
    void LoadLibrary(bool onlyAnother);
    void OnOK();
    void ApplyToJob();
    void PrintLibrary();
    // The combo's name, a UTF-8 file name.
    std::string LibraryName() const;
    FeatureCodeLibraryHeader Characters() const;

    CQm1Doc& document_;
    std::string loadedName_;
    bool filling_ = false;
    CLibraryNameCombo* libraryCombo_ = nullptr;
    QLineEdit* tagEdit_ = nullptr;
    QLineEdit* attributeEdit_ = nullptr;
    QCheckBox* overwriteCheck_ = nullptr;
    QCheckBox* descriptionsCheck_ = nullptr;
    QRadioButton* allRadio_ = nullptr;
    QRadioButton* selectedRadio_ = nullptr;
    QPlainTextEdit* helpBox_ = nullptr;
    CFeatureCodeGrid* grid_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Runs the dialog over the job and then refreshes every view of the job, whichever button closed it.
void RunFeatureCodeLibrary(CQm1Doc& document, QWidget* parent);

}  // namespace qm
