#pragma once

#include "document/StringFolderPrompts.h"

#include <QDialog>

#include <string>

class QDialogButtonBox;
class QFormLayout;

namespace qm {

class CFolderCombo;

// A dialog that names a string folder of the job: a combo of the job's folders that also takes a
// typed name. OK takes only a name that can be a folder's (its file name in the job folder); any
// other gets a message and the dialog stays open.
class CFolderChoiceDlg : public QDialog {
    Q_OBJECT

public:
    // The name in the combo, as the job files keep it (Windows-1252).
    std::string FolderName() const;

protected:
    CFolderChoiceDlg(const char* title, const StringFolderItems& folders, QWidget* parent);

    QFormLayout& Fields() { return *fields_; }
    CFolderCombo& Combo() { return *combo_; }
    void SetFolderName(const std::string& name);

private:
    void Accept();

    QFormLayout* fields_ = nullptr;
    CFolderCombo* combo_ = nullptr;
};

// "Change String Folder": From Folder (the pasted folder's name) and To Folder, preset to it.
class CChangeStringFolderDlg final : public CFolderChoiceDlg {
    Q_OBJECT

public:
    CChangeStringFolderDlg(const StringFolderItems& folders, const std::string& fromFolder,
                           QWidget* parent = nullptr);
};

// "Enter string file": the folder Tag Natural Points works on, empty at start.
class CStringFileDlg final : public CFolderChoiceDlg {
    Q_OBJECT

public:
    explicit CStringFileDlg(const StringFolderItems& folders, QWidget* parent = nullptr);
};

// The dialogs as the program installs them (ChangeStringFolderPrompt::Install,
// StringFilePrompt::Install). Cancel in Change String Folder answers the source folder's name.
class QtChangeStringFolderPrompt final : public ChangeStringFolderPrompt {
public:
    std::string Ask(const StringFolderItems& folders, const std::string& fromFolder) override;
};

class QtStringFilePrompt final : public StringFilePrompt {
public:
    std::optional<std::string> Ask(const StringFolderItems& folders) override;
};

}  // namespace qm
