#pragma once

#include "common/CoordMsg.h"

#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

namespace qm {

class CStringFolderItem;

// Lists the job's string folders and keeps the document's current-folder mark in step with the
// choice. Dropping the list down fills it afresh: every folder's name in lower case, in list order,
// with the current folder's entry selected. The main frame can also add names one by one through
// "CoordMsg" 11 (its answer to a folder-name request).
class CFolderCombo : public QComboBox, public CoordMsgReceiver {
    Q_OBJECT

public:
    using Folders = std::vector<std::unique_ptr<CStringFolderItem>>;

    explicit CFolderCombo(QWidget* parent = nullptr);

    // Binds the combo to the job document's folder list (CQm1Doc::GetStringFolders()); the
    // document itself lives in a library above this one, so the combo sees only its folders.
    // nullptr unbinds it.
    void SetDocument(const Folders* folders);

    // Empties the list and adds every folder's name in lower case, in list order; selects the first
    // entry equal without case to the name of the first folder marked current, or none. An unbound
    // combo stays empty.
    void FillFolderNames();
    // Marks current the first folder whose name equals the selected entry without case, and unmarks
    // every other folder, so that exactly the folder the list shows is current. With no entry
    // selected, or one that names no folder, no folder stays marked.
    void SetCurrentFolder();
    // The selected entry as the core's Windows-1252 text; empty when none is selected.
    std::string SelectedFolderName() const;

    // Code 11 (a folder name) adds the name to the list; 1 when taken, else 0.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

    void showPopup() override;

private:
    const Folders* folders_ = nullptr;
};

}  // namespace qm
