#pragma once

#include "edit/ui/QaDialog.h"

#include <string>

namespace qm {

class CLibraryNameCombo;

// "QA Codes not in Code Library": the library to check against, from the libraries of the Variable
// folder (the list is filled again whenever it drops down). It opens on the library the profile's
// "Feature Codes" / "Library Name" names, else the first. After OK, LibraryName is the listed name
// the text names (compared without regard to case), or the text as typed when it names none.
class CQaCodeLibraryDlg : public CQaDialog {
    Q_OBJECT

public:
    explicit CQaCodeLibraryDlg(QWidget* parent = nullptr);
    ~CQaCodeLibraryDlg() override;

    const std::string& LibraryName() const { return libraryName_; }
    CLibraryNameCombo* LibraryCombo() const { return combo_; }

protected:
    bool Save() override;

private:
    void FillLibraryList();

    std::string libraryName_;
    CLibraryNameCombo* combo_ = nullptr;
};

}  // namespace qm
