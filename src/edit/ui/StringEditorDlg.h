#pragma once

#include "document/ui/CalculationDialog.h"
#include "edit/StringEditSession.h"

#include <string>

class QLineEdit;
class QPushButton;

namespace qm {

class CFolderCombo;
class CPointListEdit;
class CStringIdCombo;
class LineStyleServices;
class StringColourButton;
class StringLineButton;

// What Add Strings and Change Strings share: the fields of a string (folder, ID, class, DP #, colour,
// line type and width, the definition), the working string of a StringEditSession shown inverted in
// the plan view, picks put into the definition, and Show, Apply, Finish and Cancel.
//
// The dialog is idle until editing begins (Show, a pick, or an attribute changed): then the working
// string stands in its folder, Folder and String ID are locked and Apply is enabled. Apply stores it,
// writes every string folder of the job and starts afresh; Finish stores it and closes; Cancel drops
// it and closes. Nothing is written before Apply or Finish.
//
// Picks ("CoordMsg" 0, and 1 for arc points) go into the definition while it was the last field to
// have the focus, at the insertion slot the cursor had when the definition lost the focus.
class CStringEditorDlg : public CCalculationDialog {
    Q_OBJECT

public:
    ~CStringEditorDlg() override;

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // Cancel, Escape or closing the window: the preview goes, a working string is dropped.
    void OnCancel() override;
    // The preview went with the overlay: it is drawn again over the new drawing.
    void OverlayCleared() override;

    void OnShow();
    void OnApply();
    void OnFinish();

protected:
    CStringEditorDlg(const CalculationSetting& setting, LineStyleServices& lineStyles, bool changing,
                     QWidget* parent);

    // The field codes of the focus: a pick is taken while the definition had it last; a string is
    // picked (Change Strings) while Folder or String ID had it last.
    static constexpr int kDefinitionField = 1;
    static constexpr int kStringChoiceField = 2;
    static constexpr int kAttributeField = 3;

    // Begins editing: the working string made, the fields locked, Apply enabled, the preview shown.
    // False when editing cannot begin (declined, refused, or nothing to change).
    virtual bool BeginEdit() = 0;
    // The working string made afresh from the fields and the definition; false when refused (the
    // message shown).
    virtual bool BuildString(const ParsedDefinition& definition) = 0;
    // Whether a definition without a number is refused, without a message.
    virtual bool RefusesEmptyDefinition() const = 0;
    // After Apply stored the string and the fields were emptied.
    virtual void AfterApply() {}
    // A string picked in the plan ("CoordMsg" 7).
    virtual void OnPickedString(const PickedString&) {}

    // Marks editing begun: Folder and String ID locked, Apply enabled; and back.
    void LockForEditing();
    void ReturnToIdle();
    // Reads and checks the definition; false after the message (or, for an empty definition that
    // is refused, without one).
    bool ValidateDefinition(ParsedDefinition& definition);
    // The definition read for building while no check has passed yet: what can be read of it.
    ParsedDefinition ReadableDefinition() const;
    // The attributes as the fields give them, with the ID given.
    StringAttributes FieldAttributes(const std::string& id) const;
    void SetFieldAttributes(const StringAttributes& attributes);

    // The preview: string s of the folder drawn inverted in the plan view ("CalcMsg" 16 with the
    // folder as its current string); ErasePreview sends it again, which removes it.
    void ShowPreview(CStringFolder* folder, int s);
    void ErasePreview();

    // Starts editing after an attribute changed, when not editing yet.
    void AttributeChanged();
    // The "A String Already Exists with this ID" question when the folder holds a string with that
    // ID and a vertex; false when the user answers No.
    bool AcceptDuplicateId(const std::string& folderName, const std::string& id);

    std::string FolderText() const;
    std::string DefinitionText() const;
    // Fills String ID with the IDs of the folder named in Folder, in the index form or plain.
    void FillStringIds(bool withIndex);

    bool IsEditing() const { return editing_; }
    StringEditSession& Session() { return session_; }

    // Back to idle: not editing, no preview, the insertion slot -1.
    virtual void ResetState();
    // Puts the fields into a form, the New ID field (Change Strings) after DP #.
    void LayOut(QLineEdit* newId);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The dialog tells the view it takes the picks with "CalcMsg" 22 instead.
    bool TakesPicksWhenActive() const override { return false; }

    CFolderCombo* folder_;
    CStringIdCombo* stringId_;
    QLineEdit* class_;
    QLineEdit* dpNumber_;
    StringColourButton* colour_;
    StringLineButton* line_;
    CPointListEdit* definition_;
    QPushButton* show_;
    QPushButton* apply_;
    QPushButton* finish_;
    QPushButton* cancel_;

private:
    // Validates, builds and stores the working string when editing; false when a check failed.
    bool StoreWorkingString();
    void PutPickedToken(const std::string& token);
    void ComputeInsertSlot();
    // The Folder field keeps what is typed in lower case.
    void LowerTypedFolder(const QString& text);
    void RedrawPreviewLater();

    StringEditSession session_;
    bool editing_ = false;
    int insertSlot_ = -1;
    // The string previewed, and whether it is on the plan now (a cleared overlay takes it, and it is
    // drawn again).
    CStringFolder* previewFolder_ = nullptr;
    int previewIndex_ = -1;
    bool previewShown_ = false;
    bool previewRedrawScheduled_ = false;
    bool cancelling_ = false;
    // Class and DP # as they were when the field was entered.
    QString valueOnEntry_;
};

}  // namespace qm
