#pragma once

#include <QDialog>

#include <initializer_list>

class QListWidget;
class QVBoxLayout;

namespace qm {

// The frame of the two "WARNING" dialogs about boundary strings: lines of text over a list of the
// strings (control 1001, one row a string, "ID<tab>state", several rows selectable) and a row of
// buttons the dialog adds. The dialog centres itself on the screen when it opens.
class CBoundaryListDialog : public QDialog {
    Q_OBJECT

public:
    QListWidget* List() const { return list_; }

protected:
    CBoundaryListDialog(std::initializer_list<const char*> texts, QWidget* parent);
    // The layout the buttons go into, below the list.
    QVBoxLayout* Layout() const { return layout_; }
    // A row of the list: the string's ID, a tab and its state.
    static QString RowText(const std::string& id, const char* state);
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace qm
