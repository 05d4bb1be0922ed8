/*
 * Stores points given by chainage and offset from a reference line, which is a string of the job,
 * a line through two points, or a point with a bearing. The chosen mode decides which fields are
 * shown and enabled, and ExchangeData reads just the enabled ones of these, so OnModeChosen has to
 * follow each change of mode. OnApply collects the table rows, settles the reference line, then
 * places and stores row by row. Picks in the plan fill the fields of the current mode. The dialog
 * stays open after Apply with the next free number in New Point.
 */
#include "cogo/ui/ChainageOffsetDlg.h"

#include "cogo/Directions.h"
#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CalculationTableGrid.h"
#include "cogo/ui/StringChoice.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/ui/FolderCombo.h"
#include "jobdb/ui/StringIdCombo.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kFirstField = 1;
constexpr int kSecondField = 2;
constexpr char kNoEntries[] = "No entries in table.";
constexpr char kPointMissing[] = "Point %1d not in database";
constexpr char kTooClose[] = "Points arent far enough apart";
constexpr char kFolderPrompt[] = "Select string folder from drop list or select on screen";
constexpr char kStringPrompt[] = "Select string name from drop list or select on screen";
constexpr char kFirstPrompt[] = "Enter first point or select from screen";
constexpr char kSecondPrompt[] = "Enter second point or select from screen";
// The least distance between two points that may define a line: 0.004 apart is refused, 0.006 is
// accepted.
constexpr double kShortestLine = 0.005;

struct ModeTexts {
    const char* button;
    const char* name;
    const char* firstLabel;
    const char* secondLabel;
};

// The order is fixed by the Mode values: entry k describes button k, ChosenMode casts k to Mode,
// and OnModeChosen uses the mode as index. A new or moved entry has to change together with the
// enum.
constexpr ModeTexts kModes[3] = {
    {"String", "stringMode", "String Folder", "String Name"},
    {"2 Points", "twoPointsMode", "Point 1", "Point 2"},
    {"Point + Bearing", "pointBearingMode", "Point", "Bearing"},
};

}  // namespace

CChainageOffsetDlg::CChainageOffsetDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Chainage and Offset"));
    BuildControls();
    folderCombo_->SetDocument(&Document().GetStringFolders());
    stringCombo_->SetDocument(&Document().GetStringFolders());
    bearingField_->Attach(EditHost());
    modes_[kStringMode]->setChecked(true);
    newPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    // setChecked does not emit clicked, so the fields have to be matched to the starting mode by a
    // direct call.
    OnModeChosen();
    table_->ShowColumns(2);
    show_->setEnabled(false);
    folderCombo_->setFocus(Qt::OtherFocusReason);
}

void CChainageOffsetDlg::OnCancel()
{
    // The remembered answer is dropped before the dialog closes, so that it does not carry over to
    // points stored later from elsewhere.
    Store().ForgetRemainingAnswer();
    CCalculationDialog::OnCancel();
}

void CChainageOffsetDlg::BuildControls()
{
    auto* modeBox = new QGroupBox(this);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* group = new QButtonGroup(modeBox);
    for (int k = 0; k < 3; ++k) {
        modes_[k] = Named<QRadioButton>(modeBox, kModes[k].name);
        modes_[k]->setText(QString::fromLatin1(kModes[k].button));
        group->addButton(modes_[k]);
        modeRow->addWidget(modes_[k]);
        connect(modes_[k], &QRadioButton::clicked, this, &CChainageOffsetDlg::OnModeChosen);
    }
    folderCombo_ = Named<CFolderCombo>(this, "folder");
    // The callback reads the folder name at the moment it fills the list, so the strings match the
    // folder then entered, even after a change. It also uses stringCombo_, which is set only when
    // this statement is complete.
    stringCombo_ = new StringIdDropDown(this, [this] { stringCombo_->Fill(ComboText(folderCombo_), false); });
    stringCombo_->setObjectName(QStringLiteral("stringId"));
    stringCombo_->setEditable(true);
    folderCombo_->setEditable(true);
    firstField_ = Named<QLineEdit>(this, "firstPoint");
    secondField_ = Named<QLineEdit>(this, "secondPoint");
    bearingField_ = Named<CBearingEdit>(this, "bearing");
    startChainageField_ = Named<QLineEdit>(this, "startChainage");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    enterHeight_ = Named<QCheckBox>(this, "enterHeight");
    enterHeight_->setText(QStringLiteral("Enter Height"));
    // The empty set means that no column copies down; each cell keeps just what was entered in it.
    table_ = new CCalculationTableGrid({{"Chain", 90}, {"Offset", 70}, {"Height", 70}}, {}, this);
    table_->setObjectName(QStringLiteral("table"));
    cancel_ = Button(this, "Cancel", "cancel");
    show_ = Button(this, "Show", "show");
    apply_ = DefaultButton(this, "Apply", "apply");
    connect(enterHeight_, &QCheckBox::clicked, this, &CChainageOffsetDlg::OnEnterHeightClicked);
    connect(cancel_, &QPushButton::clicked, this, &CChainageOffsetDlg::OnCancel);
    connect(apply_, &QPushButton::clicked, this, &CChainageOffsetDlg::OnApply);
    WatchField(folderCombo_, std::nullopt, kFolderPrompt);
    WatchField(stringCombo_, std::nullopt, kStringPrompt);
    WatchField(firstField_, kFirstField, kFirstPrompt);
    WatchField(secondField_, kSecondField, kSecondPrompt);
    WatchField(newPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    fields->addWidget(modeBox, 0, 0, 1, 2);
    // The alternatives for one input share a place in the grid. OnModeChosen leaves one of them
    // visible, and hidden widgets take no room in the row.
    auto* firstPlace = new QHBoxLayout;
    firstPlace->addWidget(folderCombo_);
    firstPlace->addWidget(firstField_);
    auto* secondPlace = new QHBoxLayout;
    secondPlace->addWidget(stringCombo_);
    secondPlace->addWidget(secondField_);
    secondPlace->addWidget(bearingField_);
    firstLabel_ = new QLabel(this);
    secondLabel_ = new QLabel(this);
    fields->addWidget(firstLabel_, 1, 0);
    fields->addLayout(firstPlace, 1, 1);
    fields->addWidget(secondLabel_, 2, 0);
    fields->addLayout(secondPlace, 2, 1);
    AddField(*fields, "Start Chainage", startChainageField_);
    AddField(*fields, "New Point", newPointField_);
    fields->addWidget(enterHeight_, fields->rowCount(), 0, 1, 2);
    fields->addWidget(table_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {apply_, show_, cancel_});
    SetWalkOrder({modes_[0], modes_[1], modes_[2], folderCombo_, firstField_, stringCombo_, secondField_,
                  bearingField_, startChainageField_, newPointField_, enterHeight_, table_, apply_, show_,
                  cancel_});
}

bool CChainageOffsetDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    // The fields the mode does not use are not read.
    const auto used = [saving](const QLineEdit* field) { return !saving || field->isEnabled(); };
    // When writing, the point and bearing fields are filled whatever the mode. When reading, a
    // disabled field is passed over and its member keeps the earlier value, so text left in a
    // hidden field cannot make the exchange fail.
    if (used(firstField_))
        DDX_PointNumber(dx, firstField_, firstPoint_);
    if (used(secondField_))
        DDX_PointNumber(dx, secondField_, secondPoint_);
    if (used(bearingField_))
        ExchangeBearing(dx, bearingField_, bearingDms_);
    ExchangeLength(dx, startChainageField_, startChainage_);
    DDX_Int(dx, newPointField_, newPoint_);
    DDV_MinMaxInt(dx, newPointField_, newPoint_, 1, 65535);
    return !dx.Failed();
}

CChainageOffsetDlg::Mode CChainageOffsetDlg::ChosenMode() const
{
    for (int k = 0; k < 3; ++k)
        if (modes_[k]->isChecked())
            return static_cast<Mode>(k);
    // String mode is also the answer if no button is checked, so the result can always be used as
    // an index into kModes.
    return kStringMode;
}

void CChainageOffsetDlg::OnModeChosen()
{
    const Mode mode = ChosenMode();
    firstLabel_->setText(QString::fromLatin1(kModes[mode].firstLabel));
    secondLabel_->setText(QString::fromLatin1(kModes[mode].secondLabel));
    // Hiding alone would not be enough: ExchangeData goes by isEnabled to decide which fields to
    // read, so both states are set together.
    const auto showOnly = [](QWidget* field, bool shown) {
        field->setVisible(shown);
        field->setEnabled(shown);
    };
    showOnly(folderCombo_, mode == kStringMode);
    showOnly(stringCombo_, mode == kStringMode);
    showOnly(firstField_, mode != kStringMode);
    showOnly(secondField_, mode == kTwoPointsMode);
    showOnly(bearingField_, mode == kPointBearingMode);
    // After a change of mode the next picked point goes into Point 1 again.
    pickToggle_ = 0;
}

void CChainageOffsetDlg::OnEnterHeightClicked()
{
    // Heights in the hidden column keep their text. OnApply hands the state of the box to
    // ChainageOffsetRows along with the cells.
    if (enterHeight_->isChecked())
        table_->ShowColumns(3);
    else
        table_->ShowColumns(2);
}

std::vector<ChainageOffsetCells> CChainageOffsetDlg::TableCells() const
{
    std::vector<ChainageOffsetCells> cells(CCalculationTableGrid::kRows);
    for (int row = 0; row < CCalculationTableGrid::kRows; ++row)
        cells[static_cast<std::size_t>(row)] = {table_->Cell(kChainColumn, row),
                                                table_->Cell(kOffsetColumn, row),
                                                table_->Cell(kHeightColumn, row)};
    return cells;
}

// Brings both point modes to one form, an origin and a bearing, so that OnApply can place rows the
// same way for either. An empty result means that the run has to stop; OnApply adds no message of
// its own.
std::optional<CChainageOffsetDlg::Line> CChainageOffsetDlg::FindLine()
{
    const std::optional<WorldPoint> first = FindPoint(firstPoint_, kPointMissing, firstField_);
    if (!first)
        return std::nullopt;
    // This has to come before the second lookup: the Point 2 field is disabled in this mode, so
    // secondPoint_ may still hold a number from an earlier one.
    if (ChosenMode() == kPointBearingMode)
        return Line{*first, DmsToDirection(bearingDms_)};
    const std::optional<WorldPoint> second = FindPoint(secondPoint_, kPointMissing, secondField_);
    if (!second)
        return std::nullopt;
    // Tested before the bearing is computed, because points that coincide have no direction
    // between them.
    if (DistanceBetween(*first, *second) < kShortestLine) {
        UiServices::Current().Message(kTooClose, MessageIcon::Warning);
        return std::nullopt;
    }
    return Line{*first, BearingBetween(*first, *second)};
}

void CChainageOffsetDlg::OnApply()
{
    // Enter in a field can press the default button as well, so the press counts only with the
    // focus on Apply.
    if (!ApplyButtonHasFocus(apply_))
        return;
    // Ends an open cell edit, so that the entry being typed is part of the rows read next.
    table_->EndEditing();
    const std::vector<ChainageOffsetRow> rows =
        ChainageOffsetRows(TableCells(), Document().m_modes.distanceInputUnit, enterHeight_->isChecked());
    if (rows.empty()) {
        UiServices::Current().Message(kNoEntries, MessageIcon::Warning);
        return;
    }
    if (!ExchangeData(true))
        return;
    const Mode mode = ChosenMode();
    CStringFolder* folder = nullptr;
    int stringIndex = -1;
    // Either folder and stringIndex are set, or line is. The loop tells the cases apart by folder
    // alone, so line must have a value whenever folder is null; the returns below see to that
    // before the first point is stored.
    std::optional<Line> line;
    if (mode == kStringMode) {
        folder = FindJobFolder(Document(), ComboText(folderCombo_));
        if (folder == nullptr) {
            UiServices::Current().Message(kNoFolder, MessageIcon::Warning);
            return;
        }
        stringIndex = folder->FindString(ComboText(stringCombo_));
        if (stringIndex < 0) {
            UiServices::Current().Message(kNoString, MessageIcon::Warning);
            return;
        }
    } else {
        line = FindLine();
        if (!line)
            return;
    }
    // Rows without a position on the string are collected, so that one message can name them after
    // the others have been stored.
    std::vector<int> notSetOut;
    for (const ChainageOffsetRow& row : rows) {
        // Start Chainage is the chainage at the beginning of the line. With a start of 100, a row
        // at 125 lies 25 along it, while the stored point keeps 125 as its chainage.
        const ChainageOffset along{row.chainage - startChainage_, row.offset};
        WorldPoint at;
        if (folder != nullptr) {
            // Any result other than 1 means that the string gives no position for this row.
            // Nothing is stored for it, and its number stays free for the next row.
            if (folder->GetPositionAtChainage(stringIndex, along.chainage, along.offset, at.easting,
                                              at.northing, true) != 1) {
                notSetOut.push_back(row.row);
                continue;
            }
        } else {
            at = PositionOffLine(line->origin, line->bearing, along);
        }
        PointValues values;
        values.easting = at.easting;
        values.northing = at.northing;
        values.height = row.height;
        values.chainage = row.chainage;
        values.offset = row.offset;
        // newPoint_ moves on only after a successful store. If the run begins at 201 and the
        // second of three rows gets no record, the first takes 201 and the third 202. Unlike a
        // chain of legs, the rows do not depend on each other, so the run goes on.
        int number = newPoint_;
        if (StorePoint(number, values) == kNotFound)
            continue;
        MarkStoredPoint(number);
        newPoint_ = number + 1;
    }
    // Shows the next free number in New Point, so that another Apply continues from there.
    ExchangeData(false);
    if (!notSetOut.empty())
        UiServices::Current().Message(RowsNotSetOutMessage(notSetOut), MessageIcon::Warning);
}

int CChainageOffsetDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const Mode mode = ChosenMode();
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        // A point has no field in String mode, so the pick is left without effect.
        if (mode == kStringMode)
            return 1;
        const QString text = QString::number(*number);
        if (mode == kPointBearingMode) {
            firstField_->setText(text);
            SelectField(bearingField_);
        } else if (pickToggle_ == 0) {
            // Picks alternate between the two fields: 5, 8 and then 12 leave 12 in Point 1 and 8
            // in Point 2.
            firstField_->setText(text);
            SelectField(secondField_);
            pickToggle_ = 1;
        } else {
            secondField_->setText(text);
            pickToggle_ = 0;
        }
        return 1;
    }
    // Two null checks are needed: get_if gives null when the payload is of another kind, and the
    // string pointer it holds may itself be null.
    if (const auto* string = std::get_if<const PickedString*>(&payload);
        string != nullptr && *string != nullptr && code == coord_msg::kPickedString &&
        mode != kTwoPointsMode) {
        // The names are held in code page 1252, while fromStdString expects UTF-8; without the
        // conversion, accented letters would come out wrong. setEditText takes effect because both
        // combos were made editable.
        folderCombo_->setEditText(QString::fromStdString(Cp1252ToUtf8((*string)->folderName)));
        stringCombo_->setEditText(QString::fromStdString(Cp1252ToUtf8((*string)->stringId)));
    }
    return 1;
}

}  // namespace qm
