#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace qm {

// "Enter Structure Name": the name a new structure is stored under, with the caller's title. OK
// with no name says "You must enter a name" and with a name that cannot name a file in the Variable
// folder says so; either way the dialog stays open. The caller reads m_name after OK.
class CStructureNameDlg final : public QDialog {
    Q_OBJECT

public:
    CStructureNameDlg(const std::string& title, QWidget* parent = nullptr);

    std::string m_name;

public:
    // Takes the values, or says what is wrong and stays open.
    void accept() override;

private:
    QLineEdit* name_;
};

// The dialog run modally: the name typed, or none when cancelled.
std::optional<std::string> AskStructureName(const std::string& title, QWidget* parent);

}  // namespace qm
