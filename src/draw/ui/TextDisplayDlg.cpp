/*
 * Edits a job's free texts in a grid of fixed size, working on the copy in items_. A grid row and
 * the index in items_ are the same number, and the grid is just a view: a change goes into items_
 * first, and ShowItems then rewrites the cells from it. The cell delegate holds no texts; through
 * callbacks it asks the dialog whether a cell may open, hands over what was typed and requests the
 * step to the next cell. Texts are kept in Cp1252 and converted where they meet Qt. RunTextDisplay
 * copies the list back to the job after OK.
 */
#include "draw/ui/TextDisplayDlg.h"

#include "common/NumberText.h"
#include "draw/JobTexts.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"
#include "platform/ui/QtColour.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string_view>

namespace qm {

namespace {

constexpr char kTitle[] = "Text Display - edit / display / add";
constexpr char kDeleteSelectionButton[] = "Delete Selection";
constexpr char kDeleteAllButton[] = "Delete All";
constexpr char kChangeCellText[] = "press";
constexpr char kRowNumberFormat[] = "%d";
constexpr char kDeleteEntryQuestion[] = "Do you wish to delete the complete entry";
constexpr char kColourDialogTitle[] = "Text Colour";

// All rows exist from the start, filled or not. With 500 texts or more no empty row is left, so
// none can be added by typing.
constexpr int kRowCount = 500;
constexpr int kColumnCount = 12;
// The longest text a cell takes.
constexpr int kMaxTypedLength = 50;

// The order is that of the grid's columns and of MoveOn's steps, and it indexes kHeadings,
// kColumnWidths and kColumnSamples; a new column needs its place in all of them and in
// kColumnCount.
enum Column {
    kTextColumn,
    kEastColumn,
    kNorthColumn,
    kPointColumn,
    kBearingColumn,
    kLayerColumn,
    kChangeColumn,
    kFontColumn,
    kStyleColumn,
    kSizeColumn,
    kUnderlineColumn,
    kStrikeoutColumn,
};

constexpr std::array<const char*, kColumnCount> kHeadings = {"Text",    "Xpos",  "Ypos",      "Point",
                                                             "Bearing", "Layer", "Change",    "Font",
                                                             "Style",   "Size",  "Underline", "StrikeOut"};
// The columns' widths at least; the last column takes the width of its heading.
constexpr std::array<int, kColumnCount - 1> kColumnWidths = {80, 50, 50, 30, 50, 50, 40, 30, 50, 40, 40};
// What each column is made wide enough to show in the dialog's font.
constexpr std::array<const char*, kColumnCount> kColumnSamples = {
    "Boundary fence", "000000.000",      "000000.000",  "00000", "000.0000", "LAYER_NAME",
    "press",          "Times New Roman", "Bold Italic", "000",   "0",        "0"};
// Room beside a cell's text.
constexpr int kCellMargin = 12;

QString FromCp1252(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string ToCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// Clamps to the 32-bit field instead of letting the cast wrap, which matters where long is wider:
// a parsed 3000000000 is stored as 2147483647.
std::int32_t ReadWhole(const std::string& typed)
{
    return static_cast<std::int32_t>(std::clamp<long>(ReadLeadingLong(typed),
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

// Clamps to a byte, so a parsed 300 becomes 255 and -1 becomes 0. Without the clamp 256 would wrap
// to 0 and turn the switch off. Values other than 0 and 1 are kept; FontOf takes any nonzero value
// as on.
std::uint8_t ReadSwitch(const std::string& typed)
{
    return static_cast<std::uint8_t>(std::clamp<long>(ReadLeadingLong(typed), 0, 255));
}

// What a cell of a text shows.
std::string CellText(const CTextItem& item, int column)
{
    // The numbers are padded to a least width and rounded for display, so an east of 12.34567
    // shows as "  12.346". The cell text is therefore not a faithful copy of the field, which is
    // why setModelData ignores unmodified lines.
    switch (column) {
    case kTextColumn: return item.text;
    case kEastColumn: return FormatC("%8.3f", item.east);
    case kNorthColumn: return FormatC("%8.3f", item.north);
    case kPointColumn: return FormatC("%d", item.point);
    case kBearingColumn: return FormatC("%10.4f", item.bearing);
    case kLayerColumn: return item.layer;
    case kChangeColumn: return kChangeCellText;
    case kFontColumn: return item.font;
    case kStyleColumn: return item.style;
    case kSizeColumn: return FormatC("%3d", item.size);
    case kUnderlineColumn: return FormatC("%2d", item.underline);
    case kStrikeoutColumn: return FormatC("%2d", item.strikeout);
    default: return {};
    }
}

// Takes a typed text into the field of a column.
void SetField(CTextItem& item, int column, const std::string& typed)
{
    // Counterpart of CellText. The Change column has no case because its colour and font come from
    // OnChangeFont.
    switch (column) {
    case kTextColumn: item.text = typed; break;
    case kEastColumn: item.east = ReadLeadingDouble(typed); break;
    case kNorthColumn: item.north = ReadLeadingDouble(typed); break;
    case kPointColumn: item.point = ReadWhole(typed); break;
    case kBearingColumn: item.bearing = ReadLeadingDouble(typed); break;
    case kLayerColumn: item.layer = typed; break;
    case kFontColumn: item.font = typed; break;
    case kStyleColumn: item.style = typed; break;
    case kSizeColumn: item.size = ReadWhole(typed); break;
    case kUnderlineColumn: item.underline = ReadSwitch(typed); break;
    case kStrikeoutColumn: item.strikeout = ReadSwitch(typed); break;
    default: break;
    }
}

// The item's font as the font dialog starts with it: a face the system lacks is shown by the family
// that stands in for it.
QFont FontOf(const CTextItem& item)
{
    QFont font(FromCp1252(item.font));
    font.setFamily(QFontInfo(font).family());
    // Qt wants a point size above zero; with a size of 0 or less the font keeps its default size.
    if (item.size > 0)
        font.setPointSize(item.size);
    // A search rather than a comparison, so that "Bold Italic" switches on both. The search is
    // case-sensitive.
    font.setBold(Contains(item.style, "Bold"));
    font.setItalic(Contains(item.style, "Italic"));
    font.setUnderline(item.underline != 0);
    font.setStrikeOut(item.strikeout != 0);
    return font;
}

// The style name the text painter reads from a chosen font.
std::string StyleOf(const QFont& font)
{
    // The combination is tested first, since a bold italic font would otherwise be caught by the
    // bold test and lose its italic. FontOf reads these names back to the same two switches.
    if (font.bold() && font.italic())
        return "Bold Italic";
    if (font.bold())
        return "Bold";
    if (font.italic())
        return "Italic";
    return "Regular";
}

// The cells' editors: a line of at most 50 characters where the dialog allows an edit. Tab and Enter
// end the edit and move on to the next column.
class TextCellDelegate final : public QStyledItemDelegate {
public:
    // The dialog's side of an edit. The functions capture the dialog, which owns the grid, which
    // in turn owns the delegate.
    struct Hooks {
        std::function<bool(int row, int column)> mayEdit;
        std::function<void(int row, int column, const QString& typed)> endEdit;
        std::function<void()> moveOn;
    };

    TextCellDelegate(Hooks hooks, QObject* parent) : QStyledItemDelegate(parent), hooks_(std::move(hooks)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        // Returning no editor makes the view leave the cell closed, so the dialog's rule holds for
        // double click, edit key and typing alike.
        if (!hooks_.mayEdit(index.row(), index.column()))
            return nullptr;
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(kMaxTypedLength);
        editor->setFrame(false);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // setText also clears the line's modified flag, so afterwards the flag tells whether the
        // user has changed anything.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }

    // A cell left without typing keeps its field as it is.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const auto* line = static_cast<QLineEdit*>(editor);
        // Writing back an untouched line would replace the field by its rounded display. The model
        // is not written here: endEdit changes the text in items_ and redraws the cells.
        if (line->isModified())
            hooks_.endEdit(index.row(), index.column(), line->text());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = static_cast<QWidget*>(watched);
                // The order matters: the typed text is taken while the editor still exists, then
                // the editor closes, and the current cell moves last. NoHint keeps the view from
                // choosing a next cell itself, and returning true keeps the base class from
                // handling the same key again.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                hooks_.moveOn();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    Hooks hooks_;
};

}  // namespace

CTextDisplayDlg::CTextDisplayDlg(std::vector<CTextItem> items, QWidget* parent)
    : QDialog(parent), items_(std::move(items))
{
    OnInitDialog();
}

// Builds the grid before anything that reads it: the column widths are set before the dialog's
// width is summed from them, and ShowItems runs once the grid is complete.
void CTextDisplayDlg::OnInitDialog()
{
    setWindowTitle(QString::fromUtf8(kTitle));

    grid_ = new QTableWidget(kRowCount, kColumnCount, this);
    grid_->setObjectName(QStringLiteral("grid"));
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromUtf8(heading);
    grid_->setHorizontalHeaderLabels(headings);
    QStringList rowNumbers;
    for (int row = 0; row < kRowCount; ++row)
        rowNumbers << QString::fromStdString(FormatC(kRowNumberFormat, row + 1));
    grid_->setVerticalHeaderLabels(rowNumbers);
    QHeaderView* headingBar = grid_->horizontalHeader();
    const QFontMetrics metrics = grid_->fontMetrics();
    for (int column = 0; column < kColumnCount; ++column) {
        const auto index = static_cast<std::size_t>(column);
        // kColumnWidths has one entry fewer than there are columns, so the last column has no
        // minimum of its own and is sized by its sample and heading.
        const int least = index < kColumnWidths.size() ? kColumnWidths[index] : 0;
        const int sample = metrics.horizontalAdvance(QString::fromUtf8(kColumnSamples[index])) + kCellMargin;
        grid_->setColumnWidth(column, std::max({least, sample, headingBar->sectionSizeHint(column)}));
    }
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Tab stepping by the view is switched off because Tab goes to MoveOn, from eventFilter or
    // from the delegate.
    grid_->setTabKeyNavigation(false);
    grid_->setItemDelegate(new TextCellDelegate(
        {[this](int row, int column) { return OnBeginEdit(row, column); },
         [this](int row, int column, const QString& typed) { OnEndEdit(row, column, typed); },
         [this] { MoveOn(); }},
        grid_));
    // Lets eventFilter see the grid's keys before the grid acts on them.
    grid_->installEventFilter(this);
    // The Change cell cannot be opened for editing, so a single click on it serves as its button.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kChangeColumn)
            OnChangeFont(row);
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionClicked, this,
            &CTextDisplayDlg::OnRowNumberClicked);

    auto* deleteSelection = new QPushButton(QString::fromUtf8(kDeleteSelectionButton), this);
    deleteSelection->setObjectName(QStringLiteral("deleteSelection"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; the two
    // deleting buttons are kept out of that.
    deleteSelection->setAutoDefault(false);
    connect(deleteSelection, &QPushButton::clicked, this, &CTextDisplayDlg::OnDeleteSelection);
    auto* deleteAll = new QPushButton(QString::fromUtf8(kDeleteAllButton), this);
    deleteAll->setObjectName(QStringLiteral("deleteAll"));
    deleteAll->setAutoDefault(false);
    connect(deleteAll, &QPushButton::clicked, this, &CTextDisplayDlg::OnDeleteAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(deleteSelection);
    buttonRow->addWidget(deleteAll);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttonRow);

    int width = grid_->verticalHeader()->sizeHint().width() + 2 * grid_->frameWidth();
    for (int column = 0; column < kColumnCount; ++column)
        width += grid_->columnWidth(column);
    // The minimum width must be set before sizeHint is read in the next line, as it is what makes
    // the dialog wide enough for all columns.
    grid_->setMinimumWidth(width + grid_->verticalScrollBar()->sizeHint().width());
    resize(sizeHint().width(), 420);

    ShowItems();
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

int CTextDisplayDlg::ShownCount() const
{
    // Rows below this number have a text in items_, so the other methods use it as the bound
    // before they index the list.
    return std::min(static_cast<int>(items_.size()), kRowCount);
}

bool CTextDisplayDlg::OnBeginEdit(int row, int column) const
{
    // With 3 texts, rows 0 to 2 are open except for their Change cell, and of row 3 just the Text
    // cell. With no texts that leaves the Text cell of row 0.
    if (row < ShownCount())
        return column != kChangeColumn;
    return row == static_cast<int>(items_.size()) && column == kTextColumn;
}

void CTextDisplayDlg::OnEndEdit(int row, int column, const QString& typed)
{
    // Tested again at the end of the edit, because the code below relies on the row being an
    // existing text or exactly one past the last.
    if (!OnBeginEdit(row, column))
        return;
    if (row == static_cast<int>(items_.size()))
        items_.push_back(NewTextItem());
    // The editor's limit counts characters of the QString; this one cuts the converted bytes, so
    // the stored text keeps to 50 as well.
    SetField(items_[static_cast<std::size_t>(row)], column, ToCp1252(typed).substr(0, kMaxTypedLength));
    ShowItems();
}

void CTextDisplayDlg::OnChangeFont(int row)
{
    if (row >= ShownCount())
        return;
    CTextItem& item = items_[static_cast<std::size_t>(row)];
    const QFont preset = FontOf(item);
    QFontDialog fontDialog(preset, this);
    fontDialog.setOption(QFontDialog::DontUseNativeDialog);
    // Cancel in the font dialog ends the whole command before the colour dialog opens, with the
    // text unchanged.
    if (fontDialog.exec() != QDialog::Accepted)
        return;
    const QFont chosen = fontDialog.selectedFont();
    QColorDialog colourDialog(ColorRefToQColor(item.colour), this);
    colourDialog.setWindowTitle(QString::fromUtf8(kColourDialogTitle));
    colourDialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancel in the colour dialog keeps the old colour, but the font chosen before it is still
    // applied below.
    if (colourDialog.exec() == QDialog::Accepted)
        item.colour = QColorToColorRef(colourDialog.selectedColor());
    // The family that stands in for the item's face keeps the face's name.
    if (chosen.family() != preset.family())
        item.font = ToCp1252(chosen.family());
    item.style = StyleOf(chosen);
    // Qt reports -1 for a font sized in pixels; the text then keeps its size.
    if (chosen.pointSize() > 0)
        item.size = chosen.pointSize();
    item.underline = chosen.underline() ? 1 : 0;
    item.strikeout = chosen.strikeOut() ? 1 : 0;
    ShowItems();
}

void CTextDisplayDlg::OnDeleteSelection()
{
    const int row = grid_->currentRow();
    // currentRow is -1 when no cell is current, and an empty row has no text to erase.
    if (row < 0 || row >= ShownCount())
        return;
    // The texts after it move up one row. In a list longer than the grid, the first text without a
    // row thereby comes into view.
    items_.erase(items_.begin() + row);
    ShowItems();
}

// Works without a question, unlike the Delete key. The job's own texts are untouched until OK.
void CTextDisplayDlg::OnDeleteAll()
{
    ClearTextItems(items_);
    ShowItems();
}

void CTextDisplayDlg::OnRowNumberClicked(int row)
{
    if (row == markedRow_) {
        grid_->clearSelection();
        markedRow_ = -1;
        return;
    }
    // Both ways of deleting one text act on the current row, so the current cell has to follow the
    // mark. NoUpdate leaves the selection to the next statement, and max turns a missing current
    // column, -1, into 0.
    grid_->setCurrentCell(row, std::max(grid_->currentColumn(), 0), QItemSelectionModel::NoUpdate);
    // Selecting through the selection model marks the whole row although the grid's own mode
    // allows a single cell.
    grid_->selectionModel()->select(grid_->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    markedRow_ = row;
}

void CTextDisplayDlg::OnDeleteKey()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= ShownCount())
        return;
    if (UiServices::Current().Ask(kDeleteEntryQuestion, AskButtons::OkCancel) != Answer::Ok)
        return;
    items_.erase(items_.begin() + row);
    ShowItems();
}

void CTextDisplayDlg::MoveOn()
{
    // From column 11 of row 2 the step goes to column 0 of row 3; in the last cell of the last row
    // nothing moves. The Change column is stepped on like the others.
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (column + 1 < kColumnCount)
        grid_->setCurrentCell(row, column + 1);
    else if (row + 1 < kRowCount)
        grid_->setCurrentCell(row + 1, 0);
}

// Rewrites the whole grid after a change, since adding or deleting a text can shift the content of
// many rows. Cell items exist just for rows that show a text.
void CTextDisplayDlg::ShowItems()
{
    const int shown = ShownCount();
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            QTableWidgetItem* cell = grid_->item(row, column);
            if (row >= shown) {
                // takeItem hands the item over to the caller, so it must be deleted here. Removing
                // the item also removes the colour of a Change cell, which clearing the text would
                // leave behind.
                if (cell != nullptr)
                    delete grid_->takeItem(row, column);
                continue;
            }
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                grid_->setItem(row, column, cell);
            }
            const CTextItem& item = items_[static_cast<std::size_t>(row)];
            cell->setText(FromCp1252(CellText(item, column)));
            if (column == kChangeColumn) {
                const QColor colour = ColorRefToQColor(item.colour);
                cell->setBackground(colour);
                // Keeps the word readable on the text's colour: black has lightness 0 and gets
                // white letters, white has 255 and gets black ones.
                cell->setForeground(colour.lightness() < 128 ? Qt::white : Qt::black);
                cell->setTextAlignment(Qt::AlignCenter);
            }
        }
    }
}

bool CTextDisplayDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into a cell's editor reach the grid only when the editor leaves them.
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    // Returning true consumes the key. If Enter went on to the dialog, it would press the default
    // button and could close the table.
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter: MoveOn(); return true;
    case Qt::Key_Delete: OnDeleteKey(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

bool RunTextDisplay(JobTexts& texts, QWidget* parent)
{
    CTextDisplayDlg dialog(texts.m_textItems, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Items() is the full list, texts beyond the last grid row included, so replacing the job's
    // list drops none of them.
    texts.m_textItems = dialog.Items();
    return true;
}

}  // namespace qm
