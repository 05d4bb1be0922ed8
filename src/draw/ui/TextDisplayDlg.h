#pragma once

#include "draw/TextItem.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace qm {

class JobTexts;

// The table of a job's free texts, "Text Display - edit / display / add": one row a text (the first
// 500 texts; the others are kept as they are), its fields edited in the cells, a text added by
// typing into the first empty row's Text cell, its font and colour chosen from its "Change" cell,
// texts deleted by the Delete key (after a question), "Delete Selection" and "Delete All". The
// dialog edits its own copy of the texts; the caller takes Items() after OK.
class CTextDisplayDlg : public QDialog {
    Q_OBJECT

public:
    CTextDisplayDlg(std::vector<CTextItem> items, QWidget* parent = nullptr);

    // The texts as edited.
    const std::vector<CTextItem>& Items() const { return items_; }

protected:
    // The grid's keys when no cell is edited: Tab and Enter move on, Delete deletes the row's text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    // Whether the cell may be edited: any cell of a text but its "Change" cell, and the Text cell of
    // the first empty row.
    bool OnBeginEdit(int row, int column) const;
    // Takes the typed text into the cell's field, adding a text for the first empty row.
    void OnEndEdit(int row, int column, const QString& typed);
    // The font dialog and then the colour dialog for the row's text.
    void OnChangeFont(int row);
    void OnDeleteSelection();
    void OnDeleteAll();
    // A click on a row number marks that row; a second click on the marked row clears the mark.
    void OnRowNumberClicked(int row);
    // Asks, and deletes the row's text when the user agrees.
    void OnDeleteKey();
    // The next column becomes current, after the last one the first column of the next row.
    void MoveOn();
    // Shows the texts in the grid.
    void ShowItems();
    // The number of rows that show a text.
    int ShownCount() const;

    std::vector<CTextItem> items_;
    QTableWidget* grid_ = nullptr;
    int markedRow_ = -1;
};

// Runs the table over the job's texts; with OK the texts take the edits and the result is true, with
// Cancel they stay as they were.
bool RunTextDisplay(JobTexts& texts, QWidget* parent);

}  // namespace qm
