#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>

namespace qm {

class CGridCellDelegate;

// The base of the editable tables of the dialogs, on a QTableWidget. It adds the editing every
// table shares: the cell editor moving from cell to cell, typing straight into cells, rise:run
// entries turned into grades, Delete and Insert keys for rows with the row headings kept in order,
// and the count of filled rows. A derived grid defines its columns, headings and cell kinds in
// OnSetup and overrides the notifications below to add its own checks.
//
// Cells are addressed (column, row), both from 0. Every cell has a text of at most 80 characters,
// a read-only state and a kind: free text, a list of choices, or text limited by a pattern.
//
// How the user's actions reach the notifications:
// - the current cell changing (click, arrow keys): OnCellChange;
// - double-click on a cell: OnEditOn; Return on a cell: OnCellEnter;
// - a printable character typed on a cell that is not read-only, with no editor open: OnCellChar;
// - Delete and Insert with no editor open: OnRowKey;
// - an entry chosen in a list editor: OnListChoice;
// - the editor closing: OnEditFinish with the EditEndKey that closed it; Escape also gives
//   OnEditOff; Right at the end of an editor's text gives OnEditAdvance;
// - the grid taking the keyboard focus: OnFocusNotify.
class CGridCtrl : public QTableWidget {
    Q_OBJECT

public:
    enum CellKind {
        kTextCell = 0,
        kListCell = 1,     // the editor offers the cell's choices
        kPatternCell = 2,  // the editor takes at most one character per character of the pattern
    };

    // What closed the editor.
    enum EditEndKey {
        kEndOther = 0,  // focus moved away, another cell was chosen, or EndEditing
        kEndTab = 1,
        kEndReturn = 2,
        kEndBacktab = 3,
        kEndUp = 4,
        kEndDown = 5,
        kEndEscape = 6,  // the text typed is dropped
    };

    static constexpr int kMaxCellText = 80;
    // The pattern of the cells of a row inserted with the Insert key.
    static constexpr const char* kInsertedRowPattern = "aaaaaaaaaaa";

    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Runs the derived grid's OnSetup, once: at the first call or when the grid is first shown.
    void SetUp();

    // --- Cells ----------------------------------------------------------------------------------
    // Cells outside the table read as empty, editable text cells; writes to them are ignored.

    QString GetCellText(int column, int row) const;
    // Texts longer than 80 characters are cut.
    void SetCellText(int column, int row, const QString& text);
    bool IsCellReadOnly(int column, int row) const;
    void SetCellReadOnly(int column, int row, bool readOnly);
    int GetCellKind(int column, int row) const;
    QString GetCellPattern(int column, int row) const;
    void SetCellKind(int column, int row, int kind, const QString& pattern = {});
    // Makes the cell a list cell offering the choices.
    void SetCellChoices(int column, int row, const QStringList& choices);
    QStringList GetCellChoices(int column, int row) const;
    bool IsListCell(int column, int row) const { return GetCellKind(column, row) == kListCell; }
    bool IsCellSelected(int column, int row) const;

    QString GetRowHeading(int row) const;
    void SetRowHeading(int row, const QString& heading);
    // Rewrites the headings of the rows from fromRow on with their numbers counted from 1.
    void NumberRowHeadings(int fromRow = 0);

    // Makes the cell the current one.
    void GotoCell(int column, int row);
    // Opens the text or the list editor on the cell with the text; read-only cells get none.
    void OpenTextEditor(int column, int row, const QString& text);
    void OpenListEditor(int column, int row, const QString& text);
    // Takes the open editor's text into its cell and closes it (OnEditFinish with kEndOther).
    void EndEditing();
    // Whether the editor follows the current cell.
    bool IsEditing() const { return editing_; }

    // The number of leading rows whose first cell holds text.
    virtual int CountFilledRows() const;

protected:
    // Where a derived grid defines its columns, rows, headings and cell kinds.
    virtual void OnSetup() {}
    // With editing on, opens the editor on the new current cell.
    virtual void OnCellChange(int column, int row);
    // Tab and Return turn a rise:run entry into a grade and move to the next editable cell;
    // Backtab moves to the previous one; Up and Down to the nearest editable cell in the column.
    virtual void OnEditFinish(int column, int row, int endKey);
    // Moves one column right, from the last column to the first of the next row.
    virtual void OnEditAdvance(int column, int row);
    // The character becomes the cell's text, and the current cell moves as OnEditAdvance.
    virtual void OnCellChar(int column, int row, QChar character);
    // Delete removes the fully selected rows and appends as many empty ones; Insert puts an empty
    // row before the first row with a selected cell. Row headings are renumbered.
    virtual void OnRowKey(int key);
    virtual void OnEditOff();
    // Switches editing on and opens the editor on the cell.
    virtual void OnEditOn(int column, int row);
    // Opens the editor on the cell, leaving the editing state as it is.
    virtual void OnCellEnter(int column, int row);
    // Ends the editor and takes the keyboard focus.
    virtual void OnFocusNotify();
    // An entry chosen in a list editor (clicked in its list, or stepped to with the keys); the
    // editor stays open unless the derived grid ends it.
    virtual void OnListChoice(int /*column*/, int /*row*/, const QString& /*choice*/) {}

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class CGridCellDelegate;

    QTableWidgetItem* WritableCell(int column, int row);
    const QTableWidgetItem* ReadableCell(int column, int row) const;
    bool IsInTable(int column, int row) const;

    // The editor of a cell: the editor that the delegate asks for, and what ends it.
    void OpenEditorFor(int column, int row);
    void OpenEditor(int column, int row, const QString& text, bool list);
    QWidget* MakeEditor(QWidget* parent, const QModelIndex& cell);
    int EditorLength(int column, int row) const;
    void OnEditorKey(QWidget* editor, int endKey);
    void OnEditorRightAtEnd(QWidget* editor);
    void FinishEditor(QWidget* editor, int endKey);

    void ConvertRiseRun(int column, int row);
    void MoveOneRight(int column, int row);
    // The next (step 1) or previous (step -1) cell in reading order that is not read-only.
    void MoveToEditable(int column, int row, int step);
    void MoveToEditableInColumn(int column, int row, int step);
    void DeleteSelectedRows();
    void InsertRowBeforeSelection();

    CGridCellDelegate* delegate_;
    bool editing_ = false;
    bool setUp_ = false;
    QPointer<QWidget> openEditor_;
    QPersistentModelIndex editedCell_;
    QString editorText_;
    bool editorIsList_ = false;
};

}  // namespace qm
