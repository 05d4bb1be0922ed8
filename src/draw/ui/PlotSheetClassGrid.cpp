/*
 * Shows the string classes as rows of a grid and edits their name, fill and hatch directly in
 * classes_. Row numbers are indexes into classes_; the first row after the last class is where a
 * new class can be started, and later rows stay blank. Cell moves, typing and edit requests lead
 * to StartClassCellEdit, which adds a class if needed and opens the editor, while OnEditFinish
 * stores the text. Clicks and the space bar go to OnCellAction for the check and colour columns.
 * currentRow_ is the class row last entered, and the callbacks tell the owner when it changes.
 */
#include "draw/ui/PlotSheetClassGrid.h"

#include "draw/ui/PlotSheetControls.h"
#include "platform/Cp1252.h"
#include "platform/ui/QtColour.h"

#include <QHeaderView>

#include <array>
#include <cstdlib>

namespace qm {

namespace {

struct ColumnLayout {
    const char* heading;
    int width;
};

// Indexed by column number, so the order must match the column constants of the class.
constexpr std::array<ColumnLayout, 6> kColumns = {
    {{"Class", 80}, {"Fill", 40}, {"Fill Color", 60}, {"Hatch", 40}, {"Hatch Name", 80}, {"Hatch Size", 80}}};

// The longest text a cell takes.
constexpr int kCellTextLength = 50;

// Text columns open an editor; the others respond to a click or the space bar through
// OnCellAction.
bool IsTextColumn(int column)
{
    return column == CPlotSheetClassGrid::kNameColumn || column == CPlotSheetClassGrid::kHatchNameColumn ||
           column == CPlotSheetClassGrid::kHatchSizeColumn;
}

// Class texts are held in code page 1252 and converted for display; OnEditFinish converts the
// other way.
QString Shown(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

}  // namespace

CPlotSheetClassGrid::CPlotSheetClassGrid(std::vector<CStringClassDef>& classes,
                                         std::function<void(int)> rowLeft,
                                         std::function<void(int)> rowEntered, QWidget* parent)
    : CGridCtrl(parent), classes_(classes), rowLeft_(std::move(rowLeft)), rowEntered_(std::move(rowEntered))
{
    // The signal gives row before column, whereas the grid's own handlers take column first.
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int column) { OnCellAction(column, row); });
    // Comes after classes_ is bound, because OnSetup fills the rows from it. During the base
    // constructor a virtual call would not reach this class's OnSetup.
    SetUp();
}

CStringClassDef CPlotSheetClassGrid::NewGridClass()
{
    CStringClassDef def = DefaultStringClass();
    def.className.clear();
    def.displayOn = 1;
    return def;
}

void CPlotSheetClassGrid::OnSetup()
{
    setColumnCount(static_cast<int>(kColumns.size()));
    setRowCount(kRows);
    for (int column = 0; column < columnCount(); ++column) {
        const ColumnLayout& layout = kColumns[static_cast<std::size_t>(column)];
        setHorizontalHeaderItem(column, new QTableWidgetItem(QLatin1String(layout.heading)));
        setColumnWidth(column, layout.width);
    }
    NumberRowHeadings();
    for (int row = 0; row < kRows; ++row)
        for (int column : {kNameColumn, kHatchNameColumn, kHatchSizeColumn})
            SetCellKind(column, row, kPatternCell, QString(kCellTextLength, QChar('a')));
    ShowClasses();
}

void CPlotSheetClassGrid::ShowClasses()
{
    for (int row = 0; row < rowCount(); ++row)
        ShowRow(row);
}

// Redraws one row from its class, or clears it when the row has none, so it serves after any
// change to the row.
void CPlotSheetClassGrid::ShowRow(int row)
{
    const bool isClass = row < ClassCount();
    const CStringClassDef* def = isClass ? &classes_[static_cast<std::size_t>(row)] : nullptr;
    SetCellText(kNameColumn, row, isClass ? Shown(def->className) : QString());
    SetCellText(kFillColourColumn, row, isClass ? QStringLiteral("press") : QString());
    SetCellText(kHatchNameColumn, row, isClass ? Shown(def->hatchName) : QString());
    SetCellText(kHatchSizeColumn, row, isClass ? QString::number(def->hatchSize) : QString());
    for (int column : {kFillColumn, kHatchColumn}) {
        SetCellText(column, row, QString());
        QTableWidgetItem* cell = item(row, column);
        // The grid toggles the checks itself, on a click or the space bar.
        cell->setFlags(cell->flags() & ~Qt::ItemIsUserCheckable);
        // -1 stands for no class and gives an empty QVariant, which removes the check box; 0 gives
        // an unchecked box and other values a checked one.
        const int on = !isClass ? -1 : (column == kFillColumn ? def->fillOn : def->hatchOn);
        cell->setData(Qt::CheckStateRole,
                      on < 0 ? QVariant() : QVariant(on != 0 ? Qt::Checked : Qt::Unchecked));
    }
    item(row, kFillColourColumn)
        ->setData(Qt::BackgroundRole, isClass ? QVariant(ColorRefToQColor(def->fillColour)) : QVariant());
}

void CPlotSheetClassGrid::EnterRow(int row)
{
    // Set before the callback, so the owner already sees the new row as current while it loads the
    // class.
    currentRow_ = row;
    if (rowEntered_)
        rowEntered_(row);
}

// With three classes, the name cell of row 3 appends a fourth class; the other cells of row 3, and
// rows from 4 on, do nothing. Appending may move the elements of classes_, so references to them
// must not be kept across this call.
void CPlotSheetClassGrid::StartClassCellEdit(int row, int column, const QString& text)
{
    if (row > ClassCount() || (row == ClassCount() && column != kNameColumn))
        return;
    if (row == ClassCount()) {
        classes_.push_back(NewGridClass());
        ShowRow(row);
        EnterRow(row);
    }
    if (IsTextColumn(column))
        OpenTextEditor(column, row, text);
    else
        viewport()->update();
}

void CPlotSheetClassGrid::OnCellChange(int column, int row)
{
    // Worked out first, because StartClassCellEdit may change currentRow_ by adding a class.
    const bool rowChanged = row != currentRow_;
    // The row left is reported before another is entered, so that the page's settings go to the
    // old class before the new one's replace them.
    if (rowChanged && currentRow_ >= 0 && currentRow_ < ClassCount() && rowLeft_)
        rowLeft_(currentRow_);
    StartClassCellEdit(row, column, GetCellText(column, row));
    // A class just added has already been entered, and the second test on currentRow_ prevents
    // doing it twice. Moving to a blank row leaves the former class current.
    if (rowChanged && row < ClassCount() && row != currentRow_)
        EnterRow(row);
}

void CPlotSheetClassGrid::OnEditOn(int column, int row)
{
    StartClassCellEdit(row, column, GetCellText(column, row));
}

void CPlotSheetClassGrid::OnCellEnter(int column, int row)
{
    StartClassCellEdit(row, column, GetCellText(column, row));
}

// In a text column the typed character is passed on as the editor's text; elsewhere a space acts
// like a click.
void CPlotSheetClassGrid::OnCellChar(int column, int row, QChar character)
{
    if (IsTextColumn(column))
        StartClassCellEdit(row, column, QString(character));
    else if (character == QChar(' '))
        OnCellAction(column, row);
}

void CPlotSheetClassGrid::OnRowKey(int) {}

// Switching fill or hatch on or off then moves to the next column, the fill colour or the hatch
// name. Text columns and rows without a class are left alone.
void CPlotSheetClassGrid::OnCellAction(int column, int row)
{
    if (row < 0 || row >= ClassCount())
        return;
    CStringClassDef& def = classes_[static_cast<std::size_t>(row)];
    switch (column) {
    case kFillColumn:
        def.fillOn = def.fillOn != 0 ? 0 : 1;
        ShowRow(row);
        GotoCell(kFillColourColumn, row);
        break;
    case kFillColourColumn:
        if (ChooseColour(this, def.fillColour))
            ShowRow(row);
        break;
    case kHatchColumn:
        def.hatchOn = def.hatchOn != 0 ? 0 : 1;
        ShowRow(row);
        GotoCell(kHatchNameColumn, row);
        break;
    default: break;
    }
}

// Escape leaves the class unchanged and the cell position where it is.
void CPlotSheetClassGrid::OnEditFinish(int column, int row, int endKey)
{
    if (endKey != kEndEscape && row < ClassCount()) {
        CStringClassDef& def = classes_[static_cast<std::size_t>(row)];
        // The cut to 50 characters comes before the conversion to code page 1252.
        const std::string typed = Utf8ToCp1252(GetCellText(column, row).left(kCellTextLength).toStdString());
        if (column == kNameColumn)
            def.className = typed;
        else if (column == kHatchNameColumn)
            def.hatchName = typed;
        else if (column == kHatchSizeColumn)
            def.hatchSize = std::atoi(typed.c_str());
        // Shows the stored value instead of the typed text: atoi turns a hatch size of "12.7" into
        // 12 and "abc" into 0.
        ShowRow(row);
    }
    switch (endKey) {
    case kEndTab:
    case kEndReturn:
        // Tab and Return go one column right; from the last column of row 2 they go to the name in
        // row 3.
        if (column == kHatchSizeColumn)
            GotoCell(kNameColumn, row + 1);
        else
            GotoCell(column + 1, row);
        break;
    case kEndBacktab:
    case kEndUp:
    case kEndDown: CGridCtrl::OnEditFinish(column, row, endKey); break;
    default: break;
    }
}

}  // namespace qm
