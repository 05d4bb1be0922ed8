/*
 * Turns a centreline string, a table of chainage ranges and a table of offsets into one
 * RunAutoroad call. OnOK works in stages: the number fields, the centreline, the chainages, then
 * the offsets, and a refusal at one of them returns with the dialog still open and before
 * RunAutoroad is called. The road number and the new point number pass through ExchangeData, while
 * grids, radios and ticks are read directly. UpdateDependentControls greys whatever the current
 * choice does not use, and it needs all the controls to exist.
 */
#include "cogo/ui/AutoroadDlg.h"

#include "cogo/Autoroad.h"
#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/ui/FolderCombo.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace qm {

namespace {

using namespace calculation_layout;

const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);

// Grey cells while the grid (or one row of it) takes no entries, white otherwise.
void PaintCells(CGridCtrl& grid, int fromRow, int toRow, bool enabled)
{
    // Both row bounds are included, so a call with 1 and 1 paints just the second row.
    for (int row = fromRow; row <= toRow; ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            grid.SetCellReadOnly(column, row, !enabled);
            // A cell without an item has no background to set; it still gets its read-only state
            // from the line above.
            if (QTableWidgetItem* cell = grid.item(row, column))
                cell->setBackground(enabled ? kWhite : kGrey);
        }
    }
}

}  // namespace

CAutoroadOffsetGrid::CAutoroadOffsetGrid(QWidget* parent) : CGridCtrl(parent) {}

void CAutoroadOffsetGrid::OnSetup()
{
    setColumnCount(kColumns);
    setRowCount(2);
    // Headings count from 1 while columns count from 0, so column 9 is headed 10. Every cell gets
    // an item here, which lets PaintCells colour it later.
    for (int column = 0; column < kColumns; ++column) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(QString::number(column + 1)));
        setColumnWidth(column, 40);
        for (int row = 0; row < 2; ++row)
            setItem(row, column, new QTableWidgetItem);
    }
    SetRowHeading(0, QStringLiteral("Off"));
    SetRowHeading(1, QStringLiteral("Ht Adj"));
    SetCellText(0, 0, QStringLiteral("0"));
}

CAutoroadDlg::CAutoroadDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Autoroad Calculation"));
    BuildControls();
    // The proposed number has to be in the member before ExchangeData(false) below copies it to
    // the field.
    newPoint_ = Document().GetNextPointNumber();
    // Both grids are set up before the height is worked out, since that needs a real row 0 to
    // measure, and before the cells are filled and painted.
    ranges_->SetUp();
    offsets_->SetUp();
    // Two rows under the headings, with room for the scroll bar.
    offsets_->setFixedHeight(offsets_->horizontalHeader()->sizeHint().height() + 2 * offsets_->rowHeight(0) +
                             offsets_->horizontalScrollBar()->sizeHint().height() +
                             2 * offsets_->frameWidth());
    // PaintCells can only colour cells that have an item, so the From, To and Interval cells still
    // without one get an empty item. Existing items are kept.
    for (int row = 0; row < CCalculationTableGrid::kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (ranges_->item(row, column) == nullptr)
                ranges_->setItem(row, column, new QTableWidgetItem);
        }
    }
    ExchangeData(false);
    // Applies the starting choice: with Alignment checked the range table is greyed, and with Copy
    // CL Heights unticked so is the row of height adjustments.
    UpdateDependentControls();
    string_->Folders()->setFocus(Qt::OtherFocusReason);
}

void CAutoroadDlg::BuildControls()
{
    string_ = std::make_unique<StringChoice>(this, Document());
    alignment_ = Captioned<QRadioButton>(this, "Alignment", "alignment");
    chainage_ = Captioned<QRadioButton>(this, "Chainage", "chainage");
    both_ = Captioned<QRadioButton>(this, "Both", "both");
    auto* sources = new QButtonGroup(this);
    for (QRadioButton* source : {alignment_, chainage_, both_}) {
        sources->addButton(source);
        // The signal is clicked, not toggled, for a reason: setChecked does not emit clicked, so
        // checking Alignment below does not run UpdateDependentControls while the grids and ticks
        // it uses are still null.
        connect(source, &QRadioButton::clicked, this, &CAutoroadDlg::UpdateDependentControls);
    }
    alignment_->setChecked(true);
    tagRoad_ = Captioned<QCheckBox>(this, "Road Number", "tagRoad");
    roadNumberField_ = Named<QLineEdit>(this, "roadNumber");
    storeStrings_ = Captioned<QCheckBox>(this, "Store Strings", "storeStrings");
    copyHeights_ = Captioned<QCheckBox>(this, "Copy CL Heights", "copyHeights");
    asDesignHeights_ = Captioned<QCheckBox>(this, "as Design Heights", "asDesignHeights");
    // Toggled also fires when the tick is changed in code, as SetCentrelineHeightsMode does.
    connect(copyHeights_, &QCheckBox::toggled, this, &CAutoroadDlg::UpdateDependentControls);
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    ranges_ = new CCalculationTableGrid({{"From", 60}, {"To", 60}, {"Interval", 60}}, {}, this);
    ranges_->setObjectName(QStringLiteral("ranges"));
    offsets_ = Named<CAutoroadOffsetGrid>(this, "offsets");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CAutoroadDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CAutoroadDlg::OnCancel);
    WatchField(newPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Folder", string_->Folders());
    AddField(*fields, "ID", string_->Ids());
    auto* sourceRow = new QHBoxLayout;
    for (QRadioButton* source : {alignment_, chainage_, both_})
        sourceRow->addWidget(source);
    fields->addLayout(sourceRow, fields->rowCount(), 0, 1, 2);
    fields->addWidget(ranges_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(offsets_, fields->rowCount(), 0, 1, 2);
    auto* roadRow = new QHBoxLayout;
    roadRow->addWidget(tagRoad_);
    roadRow->addWidget(roadNumberField_);
    fields->addLayout(roadRow, fields->rowCount(), 0, 1, 2);
    auto* tickRow = new QHBoxLayout;
    for (QCheckBox* tick : {storeStrings_, copyHeights_, asDesignHeights_})
        tickRow->addWidget(tick);
    fields->addLayout(tickRow, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "New Point Number", newPointField_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({string_->Folders(), string_->Ids(), alignment_, chainage_, both_, ranges_, offsets_,
                  tagRoad_, roadNumberField_, storeStrings_, copyHeights_, asDesignHeights_, newPointField_,
                  ok_, cancel_});
}

bool CAutoroadDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, roadNumberField_, roadNumber_);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    return !dx.Failed();
}

void CAutoroadDlg::SetCentrelineHeightsMode(int on)
{
    // Reads the fields into the members first, so that the ExchangeData(false) below writes back
    // what the user has typed and not older values.
    ExchangeData(true);
    copyHeights_->setChecked(on != 0);
    setWindowTitle(QStringLiteral("Centreline Heights Calculation"));
    ExchangeData(false);
    UpdateDependentControls();
}

void CAutoroadDlg::UpdateDependentControls()
{
    // The range table serves both Chainage and Both; only Alignment does without it.
    const bool ranges = !alignment_->isChecked();
    ranges_->setEnabled(ranges);
    PaintCells(*ranges_, 0, CCalculationTableGrid::kRows - 1, ranges);
    const bool heights = copyHeights_->isChecked();
    asDesignHeights_->setEnabled(heights);
    // Only row 1, the height adjustments, is locked. The offsets in row 0 are needed in every
    // mode, so the grid itself stays enabled.
    PaintCells(*offsets_, 1, 1, heights);
}

void CAutoroadDlg::OnOK()
{
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    // Ends cell editing before the cell texts are read below, so that an entry still being typed
    // is counted.
    ranges_->EndEditing();
    offsets_->EndEditing();
    // Without a centreline there is nothing to measure along, so the function returns here and the
    // dialog stays open.
    const std::optional<StringChoice::Chosen> centreline = string_->Resolve();
    if (!centreline)
        return;
    // One unit serves throughout: both tables are read in it and the closing message about
    // chainages is given in it.
    const int unit = Document().m_modes.distanceInputUnit;
    std::vector<double> chainages;
    if (!alignment_->isChecked()) {
        std::vector<ChainageRangeCells> rows;
        // Every row is handed over, blank ones included; RangeChainages decides what they mean and
        // supplies the failure text if it cannot list them.
        for (int row = 0; row < CCalculationTableGrid::kRows; ++row)
            rows.push_back({ranges_->Cell(0, row), ranges_->Cell(1, row), ranges_->Cell(2, row)});
        const Calculated<std::vector<double>> listed = RangeChainages(rows, unit);
        if (!listed.value) {
            UiServices::Current().Message(listed.failure, MessageIcon::Warning);
            return;
        }
        chainages = *listed.value;
    }
    // Alignment uses the vertex chainages alone, and the list is still empty at that point. Both
    // merges them with those from the table, and Chainage leaves the table's list as it is.
    const std::vector<double> vertices = AlignmentChainages(*centreline->folder, centreline->string);
    if (alignment_->isChecked())
        chainages = vertices;
    else if (both_->isChecked())
        chainages = MergeChainages(std::move(chainages), vertices);
    // All ten columns are passed. Without Copy CL Heights the adjustment goes in as an empty text,
    // so that something left in the greyed row, say 0.5, has no effect on the offsets.
    std::vector<RoadOffsetCells> columns;
    for (int column = 0; column < CAutoroadOffsetGrid::kColumns; ++column)
        columns.push_back({offsets_->GetCellText(column, 0).toStdString(),
                           copyHeights_->isChecked() ? offsets_->GetCellText(column, 1).toStdString() : ""});
    const Calculated<std::vector<RoadOffset>> offsets = RoadOffsets(columns, unit);
    if (!offsets.value) {
        UiServices::Current().Message(offsets.failure, MessageIcon::Warning);
        return;
    }
    AutoroadOptions options;
    options.tagRoad = tagRoad_->isChecked();
    options.roadNumber = roadNumber_;
    options.storeStrings = storeStrings_->isChecked();
    options.copyHeights = copyHeights_->isChecked();
    options.asDesignHeights = asDesignHeights_->isChecked();
    const AutoroadRun run =
        RunAutoroad(Document(), *centreline->folder, centreline->string, chainages, *offsets.value, options,
                    newPoint_, [this](int number) { MarkStoredPoint(number); });
    // The run returns the number to go on from, which replaces the one it started with.
    newPoint_ = run.nextPoint;
    // Chainages for which no position was found do not undo the run. They are reported afterwards,
    // and the dialog closes either way.
    if (!run.withoutPosition.empty())
        UiServices::Current().Message(ChainagesNotSetOutMessage(run.withoutPosition, unit),
                                      MessageIcon::Warning);
    OnCancel();
}

int CAutoroadDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    string_->TakePick(code, payload);
    return 1;
}

}  // namespace qm
