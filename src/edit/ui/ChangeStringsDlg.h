#pragma once

#include "edit/ui/StringEditorDlg.h"

class QLineEdit;

namespace qm {

// "Change Strings": a string of the job, chosen by its ID in the folder named or picked in the plan,
// is loaded into the fields and shown; editing it works on a copy at the end of its folder, and
// storing the copy removes the old string, so a changed string moves to the end of its folder. A New
// ID renames the string (asked about when another string of the folder has it).
class CChangeStringsDlg final : public CStringEditorDlg {
    Q_OBJECT

public:
    CChangeStringsDlg(const CalculationSetting& setting, LineStyleServices& lineStyles,
                      QWidget* parent = nullptr);

    // Loads string s of the folder into the fields and shows it; a folder of nullptr is the one
    // named in Folder, a string of -1 the first with the ID in String ID. Nothing when either field is
    // empty, when no such string is found, or when it is the string loaded already.
    void LoadString(CStringFolder* folder, int s);

protected:
    bool BeginEdit() override;
    bool BuildString(const ParsedDefinition& definition) override;
    bool RefusesEmptyDefinition() const override { return true; }
    void AfterApply() override;
    // Taken while Folder or String ID had the focus last, and not while editing.
    void OnPickedString(const PickedString& picked) override;
    void ResetState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The ID in String ID without the index an entry of the index form carries.
    std::string ChosenId() const;
    void OnStringIdChosen(int entry);
    // Fills String ID with the folder's plain IDs and shows the ID.
    void ShowPlainId(const QString& id);
    // Leaving a New ID that is not empty begins editing, after the duplicate question.
    void OnNewIdLeft();

    QLineEdit* newId_;
    CStringFolder* loadedFolder_ = nullptr;
    int loadedIndex_ = -1;
};

}  // namespace qm
