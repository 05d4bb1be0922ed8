/*
 * Lets the user name two strings by folder and ID and joins them through SpliceStrings. The active
 * field code decides which string a pick fills, and each pick switches the code to the other
 * string. Rechain resolves both names, runs the splice and tells by its return value whether the
 * strings were joined.
 */
#include "edit/ui/SpliceStringsDlg.h"

#include "jobdb/ui/FolderCombo.h"
#include "platform/UiServices.h"

namespace qm {

CSpliceStringsDlg::CSpliceStringsDlg(const CalculationSetting& setting, QWidget* parent)
    : CRechainStringDlg(setting, "Splice Strings", parent),
      first_(*this, setting.document, "folder1", "string1"),
      second_(*this, setting.document, "folder2", "string2")
{
    first_.AddTo(Form(), "Folder1", "String1");
    second_.AddTo(Form(), "Folder2", "String2");
    WatchField(first_.FolderField(), kFirstString, nullptr);
    WatchField(first_.StringField(), kFirstString, nullptr);
    WatchField(second_.FolderField(), kSecondString, nullptr);
    WatchField(second_.StringField(), kSecondString, nullptr);
    Finish({first_.FolderField(), first_.StringField(), second_.FolderField(), second_.StringField()});
    SetActiveField(kFirstString);
}

bool CSpliceStringsDlg::Rechain()
{
    CStringFolder* firstFolder = nullptr;
    CStringFolder* secondFolder = nullptr;
    int first = -1;
    int second = -1;
    // The second lookup runs only if the first succeeded. Past this line both folder pointers are
    // dereferenced, so Find has to set them whenever it returns true.
    if (!first_.Find(firstFolder, first) || !second_.Find(secondFolder, second))
        return false;
    const SpliceOutcome outcome = SpliceStrings(Document(), *firstFolder, first, *secondFolder, second);
    if (outcome == SpliceOutcome::SameString) {
        UiServices::Current().Message(kSameStringMessage, MessageIcon::Warning);
        second_.FolderField()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The removal moved the strings after the second one: both are looked up by name next time.
    first_.Forget();
    second_.Forget();
    // Any outcome other than Spliced gives false here, after both lookups have been forgotten.
    return outcome == SpliceOutcome::Spliced;
}

int CSpliceStringsDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const auto* picked = std::get_if<const PickedString*>(&payload);
    // A payload of another type, a null pointer and another message code are all ignored, with the
    // same answer as a pick that was used.
    if (picked == nullptr || *picked == nullptr || code != coord_msg::kPickedString)
        return 1;
    if (ActiveField() == kSecondString) {
        second_.Take(**picked);
        SetActiveField(kFirstString);
    } else {
        first_.Take(**picked);
        SetActiveField(kSecondString);
    }
    return 1;
}

}  // namespace qm
