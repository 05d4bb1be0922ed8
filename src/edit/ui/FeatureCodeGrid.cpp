/*
 * Fills the table of a feature-code library and hands its rows back as records. One layout table
 * gives the headings, the column widths and the length limits; OnSetup applies it, and the cell
 * kinds are laid over all rows again after each row key. SetRows and Rows are the way in and out,
 * and the text is converted between the records' Windows-1252 and the cells' QString at that
 * border. The help shown depends on the column and, for ACTION, on the TYPE cell of the same row.
 * Rows reads the cells as they stand, so a caller ends an open edit first.
 */
#include "edit/ui/FeatureCodeGrid.h"

#include "platform/Cp1252.h"

#include <QHeaderView>
#include <QPlainTextEdit>

#include <array>

namespace qm {

namespace {

struct ColumnLayout {
    const char* heading;
    int width;
    int characters;
};

// Kept in the order of the Column enum, because LayoutOf indexes it by column number. A column
// added to the enum without an entry here would get a null heading and width 0.
constexpr std::array<ColumnLayout, CFeatureCodeGrid::kColumnCount> kColumns{{
    {"CODE", 60, 8},
    {"TYPE", 80, 2},
    {"ACTION", 120, 20},
    {"LAYER", 60, 32},
    {"FOLDER", 60, 8},
}};

const QStringList& TypeChoices()
{
    static const QStringList choices{"Point", "Control", "Description", "Replace"};
    return choices;
}

constexpr const char* kCodeHelp =
    "Enter point code to be acted upon\r\nThe code can contain the wildcards ? and *\r\n? always match's a "
    "character\r\n* will match any number of characters from 1 upwards";
constexpr const char* kTypeHelp =
    "There are four types available\r\n P Point   - you can make it non-contourable, assign a symbol or "
    "assign "
    "atree symbol\r\n C Control - to string points together. You can have open or closed strings\r\n D "
    "Description - to convert a code into a description\r\n R Replace - this replaces the code in the "
    "database";
constexpr const char* kPointActionHelp =
    "The allowable entries are\r\n N for a non contourable point\r\n S for a symbol eg S=MHOLE or "
    "S=MHOLE-M2\r\n TREE=TRUNK+SPREAD draws 2 symbols at point";
constexpr const char* kControlActionHelp =
    "We can specify either an open or closed string. For eg\r\n OL-P2L3  open string using pen ??? and "
    "linetype 3\r\n CL-P2L3  closed string";
constexpr const char* kDescriptionActionHelp = "Enter here the description to be added into the data base";
constexpr const char* kReplaceActionHelp = "Enter here the replacement code to be used";
constexpr const char* kLayerHelp = "Specify the layer the appropriate points are to be placed on";
constexpr const char* kFolderHelp =
    "The string file to be used if we are using a control code\r\nOtherwise it is ignored";

// The column is not range-checked: it must lie between 0 and kColumnCount - 1.
const ColumnLayout& LayoutOf(int column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

// QString::fromStdString expects UTF-8. A Windows-1252 byte such as 0xE9 (e acute) is not valid
// UTF-8 on its own, so it has to be converted first.
QString CellText(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

std::string CoreText(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace

CFeatureCodeGrid::CFeatureCodeGrid(QWidget* parent) : CGridCtrl(parent)
{
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ShowColumnHelp(column, row); });
}

void CFeatureCodeGrid::OnSetup()
{
    // The counts come first, since SetCellKinds runs over rowCount() and would do nothing on a
    // table without rows.
    setColumnCount(kColumnCount);
    setRowCount(kFeatureCodeRows);
    for (int column = 0; column < kColumnCount; ++column) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromLatin1(LayoutOf(column).heading)));
        setColumnWidth(column, LayoutOf(column).width);
    }
    NumberRowHeadings();
    SetCellKinds();
}

void CFeatureCodeGrid::SetCellKinds()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            // The pattern holds one 'a' for each character allowed, so CODE gets "aaaaaaaa" and
            // its limit of 8.
            if (column == kTypeColumn)
                SetCellChoices(column, row, TypeChoices());
            else
                SetCellKind(column, row, kPatternCell, QString(LayoutOf(column).characters, QChar('a')));
        }
    }
}

QString CFeatureCodeGrid::ColumnHelp(int column, const QString& type)
{
    const char* help = "";
    switch (column) {
    case kCodeColumn: help = kCodeHelp; break;
    case kTypeColumn: help = kTypeHelp; break;
    case kActionColumn:
        // The first letter decides, in either case: "p", "P" and "Point" all give the point help.
        // An empty TYPE becomes 0, matches no case and leaves the help empty.
        switch (type.isEmpty() ? u'\0' : type.front().toUpper().unicode()) {
        case 'P': help = kPointActionHelp; break;
        case 'C': help = kControlActionHelp; break;
        case 'D': help = kDescriptionActionHelp; break;
        case 'R': help = kReplaceActionHelp; break;
        default: break;
        }
        break;
    case kLayerColumn: help = kLayerHelp; break;
    case kFolderColumn: help = kFolderHelp; break;
    default: break;
    }
    return QString::fromLatin1(help);
}

void CFeatureCodeGrid::ShowColumnHelp(int column, int row)
{
    // Without a help box the grid works on, just without help.
    if (helpBox_ == nullptr)
        return;
    // The texts break their lines with CR LF; the box takes a line feed.
    QString help = ColumnHelp(column, GetCellText(kTypeColumn, row));
    helpBox_->setPlainText(help.replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void CFeatureCodeGrid::OnCellChange(int column, int row)
{
    CGridCtrl::OnCellChange(column, row);
    ShowColumnHelp(column, row);
}

void CFeatureCodeGrid::OnListChoice(int column, int row, const QString& choice)
{
    if (column != kTypeColumn || choice.isEmpty())
        return;
    // The open edit is ended before the cell is written, so that the letter set next is what the
    // cell keeps.
    EndEditing();
    // "Control" leaves "C", the letter ColumnHelp looks at for the ACTION cell the user is taken
    // to.
    SetCellText(column, row, choice.left(1));
    GotoCell(column + 1, row);
}

void CFeatureCodeGrid::OnRowKey(int key)
{
    CGridCtrl::OnRowKey(key);
    // Rows that Delete and Insert put in take the table's cells too.
    SetCellKinds();
}

std::vector<FeatureCodeRecord> CFeatureCodeGrid::Rows() const
{
    std::vector<FeatureCodeRecord> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        // The values are given by position, so their order must match the fields of
        // FeatureCodeRecord.
        rows.push_back({CoreText(GetCellText(kCodeColumn, row)), CoreText(GetCellText(kTypeColumn, row)),
                        CoreText(GetCellText(kActionColumn, row)), CoreText(GetCellText(kLayerColumn, row)),
                        CoreText(GetCellText(kFolderColumn, row))});
    }
    return rows;
}

void CFeatureCodeGrid::SetRows(const std::vector<FeatureCodeRecord>& records)
{
    SetUp();
    EndEditing();
    for (int row = 0; row < rowCount(); ++row) {
        // With 3 records, rows 0 to 2 take them and each later row takes the empty record, which
        // clears what an earlier library left there. Records beyond the last row are not shown,
        // and Rows will not return them.
        const auto at = static_cast<std::size_t>(row);
        const FeatureCodeRecord empty;
        const FeatureCodeRecord& record = at < records.size() ? records[at] : empty;
        SetCellText(kCodeColumn, row, CellText(record.code));
        SetCellText(kTypeColumn, row, CellText(record.type));
        SetCellText(kActionColumn, row, CellText(record.action));
        SetCellText(kLayerColumn, row, CellText(record.layer));
        SetCellText(kFolderColumn, row, CellText(record.folder));
    }
}

}  // namespace qm
