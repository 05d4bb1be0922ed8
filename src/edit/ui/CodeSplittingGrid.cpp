/*
 * Holds the table of code blocks and turns its rows into CodeBlock values. OnSetup makes the
 * columns and the starting cells, OnListChoice and OnCellChange lead the user from cell to cell,
 * and Blocks reads the texts back. The cell texts are the only record of the layout, so what a
 * cell shows is what Blocks passes on.
 */
#include "edit/ui/CodeSplittingGrid.h"

#include <QColor>
#include <QFontMetrics>

#include <algorithm>

#include <array>

namespace qm {

namespace {

struct ColumnLayout {
    const char* heading;
    int width;
};

// Indexed by the Column values, so the entries must stay in the order of that enum.
constexpr std::array<ColumnLayout, CCodeSplittingGrid::kColumnCount> kColumns{{
    {"Block Type", 80},
    {"Length", 40},
    {"Attribute", 40},
}};

constexpr char kFixedLength[] = "Fixed Length";
constexpr char kVariable[] = "Variable";
constexpr char kNotApplicable[] = "NA";
constexpr char kTwoDigits[] = "99";
const QColor kGrey(128, 128, 128);
// The room a cell keeps beside its text, and a list cell for its arrow.
constexpr int kTextMargin = 28;

QStringList AttributeChoices()
{
    QStringList choices;
    for (const char* name : kSplitAttributeNames)
        choices << QLatin1String(name);
    return choices;
}

}  // namespace

CCodeSplittingGrid::CCodeSplittingGrid(QWidget* parent) : CGridCtrl(parent) {}

void CCodeSplittingGrid::OnSetup()
{
    setColumnCount(kColumnCount);
    setRowCount(kRows);
    const QStringList types{QLatin1String(kFixedLength), QLatin1String(kVariable)};
    const QStringList attributes = AttributeChoices();
    const std::array<QStringList, kColumnCount> texts{types, {}, attributes};
    for (int column = 0; column < kColumnCount; ++column) {
        const ColumnLayout& layout = kColumns[static_cast<std::size_t>(column)];
        setHorizontalHeaderItem(column, new QTableWidgetItem(QLatin1String(layout.heading)));
        // Wide enough for the heading and every choice in the program's font.
        int width = layout.width;
        // The listed width is only a minimum: a choice 70 pixels wide needs 70 + 28 = 98, which
        // widens a column of 80 to 98.
        for (const QString& text : texts[static_cast<std::size_t>(column)] + QStringList{layout.heading})
            width = std::max(width, fontMetrics().horizontalAdvance(text) + kTextMargin);
        setColumnWidth(column, width);
    }
    setWordWrap(false);
    NumberRowHeadings();
    // Each row starts with a Block Type, so Blocks returns rows the user has not touched as well.
    for (int row = 0; row < kRows; ++row) {
        SetCellChoices(kBlockTypeColumn, row, types);
        SetCellText(kBlockTypeColumn, row, QLatin1String(kFixedLength));
        SetCellKind(kLengthColumn, row, kPatternCell, QLatin1String(kTwoDigits));
        SetCellChoices(kAttributeColumn, row, attributes);
    }
}

// The first letter is enough to tell Variable from Fixed Length. The base class does not get the
// change in that case, as the cell is filled here and left at once.
void CCodeSplittingGrid::OnCellChange(int column, int row)
{
    if (column == kLengthColumn && GetCellText(kBlockTypeColumn, row).startsWith(QLatin1Char('V'))) {
        EndEditing();
        SetCellText(kLengthColumn, row, QLatin1String(kNotApplicable));
        GotoCell(kAttributeColumn, row);
        return;
    }
    CGridCtrl::OnCellChange(column, row);
}

// Goes right along the row, then to the start of the next: a choice in column 0 leads to column 1,
// one in column 2 of row 0 to column 0 of row 1. After the last column of the last row the
// position stays.
void CCodeSplittingGrid::OnListChoice(int column, int row, const QString& choice)
{
    if (choice.isEmpty())
        return;
    EndEditing();
    SetCellText(column, row, choice);
    if (column + 1 < kColumnCount)
        GotoCell(column + 1, row);
    else if (row + 1 < kRows)
        GotoCell(kBlockTypeColumn, row + 1);
}

// Skipped rows leave no gap: with types in rows 0 and 2 only, the result holds two blocks, at 0
// and 1.
std::vector<CodeBlock> CCodeSplittingGrid::Blocks() const
{
    std::vector<CodeBlock> blocks;
    for (int row = 0; row < rowCount(); ++row) {
        const QString type = GetCellText(kBlockTypeColumn, row);
        if (type.isEmpty())
            continue;
        blocks.push_back(CodeBlock::FromTexts(type.toStdString(),
                                              GetCellText(kLengthColumn, row).toStdString(),
                                              GetCellText(kAttributeColumn, row).toStdString()));
    }
    return blocks;
}

void CCodeSplittingGrid::SetGreyed(bool greyed)
{
    // The cells must exist before they can be coloured; a position without an item is passed over
    // below.
    SetUp();
    const QColor colour = greyed ? kGrey : QColor(Qt::white);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QTableWidgetItem* cell = item(row, column))
                cell->setBackground(colour);
    setEnabled(!greyed);
}

}  // namespace qm
