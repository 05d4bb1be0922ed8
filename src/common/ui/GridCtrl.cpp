/*
 * Runs an editable table on QTableWidget whose items carry a kind, a pattern and choices as extra
 * data. OpenEditor notes the wanted text and calls Qt's edit, which comes back through the
 * delegate to MakeEditor. An ending key passes from the delegate to OnEditorKey, which commits the
 * text, and FinishEditor then closes the editor and calls OnEditFinish to move on. openEditor_ and
 * editedCell_ tell which editor is live, and editing_ whether a newly current cell opens one by
 * itself. The grid's own methods take column before row, while Qt's take row before column.
 */
#include "common/ui/GridCtrl.h"

#include "common/NumberText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

namespace {

// These roles keep a cell's settings in its item, so they travel with the cell when rows are
// inserted or removed above it.
constexpr int kKindRole = Qt::UserRole;
constexpr int kPatternRole = Qt::UserRole + 1;
constexpr int kChoicesRole = Qt::UserRole + 2;

// A rise or a run no larger than this is not taken as a rise:run entry.
constexpr double kLeastRiseRun = 0.001;

// The end key that a key press in an editor stands for; kEndOther when it ends nothing. Up and Down
// end text editors only: in a list editor they change the choice.
int EndKeyOf(const QKeyEvent& key, bool textEditor)
{
    switch (key.key()) {
    case Qt::Key_Tab: return CGridCtrl::kEndTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CGridCtrl::kEndReturn;
    case Qt::Key_Backtab: return CGridCtrl::kEndBacktab;
    case Qt::Key_Up: return textEditor ? CGridCtrl::kEndUp : CGridCtrl::kEndOther;
    case Qt::Key_Down: return textEditor ? CGridCtrl::kEndDown : CGridCtrl::kEndOther;
    case Qt::Key_Escape: return CGridCtrl::kEndEscape;
    default: return CGridCtrl::kEndOther;
    }
}

bool IsRightAtEnd(const QKeyEvent& key, const QLineEdit& editor)
{
    // MakeEditor opens a text editor with everything selected, so the first Right only drops the
    // selection and the next one moves on.
    return key.key() == Qt::Key_Right && key.modifiers() == Qt::NoModifier && !editor.hasSelectedText() &&
           editor.cursorPosition() == editor.text().size();
}

bool IsTypedCharacter(const QKeyEvent& key)
{
    // The size test must come before front(), since keys such as the arrows carry no text. Shift
    // is not excluded, so capitals count as typed.
    const QString text = key.text();
    return text.size() == 1 && text.front().isPrint() &&
           (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

// The grid's editors: made, filled and read back by the grid, and watched for the keys that end them.
class CGridCellDelegate final : public QStyledItemDelegate {
public:
    // The grid is the delegate's Qt parent and deletes it, so the reference stays good for the
    // delegate's life.
    explicit CGridCellDelegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& cell) const override
    {
        return grid_.MakeEditor(parent, cell);
    }

    // The grid gives the editor its text when it opens it.
    void setEditorData(QWidget*, const QModelIndex&) const override {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& cell) const override
    {
        // MakeEditor makes only a combo box or a line edit, so whatever is not a list here is a
        // line. Qt calls this when the grid commits an editor.
        const auto* list = qobject_cast<QComboBox*>(editor);
        const auto* line = qobject_cast<QLineEdit*>(editor);
        grid_.SetCellText(cell.column(), cell.row(), list != nullptr ? list->currentText() : line->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const auto* line = qobject_cast<QLineEdit*>(editor);
            const int endKey = EndKeyOf(key, line != nullptr);
            // Returning true keeps the key from QStyledItemDelegate, which would otherwise handle
            // Tab, Return or Escape a second time and close the editor its own way.
            if (endKey != CGridCtrl::kEndOther) {
                grid_.OnEditorKey(editor, endKey);
                return true;
            }
            if (line != nullptr && IsRightAtEnd(key, *line)) {
                grid_.OnEditorRightAtEnd(editor);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CGridCtrl& grid_;
};

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent), delegate_(new CGridCellDelegate(*this))
{
    // Qt does not take ownership of an item delegate; its parent, set in its constructor, does.
    setItemDelegate(delegate_);
    // Editors open only through the notifications below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::SetUp()
{
    if (setUp_)
        return;
    // The flag is set before OnSetup runs, so a call of SetUp from within it does nothing.
    setUp_ = true;
    OnSetup();
}

// --- Cells ------------------------------------------------------------------------------------------

bool CGridCtrl::IsInTable(int column, int row) const
{
    return column >= 0 && column < columnCount() && row >= 0 && row < rowCount();
}

const QTableWidgetItem* CGridCtrl::ReadableCell(int column, int row) const
{
    // Null means either outside the table or a cell that has no item yet; the getters answer both
    // with a default.
    return IsInTable(column, row) ? item(row, column) : nullptr;
}

QTableWidgetItem* CGridCtrl::WritableCell(int column, int row)
{
    if (!IsInTable(column, row))
        return nullptr;
    // Items are made on the first write, and setItem gives them to the table. Outside the table
    // the result is null, so the setters do nothing there.
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    return cell;
}

QString CGridCtrl::GetCellText(int column, int row) const
{
    const QTableWidgetItem* cell = ReadableCell(column, row);
    return cell != nullptr ? cell->text() : QString();
}

void CGridCtrl::SetCellText(int column, int row, const QString& text)
{
    if (QTableWidgetItem* cell = WritableCell(column, row))
        cell->setText(text.left(kMaxCellText));
}

bool CGridCtrl::IsCellReadOnly(int column, int row) const
{
    const QTableWidgetItem* cell = ReadableCell(column, row);
    // A cell without an item counts as editable, which matches the default flags of a new item.
    return cell != nullptr && !cell->flags().testFlag(Qt::ItemIsEditable);
}

void CGridCtrl::SetCellReadOnly(int column, int row, bool readOnly)
{
    QTableWidgetItem* cell = WritableCell(column, row);
    if (cell == nullptr)
        return;
    cell->setFlags(cell->flags().setFlag(Qt::ItemIsEditable, !readOnly));
    // An empty QVariant removes the background again, so an editable cell goes back to the table's
    // normal colour.
    cell->setData(Qt::BackgroundRole, readOnly ? QVariant(palette().brush(QPalette::Window)) : QVariant());
}

int CGridCtrl::GetCellKind(int column, int row) const
{
    const QTableWidgetItem* cell = ReadableCell(column, row);
    return cell != nullptr ? cell->data(kKindRole).toInt() : kTextCell;
}

QString CGridCtrl::GetCellPattern(int column, int row) const
{
    const QTableWidgetItem* cell = ReadableCell(column, row);
    return cell != nullptr ? cell->data(kPatternRole).toString() : QString();
}

void CGridCtrl::SetCellKind(int column, int row, int kind, const QString& pattern)
{
    if (QTableWidgetItem* cell = WritableCell(column, row)) {
        cell->setData(kKindRole, kind);
        cell->setData(kPatternRole, pattern);
    }
}

void CGridCtrl::SetCellChoices(int column, int row, const QStringList& choices)
{
    if (QTableWidgetItem* cell = WritableCell(column, row)) {
        // Giving choices also makes the cell a list cell. A later SetCellKind changes the kind but
        // leaves the choices stored.
        cell->setData(kKindRole, kListCell);
        cell->setData(kChoicesRole, choices);
    }
}

QStringList CGridCtrl::GetCellChoices(int column, int row) const
{
    const QTableWidgetItem* cell = ReadableCell(column, row);
    return cell != nullptr ? cell->data(kChoicesRole).toStringList() : QStringList();
}

bool CGridCtrl::IsCellSelected(int column, int row) const
{
    return IsInTable(column, row) && selectionModel()->isSelected(model()->index(row, column));
}

QString CGridCtrl::GetRowHeading(int row) const
{
    // Asking the model rather than the heading item means a row without one still gives Qt's
    // default heading, its number counted from 1.
    return model()->headerData(row, Qt::Vertical).toString();
}

void CGridCtrl::SetRowHeading(int row, const QString& heading)
{
    if (row < 0 || row >= rowCount())
        return;
    QTableWidgetItem* cell = verticalHeaderItem(row);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        setVerticalHeaderItem(row, cell);
    }
    cell->setText(heading);
}

void CGridCtrl::NumberRowHeadings(int fromRow)
{
    for (int row = std::max(fromRow, 0); row < rowCount(); ++row)
        SetRowHeading(row, QString::number(row + 1));
}

void CGridCtrl::GotoCell(int column, int row)
{
    if (IsInTable(column, row))
        setCurrentCell(row, column);
}

int CGridCtrl::CountFilledRows() const
{
    int rows = 0;
    // Only column 0 is looked at, and counting stops at the first empty one: with "a", "b", "",
    // "d" the result is 2.
    while (rows < rowCount() && !GetCellText(0, rows).isEmpty())
        ++rows;
    return rows;
}

// --- Editors ----------------------------------------------------------------------------------------

void CGridCtrl::OpenTextEditor(int column, int row, const QString& text)
{
    OpenEditor(column, row, text, false);
}

void CGridCtrl::OpenListEditor(int column, int row, const QString& text)
{
    OpenEditor(column, row, text, true);
}

void CGridCtrl::OpenEditorFor(int column, int row)
{
    OpenEditor(column, row, GetCellText(column, row), IsListCell(column, row));
}

void CGridCtrl::OpenEditor(int column, int row, const QString& text, bool list)
{
    if (!IsInTable(column, row) || IsCellReadOnly(column, row))
        return;
    // The previous editor is committed and finished first, because the fields set below describe
    // only one editor.
    EndEditing();
    // indexFromItem needs an item, so WritableCell makes one for a cell that has none.
    const QModelIndex cell = indexFromItem(WritableCell(column, row));
    editorText_ = text;
    editorIsList_ = list;
    editedCell_ = cell;
    // AllEditTriggers makes Qt open the editor even though the constructor turned the triggers
    // off. If Qt still refuses, the request is dropped so that it cannot be mistaken for an open
    // editor.
    if (!edit(cell, QAbstractItemView::AllEditTriggers, nullptr))
        editedCell_ = QPersistentModelIndex();
}

int CGridCtrl::EditorLength(int column, int row) const
{
    const QString pattern = GetCellPattern(column, row);
    // A pattern also limits the length: one of 8 characters allows 8 typed characters, and none
    // allows more than kMaxCellText.
    if (GetCellKind(column, row) == kPatternCell && !pattern.isEmpty())
        return std::min(static_cast<int>(pattern.size()), kMaxCellText);
    return kMaxCellText;
}

QWidget* CGridCtrl::MakeEditor(QWidget* parent, const QModelIndex& cell)
{
    // An editor opened otherwise than through OpenEditor starts from the cell as it stands.
    const bool requested = editedCell_ == cell;
    const int column = cell.column();
    const int row = cell.row();
    const QString text = requested ? editorText_ : GetCellText(column, row);
    const bool list = requested ? editorIsList_ : IsListCell(column, row);
    editedCell_ = cell;

    QWidget* editor = nullptr;
    if (list) {
        auto* box = new QComboBox(parent);
        box->addItems(GetCellChoices(column, row));
        // A text that is not among the choices gives index -1, which leaves the list with nothing
        // chosen.
        box->setCurrentIndex(box->findText(text));
        // The activated signal comes from the user's choice and not from setCurrentIndex above.
        // The test against openEditor_ drops a choice from a list that has already been ended.
        connect(box, &QComboBox::activated, this, [this, box, column, row](int index) {
            if (box == openEditor_)
                OnListChoice(column, row, box->itemText(index));
        });
        editor = box;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setMaxLength(EditorLength(column, row));
        line->setText(text);
        line->selectAll();
        editor = line;
    }
    openEditor_ = editor;
    return editor;
}

void CGridCtrl::EndEditing()
{
    QWidget* editor = openEditor_;
    if (editor == nullptr)
        return;
    // The typed text is kept, and kEndOther makes OnEditFinish stay where it is.
    commitData(editor);
    FinishEditor(editor, kEndOther);
}

void CGridCtrl::OnEditorKey(QWidget* editor, int endKey)
{
    // A key from an editor that has already been ended is ignored.
    if (editor != openEditor_)
        return;
    // Escape skips the commit, so the cell keeps the text it had, and then leaves editing mode
    // through OnEditOff.
    if (endKey != kEndEscape)
        commitData(editor);
    FinishEditor(editor, endKey);
    if (endKey == kEndEscape)
        OnEditOff();
}

void CGridCtrl::OnEditorRightAtEnd(QWidget* editor)
{
    // Nothing is committed here: when the move makes another cell current, Qt commits and closes
    // this editor. In the last cell of the table there is no move and the editor stays open.
    if (editor == openEditor_ && editedCell_.isValid())
        OnEditAdvance(editedCell_.column(), editedCell_.row());
}

void CGridCtrl::FinishEditor(QWidget* editor, int endKey)
{
    // The state is copied and cleared before anything else runs. Closing an editor can return the
    // focus to the grid, whose OnFocusNotify calls EndEditing and must find nothing open, and
    // OnEditFinish may open the next editor, whose state must not be wiped afterwards.
    const QPersistentModelIndex cell = editedCell_;
    openEditor_ = nullptr;
    editedCell_ = QPersistentModelIndex();
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (cell.isValid())
        OnEditFinish(cell.column(), cell.row(), endKey);
}

// An editor already ended by FinishEditor no longer equals openEditor_, so a second close goes
// straight to Qt and OnEditFinish is not called twice.
void CGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt closes the editor when the focus leaves it or another cell becomes current; the grid's
    // own moves follow from OnEditFinish, not from Qt's hints.
    if (editor != nullptr && editor == openEditor_)
        FinishEditor(editor, kEndOther);
    else
        QTableWidget::closeEditor(editor, hint);
}

// --- Notifications ----------------------------------------------------------------------------------

void CGridCtrl::OnCellChange(int column, int row)
{
    if (editing_)
        OpenEditorFor(column, row);
}

void CGridCtrl::OnEditFinish(int column, int row, int endKey)
{
    switch (endKey) {
    case kEndTab:
    case kEndReturn:
        // The conversion comes before the move, while this cell's committed text is still the one
        // in hand. Ending with Backtab, Up or Down leaves a rise:run text as typed.
        ConvertRiseRun(column, row);
        MoveToEditable(column, row, 1);
        break;
    case kEndBacktab: MoveToEditable(column, row, -1); break;
    case kEndUp: MoveToEditableInColumn(column, row, -1); break;
    case kEndDown: MoveToEditableInColumn(column, row, 1); break;
    default: break;
    }
}

void CGridCtrl::OnEditAdvance(int column, int row)
{
    MoveOneRight(column, row);
}

void CGridCtrl::OnCellChar(int column, int row, QChar character)
{
    // Outside an editor a typed character replaces the whole text of the cell, so typing on fills
    // one cell per character.
    SetCellText(column, row, QString(character));
    MoveOneRight(column, row);
}

void CGridCtrl::OnRowKey(int key)
{
    if (key == Qt::Key_Delete)
        DeleteSelectedRows();
    else if (key == Qt::Key_Insert)
        InsertRowBeforeSelection();
}

void CGridCtrl::OnEditOff()
{
    editing_ = false;
}

void CGridCtrl::OnEditOn(int column, int row)
{
    // The mode is set even when the cell is read-only and gets no editor; moving to an editable
    // cell then opens one.
    editing_ = true;
    OpenEditorFor(column, row);
}

void CGridCtrl::OnCellEnter(int column, int row)
{
    // This opens one editor without setting editing_, so if the mode was off, the cell moved to
    // afterwards does not open by itself.
    OpenEditorFor(column, row);
}

void CGridCtrl::OnFocusNotify()
{
    EndEditing();
    setFocus();
}

// --- Moves and rows ---------------------------------------------------------------------------------

void CGridCtrl::ConvertRiseRun(int column, int row)
{
    // Turns a slope typed as rise:run into percent: "1:4" gives 1 / 4 * 100, stored as "  25.000"
    // in eight places. A text without a colon is left alone.
    const std::string text = GetCellText(column, row).toStdString();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return;
    const std::string_view whole(text);
    const double rise = ReadLeadingDouble(whole.substr(0, colon));
    const double run = ReadLeadingDouble(whole.substr(colon + 1));
    // This also guards the division: "1:0" stays as typed.
    if (std::fabs(rise) <= kLeastRiseRun || std::fabs(run) <= kLeastRiseRun)
        return;
    SetCellText(column, row, QString::fromStdString(FormatC("%8.3f", rise / run * 100.0)));
}

void CGridCtrl::MoveOneRight(int column, int row)
{
    // Read-only cells are not skipped here, unlike in MoveToEditable. From the last column it goes
    // to the start of the next row, and from the last cell nowhere.
    if (column + 1 < columnCount())
        GotoCell(column + 1, row);
    else if (row + 1 < rowCount())
        GotoCell(0, row + 1);
}

void CGridCtrl::MoveToEditable(int column, int row, int step)
{
    const int columns = columnCount();
    const int cells = columns * rowCount();
    // Cells are numbered row by row, so a step of 1 or -1 runs over row ends: with 3 columns,
    // column 2 of row 0 is 2, and the next, 3, is column 0 of row 1. The search stops at either
    // end of the table without wrapping, and a table without columns has no cells to search.
    for (int position = row * columns + column + step; position >= 0 && position < cells; position += step) {
        if (!IsCellReadOnly(position % columns, position / columns)) {
            GotoCell(position % columns, position / columns);
            return;
        }
    }
}

void CGridCtrl::MoveToEditableInColumn(int column, int row, int step)
{
    for (int other = row + step; other >= 0 && other < rowCount(); other += step) {
        if (!IsCellReadOnly(column, other)) {
            GotoCell(column, other);
            return;
        }
    }
}

void CGridCtrl::DeleteSelectedRows()
{
    std::vector<int> rows;
    for (int row = 0; row < rowCount() && columnCount() > 0; ++row) {
        // Only rows selected across all their columns count, and they are gathered first because
        // removing rows changes the selection.
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    // An open editor is committed while its row still exists.
    EndEditing();
    // Working from the bottom up keeps the remaining row numbers right: of rows 2 and 5, removing
    // 5 first leaves 2 in place. Each removal adds an empty row at the end, so the table keeps its
    // size.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        removeRow(*row);
        insertRow(rowCount());
    }
    // Rows above the first deleted one did not move and keep their headings.
    NumberRowHeadings(rows.front());
}

void CGridCtrl::InsertRowBeforeSelection()
{
    int first = 0;
    // Here one selected cell is enough to mark a row, and with nothing selected no row is
    // inserted.
    while (first < rowCount() && !selectionModel()->rowIntersectsSelection(first, QModelIndex()))
        ++first;
    if (first == rowCount())
        return;
    EndEditing();
    // The table grows by one row, and each cell of the new row becomes an empty pattern cell
    // whatever kinds its neighbours have.
    insertRow(first);
    for (int column = 0; column < columnCount(); ++column) {
        SetCellKind(column, first, kPatternCell, QString::fromUtf8(kInsertedRowPattern));
        SetCellText(column, first, QString());
    }
    NumberRowHeadings();
}

// --- Qt events --------------------------------------------------------------------------------------

void CGridCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base call must come first: it commits and closes the editor of the cell being left
    // before OnCellChange may open one for the new cell.
    QTableWidget::currentChanged(current, previous);
    if (current.isValid())
        OnCellChange(current.column(), current.row());
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Insert: OnRowKey(event->key()); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            OnCellEnter(current.column(), current.row());
        return;
    default: break;
    }
    // A character typed on a read-only cell is swallowed as well, since Qt would take it as a
    // keyboard search and jump to another cell.
    if (current.isValid() && IsTypedCharacter(*event)) {
        if (!IsCellReadOnly(current.column(), current.row()))
            OnCellChar(current.column(), current.row(), event->text().front());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid())
        OnEditOn(cell.column(), cell.row());
}

void CGridCtrl::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    OnFocusNotify();
}

void CGridCtrl::showEvent(QShowEvent* event)
{
    // The grid is set up before Qt handles the show, so its first display already has what OnSetup
    // provides.
    SetUp();
    QTableWidget::showEvent(event);
}

}  // namespace qm
