/*
 * Edits a copy of the symbol library in a table of pictures, names and numbers, and writes it to
 * the variable folder on OK. The dialog owns the list; the grid and the picture delegate refer to
 * that same list, so a change to it needs only a Refresh to show. Cell edits and the Scaled tick
 * write straight into the list, while Reread replaces it and Add Symbol may extend it. All three
 * buttons that use the list end an open cell edit first. Cancel leaves the edited list unwritten.
 */
#include "draw/ui/SymbolLibraryDlg.h"

#include "common/NumberText.h"
#include "common/ui/GridCtrl.h"
#include "draw/SymbolLibraryFile.h"
#include "draw/SymbolPictures.h"
#include "draw/ui/SymbolTableDlgLayout.h"
#include "platform/MetafilePlayer.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"
#include "platform/ui/QtDeviceContext.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <array>
#include <cmath>
#include <functional>

namespace qm {

namespace {

constexpr const char* kTitle = "Symbol Library";
constexpr const char* kRereadButton = "Reread";
constexpr const char* kAddSymbolButton = "Add Symbol";
constexpr const char* kAddSymbolFilter = "Enhaced Metafiles (*.emf);;Metafiles (*.wmf)";
constexpr const char* kAddSymbolStartName = "*.emf";
constexpr const char* kReplaceUnreadableQuestion =
    "The symbol library file could not be read when the list was made. Replace it with the list shown?";
constexpr const char* kWriteFailedMessage = "The symbol library was not saved: ";

// The values index kHeadings and kColumnWidths. Width to Insert Y must stay adjacent, since
// IsNumberColumn tests a range and OnEditFinish steps to column + 1.
enum Column {
    kPictureColumn,
    kNameColumn,
    kScaledColumn,
    kWidthColumn,
    kHeightColumn,
    kInsertXColumn,
    kInsertYColumn
};
constexpr int kColumnCount = 7;
constexpr std::array<const char*, kColumnCount> kHeadings = {"",       "Name",     "Scaled",  "Width",
                                                             "Height", "Insert X", "Insert Y"};
constexpr std::array<int, kColumnCount> kColumnWidths = {30, 80, 50, 50, 50, 50, 50};
constexpr int kRowHeight = 30;
constexpr int kDialogHeight = 480;
// A list of up to this many symbols is shown in the least rows; a longer one a row a symbol.
constexpr int kShortList = 9;
constexpr int kLeastRows = 20;
// A number cell takes at most this many characters.
constexpr int kNumberTextLength = 50;
// Sizes of this magnitude or more are shown as NULL, offsets as 0.000.
constexpr double kShownLimit = 1e10;

bool IsNumberColumn(int column)
{
    return column >= kWidthColumn && column <= kInsertYColumn;
}

// Returns a reference so that the caller can assign through it. Any other column falls through to
// insertY, so check with IsNumberColumn first.
double& NumberOf(SymbolDef& entry, int column)
{
    switch (column) {
    case kWidthColumn: return entry.width;
    case kHeightColumn: return entry.height;
    case kInsertXColumn: return entry.insertX;
    default: return entry.insertY;
    }
}

QString NumberText(double value, const char* large)
{
    // The magnitude decides, so large negative values get the replacement text as well. 12.3456 is
    // shown as 12.346.
    return std::abs(value) >= kShownLimit ? QString::fromUtf8(large)
                                          : QString::fromStdString(FormatC("%1.3f", value));
}

// The picture column: each symbol's picture played into its cell on the cell's background.
class SymbolPictureDelegate final : public QStyledItemDelegate {
public:
    // Both arguments are kept as references: they must outlive the delegate, and it paints from
    // the list as it stands at that moment.
    SymbolPictureDelegate(const std::vector<SymbolDef>& symbols, const std::string& variableFolder,
                          QObject* parent)
        : QStyledItemDelegate(parent), symbols_(symbols), variableFolder_(variableFolder)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Filling comes first so that rows past the list and symbols without a picture still get a
        // plain background. The base colour is used for selected cells too.
        painter->fillRect(option.rect, option.palette.base());
        const auto row = static_cast<std::size_t>(index.row());
        if (row >= symbols_.size())
            return;
        const std::string path = CachedSymbolPicturePath(variableFolder_, symbols_[row].name);
        const std::shared_ptr<const Metafile> picture = path.empty() ? nullptr : CachedSymbolPicture(path);
        if (!picture)
            return;
        // One pixel is left free on each side of the picture.
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        // Save and restore keep the clip set for this cell from affecting the cells painted after
        // it. The inner block ends the device context before the painter's state is restored.
        painter->save();
        {
            QtDeviceContext dc(*painter);
            // QRect::right() and bottom() name the last pixel inside, while these rectangles take
            // the edge after it: left 1 and width 28 give right() 28, so 29 is passed.
            dc.IntersectClipRect({cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1});
            PlayMetafile(*picture, dc, {cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1});
        }
        painter->restore();
    }

private:
    const std::vector<SymbolDef>& symbols_;
    const std::string& variableFolder_;
};

}  // namespace

// The table of the dialog: a row a symbol, the number cells edited in place, the Scaled tick toggled
// by a click or the space bar.
class CSymbolLibraryGrid final : public CGridCtrl {
public:
    CSymbolLibraryGrid(std::vector<SymbolDef>& symbols, const std::string& variableFolder, QWidget* parent)
        : CGridCtrl(parent), symbols_(symbols)
    {
        setObjectName(QStringLiteral("symbolGrid"));
        setColumnCount(kColumnCount);
        QStringList headings;
        for (const char* heading : kHeadings)
            headings << QString::fromUtf8(heading);
        setHorizontalHeaderLabels(headings);
        for (int column = 0; column < kColumnCount; ++column)
            setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The view does not take ownership of a column delegate; making the grid its parent gets
        // it deleted.
        setItemDelegateForColumn(kPictureColumn, new SymbolPictureDelegate(symbols_, variableFolder, this));
        connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
            if (column == kScaledColumn)
                ToggleScaled(row);
        });
        // Comes last because ShowRow needs the columns in place.
        Refresh();
    }

    // Shows the list again: as many rows as symbols beyond a short list, else the least rows.
    void Refresh()
    {
        const int count = SymbolCount();
        // Nine symbols give 20 rows, eleven of them empty, while ten symbols give exactly 10.
        setRowCount(count > kShortList ? count : kLeastRows);
        // Empty rows are shown as well, which clears what a longer list may have left in them.
        for (int row = 0; row < rowCount(); ++row)
            ShowRow(row);
        NumberRowHeadings();
        // The pictures are not cell data, so a changed picture alone would not cause a repaint.
        viewport()->update();
    }

protected:
    // This handler and the next two pass on number columns only, which keeps the base grid's
    // handling of these events away from the picture, name and Scaled columns.
    void OnCellChange(int column, int row) override
    {
        if (IsNumberColumn(column))
            CGridCtrl::OnCellChange(column, row);
    }
    void OnEditOn(int column, int row) override
    {
        if (IsNumberColumn(column))
            CGridCtrl::OnEditOn(column, row);
    }
    void OnCellEnter(int column, int row) override
    {
        if (IsNumberColumn(column))
            CGridCtrl::OnCellEnter(column, row);
    }
    void OnCellChar(int column, int row, QChar character) override
    {
        // Other characters do nothing in the Scaled column, and the picture and name columns
        // ignore typing altogether.
        if (column == kScaledColumn && character == QLatin1Char(' '))
            ToggleScaled(row);
        else if (IsNumberColumn(column))
            StartTyping(column, row, character);
    }
    // The typed text becomes the number (0 for text that is none); Tab and Return go on to the next
    // column, after Insert Y to the first of the next row.
    void OnEditFinish(int column, int row, int endKey) override
    {
        // Escape, a column without numbers or a row past the list discards the typed text: ShowRow
        // fills the row from the list again.
        if (!IsNumberColumn(column) || row >= SymbolCount() || endKey == kEndEscape) {
            ShowRow(row);
            return;
        }
        // The list keeps the number as read, though the cell then shows three decimals: 1.23456 is
        // stored and 1.235 shown.
        NumberOf(symbols_[static_cast<std::size_t>(row)], column) =
            ReadLeadingDouble(GetCellText(column, row).toStdString());
        ShowRow(row);
        // An edit that ended in some other way, neither Tab nor Return, leaves the current cell
        // alone.
        if (endKey == kEndOther)
            return;
        if (column < kInsertYColumn)
            GotoCell(column + 1, row);
        else
            GotoCell(kPictureColumn, row + 1);
    }

private:
    // The editor opens with the typed character, the next ones following it.
    void StartTyping(int column, int row, QChar character)
    {
        OpenTextEditor(column, row, QString(character));
        // A selected first character would be overwritten by the next one, so typing 1 and 2 would
        // leave 2 instead of 12. The cast also covers the case that no line editor was opened.
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(model()->index(row, column)))) {
            editor->deselect();
            editor->end(false);
        }
    }

    int SymbolCount() const { return static_cast<int>(symbols_.size()); }

    void ToggleScaled(int row)
    {
        // Empty rows below the list have no entry to toggle.
        if (row >= SymbolCount())
            return;
        std::int32_t& scaled = symbols_[static_cast<std::size_t>(row)].scaled;
        // Only 1 counts as ticked, here and in ShowRow: 1 becomes 0, and any other value becomes
        // 1.
        scaled = scaled == 1 ? 0 : 1;
        ShowRow(row);
        GotoCell(kWidthColumn, row);
    }

    void ShowRow(int row)
    {
        const bool filled = row < SymbolCount();
        for (int column = 0; column < kColumnCount; ++column) {
            SetCellText(column, row, QString());
            // In a filled row the Scaled and number cells stay changeable; in an empty row every
            // cell is locked.
            SetCellReadOnly(column, row, !filled || column == kPictureColumn || column == kNameColumn);
            if (IsNumberColumn(column))
                SetCellKind(column, row, kPatternCell, QString(kNumberTextLength, QLatin1Char('0')));
        }
        // item() returns null for a cell that has no item, so this relies on the loop above having
        // filled each cell of the row.
        QTableWidgetItem* tick = item(row, kScaledColumn);
        if (!filled) {
            // An empty variant removes the tick box itself; Unchecked would still draw an empty
            // box in a row without a symbol.
            tick->setData(Qt::CheckStateRole, QVariant());
            return;
        }
        const SymbolDef& entry = symbols_[static_cast<std::size_t>(row)];
        SetCellText(kNameColumn, row, QString::fromStdString(entry.name));
        tick->setData(Qt::CheckStateRole, entry.scaled == 1 ? Qt::Checked : Qt::Unchecked);
        SetCellText(kWidthColumn, row, NumberText(entry.width, "NULL"));
        SetCellText(kHeightColumn, row, NumberText(entry.height, "NULL"));
        SetCellText(kInsertXColumn, row, NumberText(entry.insertX, "0.000"));
        SetCellText(kInsertYColumn, row, NumberText(entry.insertY, "0.000"));
    }

    std::vector<SymbolDef>& symbols_;
};

CSymbolLibraryDlg::CSymbolLibraryDlg(QWidget* parent) : QDialog(parent), variableFolder_(VariableFolder())
{
    setWindowTitle(QString::fromUtf8(kTitle));
    const std::shared_ptr<const SymbolLibrary> library = CurrentSymbolLibrary(variableFolder_);
    // The shared library object is constant, so the entries are copied and editing does not touch
    // what other users of it see.
    symbols_ = library->Symbols();
    // Remembered for the question in accept; Reread does not change it.
    storedFileUnreadable_ = library->StoredFileUnreadable();

    grid_ = new CSymbolLibraryGrid(symbols_, variableFolder_, this);
    auto* reread = new QPushButton(QString::fromUtf8(kRereadButton), this);
    reread->setObjectName(QStringLiteral("reread"));
    reread->setAutoDefault(false);
    connect(reread, &QPushButton::clicked, this, &CSymbolLibraryDlg::OnReread);
    auto* add = new QPushButton(QString::fromUtf8(kAddSymbolButton), this);
    add->setObjectName(QStringLiteral("addSymbol"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CSymbolLibraryDlg::OnAddSymbol);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSymbolLibraryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSymbolLibraryDlg::reject);

    LayOutSymbolTableDlg(*this, *grid_, {reread, add}, *buttons, kDialogHeight);
}

CSymbolLibraryDlg::~CSymbolLibraryDlg() = default;

void CSymbolLibraryDlg::OnReread()
{
    // An editor left open would finish later against a row of the new list, perhaps on a different
    // symbol.
    grid_->EndEditing();
    // Assigning into the same vector keeps the references in the grid and the delegate valid.
    symbols_ = RereadSymbols(variableFolder_);
    grid_->Refresh();
}

void CSymbolLibraryDlg::OnAddSymbol()
{
    grid_->EndEditing();
    QFileDialog dialog(this, QString(), QString::fromStdString(variableFolder_),
                       QString::fromUtf8(kAddSymbolFilter));
    dialog.setObjectName(QStringLiteral("addSymbolFileDialog"));
    // Set before the other properties, because Qt wants dialog options chosen before the dialog is
    // configured further.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QString::fromUtf8(kAddSymbolStartName));
    // The list of files is tested as well because front() needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The table is rebuilt only when the call reports success; otherwise it stays as shown.
    if (AddSymbolToList(symbols_, dialog.selectedFiles().front().toStdString(), variableFolder_))
        grid_->Refresh();
}

void CSymbolLibraryDlg::accept()
{
    grid_->EndEditing();
    UiServices& ui = UiServices::Current();
    // The question appears only when the stored file could not be read. Any answer but Yes keeps
    // the dialog open and writes nothing.
    if (storedFileUnreadable_ && ui.Ask(kReplaceUnreadableQuestion, AskButtons::YesNo) != Answer::Yes)
        return;
    std::string error;
    // A failed write also keeps the dialog open, so the edits are still there for another try.
    if (!WriteSymbolLibrary(variableFolder_, symbols_, &error)) {
        ui.Message(kWriteFailedMessage + error, MessageIcon::Error);
        return;
    }
    QDialog::accept();
}

void RunSymbolLibrary(QWidget* parent)
{
    // The result of exec is not needed, since accept has already written the library by the time
    // the dialog closes with OK.
    CSymbolLibraryDlg dialog(parent);
    dialog.exec();
}

}  // namespace qm
