#pragma once

#include "document/JoinStringsPrompt.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class LineStyleServices;
class StringColourButton;
class StringLineButton;

// "Join Strings": the selected strings in selection order, each with its reverse flag, the joined
// definition as the join takes them, and the new string's ID, colour, line type and width, DP # and
// class, and whether the originals are deleted. Reverse flips the current entry's flag; Info shows
// the current string.
class CJoinStringsDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CJoinStringsDlg(LineStyleServices& lineStyles, QWidget* parent = nullptr);

    // The selection and the answer the dialog starts from; the answer's reverse flags change in place.
    void SetSelection(const std::vector<SelectedString>* selection) { selection_ = selection; }
    void SetAnswer(JoinStringsAnswer* answer) { answer_ = answer; }

    // Fills the fields from the answer and the list; call before the run.
    void Load();
    // Rebuilds the list and the definition.
    void FillList();

private:
    void OnReverse();
    void OnInfo();
    void OnOK();

    LineStyleServices& lineStyles_;
    const std::vector<SelectedString>* selection_ = nullptr;
    JoinStringsAnswer* answer_ = nullptr;
    QListWidget* list_;
    QPushButton* reverse_;
    QPushButton* info_;
    QCheckBox* deleteOriginals_;
    QLabel* folder_;
    QLineEdit* id_;
    StringColourButton* colour_;
    StringLineButton* line_;
    QLineEdit* dpNumber_;
    QLineEdit* class_;
    QPlainTextEdit* definition_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The dialog as the program installs it (JoinStringsPrompt::Install).
class QtJoinStringsPrompt final : public JoinStringsPrompt {
public:
    explicit QtJoinStringsPrompt(LineStyleServices& lineStyles) : lineStyles_(lineStyles) {}

    std::optional<JoinStringsAnswer> Ask(const std::vector<SelectedString>& selection,
                                         JoinStringsAnswer defaults) override;

private:
    LineStyleServices& lineStyles_;
};

}  // namespace qm
