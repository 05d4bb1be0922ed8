/*
 * Edits a copy of the display settings: how points and labels are shown, the ranges that go with
 * them, and a column of two-way choices. The constructor builds the controls, loads the values
 * into them and then sets what is enabled. Clicks on the radio buttons change at most which
 * controls are enabled; their state reaches values_ in SaveValues. The Min, Max and Job Limits
 * buttons write to values_ at once and reload the fields. Range values travel both ways through
 * ExchangeRangeEnd, with the DataExchange giving the direction.
 */
#include "document/ui/ModeDisplayPage.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int kDistancePrecision = 3;
constexpr int kRangeFieldWidth = 80;

// The index is the label row that LabelButtonAt and LabelRowOf work with, so the order matters:
// AlwaysEnabled counts on Descriptions being row 3 and Height Difference row 9.
constexpr const char* kLabelRowNames[] = {"Point Numbers", "Heights",          "Codes",     "Descriptions",
                                          "Layer Names",   "Road Numbers",     "Chainages", "Offset",
                                          "Design Height", "Height Difference"};
constexpr int kLabelRowCount = 10;
// The index is the button column: 0 is On, 1 is Off and 2 is Select. The texts also become part of
// the object names of the Points buttons.
constexpr const char* kColumnTexts[] = {"On", "Off", "Select"};

// The grid's columns: the row's name, its buttons, then Min:, from, Max:, to.
constexpr int kFirstButtonColumn = 1;
// On, Off and Select take columns 1 to 3, so the four range controls take 4 to 7.
constexpr int kMinColumn = 4;

// The buttons that stay enabled with Display by Layer: On of Descriptions, both of Height
// Difference.
bool AlwaysEnabled(int labelButton)
{
    return labelButton == LabelButtonAt(3, 0) || LabelRowOf(labelButton) == 9;
}

// The label buttons whose click disables the label ranges without enabling one: On and Off of Point
// Numbers, Heights, Road Numbers and Chainages, and Off of Codes.
bool DisablesLabelRanges(int labelButton)
{
    const int row = LabelRowOf(labelButton);
    const int column = LabelColumnOf(labelButton);
    DisplayRange range{};
    // Select, column 2, opens a range and is handled by OnLabelClicked; a row without a range has
    // no say over the range fields.
    if (column > 1 || !LabelRowRange(row, range))
        return false;
    // On of Codes is the exception that leaves the ranges as they are: On of Heights gives true,
    // On of Codes false, Off of either true.
    return range != DisplayRange::Codes || column == 1;
}

// The enumerator's value is the index into ranges_ and into the names in AddRange, so a new or
// moved range must change all of them alike.
std::size_t RangeSlot(DisplayRange range)
{
    return static_cast<std::size_t>(range);
}

QLineEdit* RangeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(kRangeFieldWidth);
    return edit;
}

}  // namespace

CModeDisplayPage::CModeDisplayPage(const ModeDisplayValues& values, CPointStore& store, int distanceUnit,
                                   QWidget* parent)
    : QWidget(parent), values_(values), store_(store), distanceUnit_(distanceUnit)
{
    setObjectName(QStringLiteral("modesDisplayPage"));
    auto* displayBy = new QGroupBox(QStringLiteral("Display by"), this);
    auto* displayByLayout = new QHBoxLayout(displayBy);
    displayBy_ = new QButtonGroup(this);
    AddRadio(*displayBy_, *displayByLayout, "Layer", QStringLiteral("displayByLayer"), kDisplayByLayer);
    AddRadio(*displayBy_, *displayByLayout, "Modes", QStringLiteral("displayByModes"), kDisplayByModes);
    displayByLayout->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(displayBy);
    left->addWidget(MakePointsAndLabels());
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(MakeSwitches());

    // The order counts: OnDisplayByClicked reads the button that LoadControls has checked, and it
    // disables all range fields. The range of a label that starts on Select can therefore be
    // enabled only after both.
    LoadControls();
    OnDisplayByClicked();
    DisplayRange range{};
    if (LabelColumnOf(values_.label) == 2 && LabelRowRange(LabelRowOf(values_.label), range))
        EnableRange(range, true);

    connect(displayBy_, &QButtonGroup::idClicked, this, [this](int) { OnDisplayByClicked(); });
    connect(points_, &QButtonGroup::idClicked, this, &CModeDisplayPage::OnPointsClicked);
    connect(label_, &QButtonGroup::idClicked, this, &CModeDisplayPage::OnLabelClicked);
}

// Points goes to grid row 0 and label row n to grid row n + 1, so Heights, label row 1, stands in
// grid row 2. Creates points_, label_ and the range fields, which LoadControls needs.
QWidget* CModeDisplayPage::MakePointsAndLabels()
{
    auto* box = new QGroupBox(QStringLiteral("Points and labels"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);

    points_ = new QButtonGroup(this);
    grid->addWidget(new QLabel(QStringLiteral("Points"), box), 0, 0);
    for (int column = 0; column < 3; ++column) {
        QRadioButton* button = MakeRadio(
            kColumnTexts[column], QStringLiteral("points%1").arg(QLatin1String(kColumnTexts[column])), box);
        // The column is the button's id, so checkedId gives the column back as the value for
        // values_.points.
        points_->addButton(button, column);
        grid->addWidget(button, 0, kFirstButtonColumn + column);
        rowButtons_.push_back(button);
    }
    AddRange(*grid, 0, DisplayRange::Points);

    label_ = new QButtonGroup(this);
    for (int row = 0; row < kLabelRowCount; ++row) {
        grid->addWidget(new QLabel(QLatin1String(kLabelRowNames[row]), box), row + 1, 0);
        for (int column = 0; column < 3; ++column) {
            const int button = LabelButtonAt(row, column);
            // This cell of the row has no button and stays empty in the grid.
            if (button == kNoLabelButton)
                continue;
            QRadioButton* radio = MakeRadio(kColumnTexts[column], QStringLiteral("label%1").arg(button), box);
            label_->addButton(radio, button);
            grid->addWidget(radio, row + 1, kFirstButtonColumn + column);
            // OnDisplayByClicked switches only the buttons in rowButtons_, so those left out here
            // stay enabled whatever Display by says.
            if (!AlwaysEnabled(button))
                rowButtons_.push_back(radio);
        }
        DisplayRange range{};
        if (LabelRowRange(row, range))
            AddRange(*grid, row + 1, range);
    }
    return box;
}

// Has to run for each range before the values are exchanged or a range is enabled, because those
// methods use the pointers kept in ranges_ without a check.
void CModeDisplayPage::AddRange(QGridLayout& grid, int row, DisplayRange range)
{
    // In the order of DisplayRange, as RangeSlot picks the name. Each is the stem of four object
    // names: codes gives codesFrom, codesTo, codesMin and codesMax.
    static constexpr const char* kRangeNames[] = {"points", "numbers",     "heights",
                                                  "codes",  "roadNumbers", "chainages"};
    const QString base = QLatin1String(kRangeNames[RangeSlot(range)]);
    QWidget* parent = grid.parentWidget();
    RangeFields& fields = ranges_[RangeSlot(range)];
    fields.from = RangeEdit(base + QStringLiteral("From"), parent);
    fields.to = RangeEdit(base + QStringLiteral("To"), parent);
    QPushButton* min = MakeButton("Min:", base + QStringLiteral("Min"), parent);
    QPushButton* max = MakeButton("Max:", base + QStringLiteral("Max"), parent);
    connect(min, &QPushButton::clicked, this, [this, range] { OnLimitClicked(range, RangeEnd::Min); });
    connect(max, &QPushButton::clicked, this, [this, range] { OnLimitClicked(range, RangeEnd::Max); });
    grid.addWidget(min, row, kMinColumn);
    grid.addWidget(fields.from, row, kMinColumn + 1);
    grid.addWidget(max, row, kMinColumn + 2);
    grid.addWidget(fields.to, row, kMinColumn + 3);
}

QWidget* CModeDisplayPage::MakeSwitches()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group is passed as a reference to the member pointer, so the new button group lands in
    // the member itself. The first button gets id 0 and the second id 1, so 0 means On for
    // Contours and E,N for Coords. Name and text joined give the object name, such as contoursOn.
    const auto addGroup = [&](const char* title, QButtonGroup*& group, const char* first, const char* second,
                              const char* name) {
        auto* box = new QGroupBox(QLatin1String(title), column);
        auto* boxLayout = new QHBoxLayout(box);
        group = new QButtonGroup(this);
        AddRadio(*group, *boxLayout, first,
                 QStringLiteral("%1%2").arg(QLatin1String(name), QLatin1String(first)), 0);
        AddRadio(*group, *boxLayout, second,
                 QStringLiteral("%1%2").arg(QLatin1String(name), QLatin1String(second)), 1);
        layout->addWidget(box);
    };
    addGroup("Coords", coordinateOrder_, "E,N", "N,E", "coords");
    addGroup("Contours", contours_, "On", "Off", "contours");
    addGroup("Triangles", triangles_, "On", "Off", "triangles");
    addGroup("Symbols", symbols_, "On", "Off", "symbols");
    QPushButton* jobLimits = MakeButton("Job Limits", QStringLiteral("jobLimits"), column);
    connect(jobLimits, &QPushButton::clicked, this, &CModeDisplayPage::OnJobLimitsClicked);
    layout->addWidget(jobLimits);
    layout->addStretch();
    return column;
}

// Needs all groups and range fields to exist already. It sets states and texts only; what is
// enabled is settled afterwards.
void CModeDisplayPage::LoadControls()
{
    CheckButton(*displayBy_, values_.displayBy);
    CheckButton(*points_, values_.points);
    CheckButton(*label_, values_.label);
    CheckButton(*coordinateOrder_, values_.coordinateOrder);
    CheckButton(*contours_, values_.contours);
    CheckButton(*triangles_, values_.triangles);
    CheckButton(*symbols_, values_.symbols);
    // With false the exchange goes from values_ to the fields.
    DataExchange load(false);
    ExchangeRanges(load);
}

// Expects an exchange that reads the fields. The ranges come first because typed text can fail:
// then the result is false and the radio choices in values_ stay as they were, though some range
// values may already have been taken over.
bool CModeDisplayPage::SaveValues(DataExchange& dx)
{
    ExchangeRanges(dx);
    if (dx.Failed())
        return false;
    values_.displayBy = displayBy_->checkedId();
    values_.points = points_->checkedId();
    // checkedId gives -1 when no label button is checked, which is stored as kNoLabelButton.
    values_.label = label_->checkedId() < 0 ? kNoLabelButton : label_->checkedId();
    values_.coordinateOrder = coordinateOrder_->checkedId();
    values_.contours = contours_->checkedId();
    values_.triangles = triangles_->checkedId();
    values_.symbols = symbols_->checkedId();
    return true;
}

// The one place that ties a range end to its field and its member, for loading and saving alike.
// Points, numbers and road numbers are integers, codes are text, and heights and chainages are
// distances in the page's unit.
void CModeDisplayPage::ExchangeRangeEnd(DataExchange& dx, DisplayRange range, RangeEnd end)
{
    const RangeFields& fields = ranges_[RangeSlot(range)];
    const bool min = end == RangeEnd::Min;
    QLineEdit* edit = min ? fields.from : fields.to;
    switch (range) {
    // The conditional yields the member itself and not a copy, so a saving exchange can write into
    // it.
    case DisplayRange::Points: DDX_Int(dx, edit, min ? values_.pointsFrom : values_.pointsTo); break;
    case DisplayRange::Numbers: DDX_Int(dx, edit, min ? values_.numbersFrom : values_.numbersTo); break;
    case DisplayRange::Heights:
        DDX_Distance(dx, edit, min ? values_.heightsFrom : values_.heightsTo, distanceUnit_,
                     kDistancePrecision);
        break;
    case DisplayRange::Codes: DDX_Text(dx, edit, min ? values_.codesFrom : values_.codesTo); break;
    case DisplayRange::RoadNumbers:
        DDX_Int(dx, edit, min ? values_.roadNumbersFrom : values_.roadNumbersTo);
        break;
    case DisplayRange::Chainages:
        DDX_Distance(dx, edit, min ? values_.chainagesFrom : values_.chainagesTo, distanceUnit_,
                     kDistancePrecision);
        break;
    }
}

// Does not stop at a field that fails; SaveValues asks for the failure once, after the loop.
void CModeDisplayPage::ExchangeRanges(DataExchange& dx)
{
    for (const DisplayRange range : kDisplayRanges)
        for (const RangeEnd end : {RangeEnd::Min, RangeEnd::Max})
            ExchangeRangeEnd(dx, range, end);
}

void CModeDisplayPage::OnDisplayByClicked()
{
    const bool byModes = displayBy_->checkedId() == kDisplayByModes;
    for (QAbstractButton* button : rowButtons_)
        button->setEnabled(byModes);
    // Done for both choices, Layer and Modes. A click on the Select button of a row opens its
    // range again.
    for (const RangeFields& fields : ranges_) {
        fields.from->setEnabled(false);
        fields.to->setEnabled(false);
    }
}

// The Points range depends on its own three buttons alone, so it can be open next to a label
// range.
void CModeDisplayPage::OnPointsClicked(int button)
{
    EnableRange(DisplayRange::Points, button == kShownSelect);
}

void CModeDisplayPage::OnLabelClicked(int button)
{
    DisplayRange range{};
    // At most one label range is open at a time, so the others are closed first: Select of
    // Chainages after Select of Heights leaves only the Chainages fields enabled. A button that
    // meets neither condition, such as On of Codes, leaves the fields as they are.
    if (LabelColumnOf(button) == 2 && LabelRowRange(LabelRowOf(button), range)) {
        DisableLabelRanges();
        EnableRange(range, true);
    } else if (DisablesLabelRanges(button)) {
        DisableLabelRanges();
    }
}

void CModeDisplayPage::OnLimitClicked(DisplayRange range, RangeEnd end)
{
    TakeJobLimit(values_, range, end, store_);
    // Only the field of this end is reloaded, so text typed into the other fields and not yet
    // saved stays.
    DataExchange load(false);
    ExchangeRangeEnd(load, range, end);
}

void CModeDisplayPage::OnJobLimitsClicked()
{
    TakeJobLimits(values_, store_);
    // Reloads all the range fields, so text typed into them and not yet saved gives way to what
    // values_ holds.
    DataExchange load(false);
    ExchangeRanges(load);
}

// Switches both ends together. The fields keep their text while disabled, and ExchangeRanges still
// goes through them.
void CModeDisplayPage::EnableRange(DisplayRange range, bool enabled)
{
    const RangeFields& fields = ranges_[RangeSlot(range)];
    fields.from->setEnabled(enabled);
    fields.to->setEnabled(enabled);
}

void CModeDisplayPage::DisableLabelRanges()
{
    for (const DisplayRange range : kDisplayRanges)
        if (range != DisplayRange::Points)
            EnableRange(range, false);
}

}  // namespace qm
