#pragma once

#include "edit/StringRechaining.h"
#include "jobdb/ui/StringIdCombo.h"

class QFormLayout;
class QWidget;

namespace qm {

class CFolderCombo;
class CQm1Doc;

// A Folder combo and a String combo that name one string of the job, as the re-chaining dialogs
// take it: the folder list lists the job's folders, the string list, when dropped down, the IDs of
// the folder named in the Folder field. A pick fills both and gives the string at once; the string
// found for typed names is kept until either field holds another name.
class StringNameFields {
public:
    StringNameFields(QWidget& dialog, CQm1Doc& document, const char* folderName, const char* stringName);

    // Adds the two fields to the form under their captions.
    void AddTo(QFormLayout& form, const char* folderCaption, const char* stringCaption);

    CFolderCombo* FolderField() const { return folder_; }
    CStringIdCombo* StringField() const { return string_; }

    void Take(const PickedString& picked);
    // The named string of the job; false after the message was shown, with the focus on the Folder
    // field.
    bool Find(CStringFolder*& folder, int& s);
    // The string found is forgotten (after strings were removed).
    void Forget() { reference_.Forget(); }

private:
    // Lists the IDs of the folder named in the Folder field when dropped down.
    class FolderStringsCombo final : public CStringIdCombo {
    public:
        FolderStringsCombo(QWidget* parent, const CFolderCombo& folder)
            : CStringIdCombo(parent), folder_(folder)
        {
        }
        void showPopup() override;

    private:
        const CFolderCombo& folder_;
    };

    CQm1Doc& document_;
    CFolderCombo* folder_;
    FolderStringsCombo* string_;
    StringReference reference_;
};

}  // namespace qm
