#pragma once

#include "common/CoordMsg.h"
#include "jobdb/ui/StringIdCombo.h"

#include <functional>
#include <optional>
#include <string>

class QComboBox;

namespace qm {

class CFolderCombo;
class CQm1Doc;
class CStringFolder;

inline constexpr char kNoFolder[] = "String Folder selected doesn't exist in this job";
inline constexpr char kNoString[] = "String is not contained within the string folder";

// The text of a combo in the job's encoding.
std::string ComboText(const QComboBox* combo);

// The string-ID list, filled from the folder the folder list names each time it drops down.
class StringIdDropDown final : public CStringIdCombo {
public:
    StringIdDropDown(QWidget* parent, std::function<void()> beforeDropDown);
    void showPopup() override;

private:
    std::function<void()> beforeDropDown_;
};

// A string of the job chosen by folder and ID in two editable lists (named "folder" and
// "stringId"), or picked in the plan. A picked string is remembered as picked, for strings that
// share an ID; it is used only while its folder is still one of the job's and still holds that ID
// at that place, so that a re-read of the folders never leaves it pointing into a freed folder.
class StringChoice {
public:
    StringChoice(QWidget* parent, CQm1Doc& document);

    CFolderCombo* Folders() const { return folders_; }
    StringIdDropDown* Ids() const { return ids_; }

    // A string picked in the plan ("CoordMsg" 7): both lists show it. Other messages are passed
    // over (false).
    bool TakePick(int code, const CoordMsgPayload& payload);

    struct Chosen {
        CStringFolder* folder = nullptr;
        int string = -1;
    };
    // The chosen string; none after "String Folder selected doesn't exist in this job" or "String
    // is not contained within the string folder".
    std::optional<Chosen> Resolve();

private:
    CQm1Doc& document_;
    CFolderCombo* folders_;
    StringIdDropDown* ids_;
    Chosen picked_;
};

}  // namespace qm
