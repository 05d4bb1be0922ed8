#pragma once

#include "document/StringFoldersFile.h"

#include <QTreeWidget>

namespace qm {

class CStringFolder;

// The job's string folders with check images, each folder's strings below it once the folder is
// opened. Mode 1 selects strings (every check starts cleared); mode 0 shows and sets their visible
// flags, written back when the tree loses the focus. A click on an item's icon opens a folder and
// checks or clears the item with its strings.
//
// Labels open for editing (a click on the selected item's text, or F2), so that a definition can be
// read whole and copied; what is typed there is dropped, since the folder labels name the folders
// that the checks are found and written by.
class CStringTreeCtrl : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int kUnchecked = 0;
    static constexpr int kPartlyChecked = 1;
    static constexpr int kChecked = 2;

    explicit CStringTreeCtrl(QWidget* parent = nullptr);

    void Fill(const StringFolderItems& folders, int mode);
    // Adds the string items of a folder item that has none yet.
    void ExpandFolder(QTreeWidgetItem* item);
    // Every folder opened, then every item checked or cleared.
    void CheckAll();
    void UncheckAll();
    // Mode 0: the visible flags of the strings of every opened folder from their checks.
    void StoreChecks();

    static int Image(const QTreeWidgetItem& item);
    static void SetImage(QTreeWidgetItem& item, int image);
    // The root item of the folder of exactly that name; nullptr when none.
    QTreeWidgetItem* FolderItem(const std::string& name) const;
    CStringFolder* FolderOf(const QTreeWidgetItem& folderItem) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A click on the icon or the expand button of the selected item checks or opens it, and opens no
    // label for editing.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetAll(int image);

    const StringFolderItems* folders_ = nullptr;
    int mode_ = 1;
    bool filled_ = false;
    bool pressedOnIconOrButton_ = false;
};

}  // namespace qm
