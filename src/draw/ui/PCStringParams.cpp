/*
 * Shows string label settings and edits them through values_, which stands between the controls
 * and the class definitions. Exchange works both ways: loading fills the controls from values_,
 * and saving reads them back, then copies the result into the grid's current class. The class grid
 * drives the change of class through two callbacks, StoreClassFromPage for the row left and
 * LoadClassToPage for the row entered. The store has to come first, because a load overwrites the
 * label settings in values_. Accuracies and table positions are not part of a class here, so they
 * stay the same from row to row.
 */
#include "draw/ui/PCStringParams.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/PlotSheetClassGrid.h"
#include "draw/ui/PlotSheetControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qm {

namespace {

// Indexed by label kind, so the order must follow the kinds. String IDs come first and have no
// accuracy, which is why accuracies are indexed by kind - 1: bearings, kind 2, use
// kAccuracyDecimals[1], 4 decimals.
constexpr std::array<const char*, kStringLabelKindCount> kLabelRows = {
    "String ID's", "Areas", "Bearings", "Distances", "Angles", "Chain (HAO)"};
// The decimals each accuracy is shown with: areas, bearings, distances, angles, chainage.
constexpr std::array<int, kLabelAccuracyCount> kAccuracyDecimals = {3, 4, 3, 4, 3};
constexpr int kPositionDecimals = 1;

// The object name joins field and row, so "Font" with row 2 gives "labelFont2".
QLineEdit* RowEdit(const char* field, std::size_t row, QWidget* parent)
{
    QLineEdit* edit = MakeEdit(
        QStringLiteral("label%1%2").arg(QLatin1String(field)).arg(row).toLatin1().constData(), parent);
    edit->setMinimumWidth(36);
    return edit;
}

}  // namespace

// The controls must exist before the first load, because Exchange uses the row edits and the
// swatches without testing them for null.
CPCStringParams::CPCStringParams(StringParamValues& values, std::vector<CStringClassDef>& classes,
                                 QWidget* parent)
    : PlotSheetPage(parent), values_(values), classes_(classes)
{
    setObjectName(QStringLiteral("stringParamPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
}

void CPCStringParams::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    strings_ = new QCheckBox(QStringLiteral("Strings"), this);
    strings_->setObjectName(QStringLiteral("strings"));
    layout->addWidget(strings_);

    auto* table = new QGridLayout;
    layout->addLayout(table);
    const char* headings[] = {"", "Pen", "", "Font", "Style", "Size", "DWG ht", "Layer", "Acc."};
    for (int column = 0; column < 9; ++column)
        table->addWidget(new QLabel(QLatin1String(headings[column]), this), 0, column);
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        LabelRow& row = rows_[kind];
        const int line = static_cast<int>(kind) + 1;
        row.on = new QCheckBox(QLatin1String(kLabelRows[kind]), this);
        row.on->setObjectName(QStringLiteral("labelOn%1").arg(kind));
        QPushButton* change = MakeButton("Change", QStringLiteral("labelChange%1").arg(kind), this);
        // kind is captured by value, since the loop variable no longer exists when the button is
        // clicked.
        connect(change, &QPushButton::clicked, this, [this, kind] { OnLabelFont(kind); });
        row.swatch = MakeColourSwatch(QStringLiteral("labelSwatch%1").arg(kind).toLatin1().constData(), this);
        row.font = RowEdit("Font", kind, this);
        row.style = RowEdit("Style", kind, this);
        row.size = RowEdit("Size", kind, this);
        row.dwgHeight = RowEdit("DwgHeight", kind, this);
        row.layer = RowEdit("Layer", kind, this);
        row.layer->setMaxLength(kPlotSheetLayerLength);
        QWidget* cells[] = {row.on,    change,   row.swatch,    row.font,
                            row.style, row.size, row.dwgHeight, row.layer};
        for (int column = 0; column < 8; ++column)
            table->addWidget(cells[column], line, column);
        // The accuracy pointer of string IDs stays null. Exchange tests it before using kind - 1,
        // which would wrap round for kind 0.
        if (kind != kStringIdLabel) {
            row.accuracy = RowEdit("Accuracy", kind, this);
            table->addWidget(row.accuracy, line, 8);
        }
    }

    auto* positions = new QGridLayout;
    layout->addLayout(positions);
    byFolderBox_ = new QCheckBox(QStringLiteral("By Folder"), this);
    byFolderBox_->setObjectName(QStringLiteral("byFolder"));
    // The handler uses the layer edit of each row, so the connection is made after the rows are
    // filled.
    connect(byFolderBox_, &QCheckBox::toggled, this, &CPCStringParams::OnByFolder);
    shortLineX_ = MakeNumberEdit("shortLineX", this);
    shortLineY_ = MakeNumberEdit("shortLineY", this);
    shortArcX_ = MakeNumberEdit("shortArcX", this);
    shortArcY_ = MakeNumberEdit("shortArcY", this);
    positions->addWidget(byFolderBox_, 0, 0);
    positions->addWidget(new QLabel(QStringLiteral("Top left pos of short lines (mm's)"), this), 0, 1);
    positions->addWidget(new QLabel(QStringLiteral("X"), this), 0, 2);
    positions->addWidget(shortLineX_, 0, 3);
    positions->addWidget(new QLabel(QStringLiteral("Y"), this), 0, 4);
    positions->addWidget(shortLineY_, 0, 5);
    positions->addWidget(new QLabel(QStringLiteral("Arcs"), this), 1, 1);
    positions->addWidget(new QLabel(QStringLiteral("X"), this), 1, 2);
    positions->addWidget(shortArcX_, 1, 3);
    positions->addWidget(new QLabel(QStringLiteral("Y"), this), 1, 4);
    positions->addWidget(shortArcY_, 1, 5);
    positions->setColumnStretch(6, 1);

    // The first callback runs for the row being left and the second for the row being entered;
    // both take an index into classes_.
    grid_ = new CPlotSheetClassGrid(
        classes_, [this](int row) { StoreClassFromPage(row); }, [this](int row) { LoadClassToPage(row); },
        this);
    grid_->setObjectName(QStringLiteral("classGrid"));
    grid_->setMinimumHeight(160);
    layout->addWidget(grid_, 1);
}

// Colours do not pass through the field calls, because a swatch is a label and cannot be edited;
// they change in values_ through the font chooser or a class load.
void CPCStringParams::Exchange(DataExchange& dx)
{
    DDX_Check(dx, strings_, values_.strings);
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        LabelRow& row = rows_[kind];
        StringLabelStyle& label = values_.labels[kind];
        DDX_Check(dx, row.on, label.on);
        DDX_Text(dx, row.font, label.font);
        DDX_Text(dx, row.style, label.style);
        DDX_Double(dx, row.size, label.size);
        DDX_Double(dx, row.dwgHeight, label.dwgHeight);
        DDX_Text(dx, row.layer, label.layer);
        if (row.accuracy != nullptr)
            DDX_Decimal(dx, row.accuracy, values_.accuracy[kind - 1], kAccuracyDecimals[kind - 1]);
    }
    DDX_Check(dx, byFolderBox_, byFolder_);
    DDX_Decimal(dx, shortLineX_, values_.shortLineTableX, kPositionDecimals);
    DDX_Decimal(dx, shortLineY_, values_.shortLineTableY, kPositionDecimals);
    DDX_Decimal(dx, shortArcX_, values_.shortArcTableX, kPositionDecimals);
    DDX_Decimal(dx, shortArcY_, values_.shortArcTableY, kPositionDecimals);
    // A checkbox emits toggled only when its state changes, so OnByFolder is called here as well;
    // otherwise a load that leaves the box as it was would not set the layer edits.
    if (!dx.IsSaving()) {
        ShowSwatches();
        OnByFolder();
        return;
    }
    // This runs after the fields are read, since the copy takes its data from values_. With no
    // valid class row, the settings stay in values_ alone.
    const int current = grid_->CurrentClassRow();
    if (dx.Active() && current >= 0 && current < static_cast<int>(classes_.size()))
        CopyPageToClass(classes_[static_cast<std::size_t>(current)]);
}

// Replaces the label settings in values_ with those of the class, then loads them into the
// controls. Settings typed for another class must be stored before this call. A row outside
// classes_ changes nothing.
void CPCStringParams::LoadClassToPage(int row)
{
    if (row < 0 || row >= static_cast<int>(classes_.size()))
        return;
    const CStringClassDef& def = classes_[static_cast<std::size_t>(row)];
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        StringLabelStyle& label = values_.labels[kind];
        label.on = def.annotationOn[kind];
        label.colour = def.annotationColour[kind];
        label.font = def.annotationFont[kind];
        label.style = def.annotationStyle[kind];
        label.size = def.annotationSize[kind];
        label.dwgHeight = def.annotationHeight[kind];
        label.layer = def.annotationLayer[kind];
    }
    byFolder_ = def.useFolderLayer;
    DataExchange load(false);
    Exchange(load);
}

// Reads the controls into values_ and puts them into the class at row. A row outside classes_ is
// ignored before anything is read.
void CPCStringParams::StoreClassFromPage(int row)
{
    if (row < 0 || row >= static_cast<int>(classes_.size()))
        return;
    DataExchange save(true);
    Exchange(save);
    // Exchange has already dealt with the grid's current row, so a copy is needed here just for a
    // different one. A failed save skips it.
    if (!save.Failed() && row != grid_->CurrentClassRow())
        CopyPageToClass(classes_[static_cast<std::size_t>(row)]);
}

// Copies from values_ and byFolder_, not from the controls, so a save must have brought those up
// to date first.
void CPCStringParams::CopyPageToClass(CStringClassDef& def) const
{
    def.displayOn = values_.strings;
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind) {
        const StringLabelStyle& label = values_.labels[kind];
        def.annotationOn[kind] = label.on;
        def.annotationColour[kind] = label.colour;
        def.annotationFont[kind] = label.font;
        def.annotationStyle[kind] = label.style;
        def.annotationSize[kind] = label.size;
        def.annotationHeight[kind] = label.dwgHeight;
        def.annotationLayer[kind] = label.layer;
    }
    def.useFolderLayer = byFolder_;
}

// Saves the page first, so that text typed but not yet stored reaches the chooser and survives the
// load at the end. A failed save stops here, before the chooser opens.
void CPCStringParams::OnLabelFont(std::size_t kind)
{
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return;
    StringLabelStyle& label = values_.labels[kind];
    // The chooser works in whole points: a size of 2.5 is offered as 2. label.size is replaced
    // only after a choice, so cancelling keeps 2.5.
    int points = static_cast<int>(std::trunc(label.size));
    if (!ChooseTextFont(this, label.font, points, label.colour, &label.style))
        return;
    label.size = points;
    // This load shows the new font and repaints the swatch, but does not write to the class; the
    // next save with that row current does.
    DataExchange load(false);
    Exchange(load);
}

// Runs on a toggle and at the end of each load. It updates byFolder_ at once, without waiting for
// a save.
void CPCStringParams::OnByFolder()
{
    const bool byFolder = byFolderBox_->isChecked();
    byFolder_ = byFolder ? 1 : 0;
    for (LabelRow& row : rows_)
        row.layer->setEnabled(!byFolder);
}

void CPCStringParams::ShowSwatches()
{
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind)
        PaintColourSwatch(rows_[kind].swatch, values_.labels[kind].colour);
}

}  // namespace qm
