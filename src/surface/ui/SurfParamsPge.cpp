/*
 * Edits one surface at a time through a buffer: LoadFromSurface fills values_, Exchange moves
 * values_ to and from the controls, and ApplyToSurface reads the controls back and writes the
 * surface. Choosing, adding, resetting and deleting all end in LoadFromSurface, which also sets
 * the list's current number and the sheet's activeNumber_, so whoever reads that number next
 * follows this page. Add, Reset and Delete act on the surfaces at once, while typed values wait
 * for ApplyToSurface.
 */
#include "surface/ui/SurfParamsPge.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/EnterWalk.h"
#include "document/ui/SheetButtons.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/ui/AddSurfaceDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kSelectType = "You must select a surface type";
// Shared by all the length exchanges, so a length rewritten by one of the edit handlers looks the
// same as when Exchange loaded it.
constexpr int kDecimals = 3;

}  // namespace

// unitCode_ must stay declared before values_ in the class, since the initial values are computed
// from it. No surface is shown until SetSurfaceList is called.
CSurfParamsPge::CSurfParamsPge(CQm1Doc& document, std::int16_t& activeNumber, int interpolate,
                               QWidget* parent)
    : QWidget(parent), document_(document), activeNumber_(activeNumber),
      unitCode_(document.m_modes.distanceOutputUnit), values_(InitialSurfaceParameters(unitCode_))
{
    setObjectName(QStringLiteral("surfaceParametersPage"));
    // Until a load checks one of the radios, Interpolate() answers from this value.
    values_.interpolate = interpolate;
    BuildControls();
}

QLineEdit* CSurfParamsPge::AddLengthEdit(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Creates the controls without filling them; the first load does that. The ids given to the radios
// are the numbers Exchange stores in values_, so moving a radio on the page must not change its
// id.
void CSurfParamsPge::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("surfaceName"));
    names_->setMinimumContentsLength(20);
    top->addWidget(names_, 1);
    const struct {
        const char* text;
        const char* name;
        void (CSurfParamsPge::*act)();
    } buttons[] = {{"Add", "add", &CSurfParamsPge::OnAdd},
                   {"Reset", "reset", &CSurfParamsPge::OnReset},
                   {"Delete", "delete", &CSurfParamsPge::OnDelete}};
    for (const auto& button : buttons) {
        QPushButton* made = MakeButton(button.text, QLatin1String(button.name), this);
        connect(made, &QPushButton::clicked, this, button.act);
        top->addWidget(made);
    }

    auto* typeBox = new QGroupBox(QStringLiteral("Surface Type"), this);
    auto* typeRow = new QHBoxLayout(typeBox);
    type_ = new QButtonGroup(this);
    AddRadio(*type_, *typeRow, "Natural", QStringLiteral("natural"), 0);
    AddRadio(*type_, *typeRow, "Design", QStringLiteral("design"), 1);
    AddRadio(*type_, *typeRow, "Combined", QStringLiteral("combined"), 2);
    AddRadio(*type_, *typeRow, "Contours only", QStringLiteral("contoursOnly"), 3);
    AddRadio(*type_, *typeRow, "Difference", QStringLiteral("difference"), 4);
    layout->addWidget(typeBox);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    minPointDistance_ = AddLengthEdit("minPointDistance");
    minLevel_ = AddLengthEdit("minLevel");
    maxLevel_ = AddLengthEdit("maxLevel");
    maxEdgeLength_ = AddLengthEdit("maxEdgeLength");
    minContourLevel_ = AddLengthEdit("minContourLevel");
    maxContourLevel_ = AddLengthEdit("maxContourLevel");
    majorInterval_ = AddLengthEdit("majorInterval");
    minorInterval_ = AddLengthEdit("minorInterval");
    // Copies the edit pointers, so the edits have to exist by now. The order here fixes the grid
    // rows, and the edge check radios below depend on it.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Minimum Distance Between Points", minPointDistance_},
        {"Minimum RL", minLevel_},
        {"Maximum RL", maxLevel_},
        {"Maximum Distance Along Edge of Triangle", maxEdgeLength_},
        {"Minimum Contour Level", minContourLevel_},
        {"Maximum Contour Level", maxContourLevel_},
        {"Major Contour Interval", majorInterval_},
        {"Minor Contour Interval", minorInterval_},
    };
    int row = 0;
    for (const auto& [label, edit] : rows) {
        grid->addWidget(new QLabel(QLatin1String(label), this), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* checkRow = new QHBoxLayout;
    edgeCheck_ = new QButtonGroup(this);
    AddRadio(*edgeCheck_, *checkRow, "No Check", QStringLiteral("noCheck"), 0);
    AddRadio(*edgeCheck_, *checkRow, "Check", QStringLiteral("check"), 1);
    // Row 3 is the maximum edge length, counting from 0 in the table above; column 2 puts the
    // radios beside its edit. A row inserted higher up means changing this number.
    grid->addLayout(checkRow, 3, 2);

    auto* interpolateBox = new QGroupBox(QStringLiteral("Interpolate"), this);
    auto* interpolateRow = new QHBoxLayout(interpolateBox);
    interpolate_ = new QButtonGroup(this);
    AddRadio(*interpolate_, *interpolateRow, "Triangles", QStringLiteral("triangles"), 0);
    AddRadio(*interpolate_, *interpolateRow, "Contours", QStringLiteral("contours"), 1);
    layout->addWidget(interpolateBox);
    layout->addStretch(1);

    // The activated signal comes only from a choice by the user, so the clear, addItem and
    // setCurrentIndex calls made by the page do not load a surface a second time.
    connect(names_, &QComboBox::activated, this, &CSurfParamsPge::OnSurfaceChosen);
    // No Check clears the length to 0 and shows it. Check has no length to propose, so it only
    // moves the focus to the edit; OnEdgeLengthEdited then settles the radio from the length
    // entered.
    connect(edgeCheck_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 0) {
            values_.maxEdgeLength = 0.0;
            DataExchange load(false);
            DDX_Distance(load, maxEdgeLength_, values_.maxEdgeLength, unitCode_, kDecimals);
        } else {
            maxEdgeLength_->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(maxEdgeLength_, &QLineEdit::editingFinished, this, &CSurfParamsPge::OnEdgeLengthEdited);
    connect(minPointDistance_, &QLineEdit::editingFinished, this, &CSurfParamsPge::OnPointDistanceEdited);
}

void CSurfParamsPge::SetSurfaceList(CSurfaceList* surfaces)
{
    surfaces_ = surfaces;
    surface_ = surfaces_ == nullptr ? nullptr : surfaces_->FindByNumber(activeNumber_);
    // The combo must be filled before the load, which finds the surface's row by its number. When
    // the active number is not in the list, the names are still listed but no surface is loaded.
    FillCombo();
    if (surface_ != nullptr)
        LoadFromSurface(*surface_);
}

// Each row carries its surface number as item data. A surface numbered 7 in the first row is found
// by 7, not by 0, so rows and numbers need not agree.
void CSurfParamsPge::FillCombo()
{
    names_->clear();
    if (surfaces_ == nullptr)
        return;
    for (const auto& surface : surfaces_->GetSurfaces())
        names_->addItem(QString::fromStdString(Cp1252ToUtf8(surface->m_name)), int{surface->m_number});
}

// Callers pass a surface taken from surfaces_, which is why the list is used here without a null
// test. Whatever was typed for the previous surface is overwritten.
void CSurfParamsPge::LoadFromSurface(CSurface& surface)
{
    surface_ = &surface;
    // Interpolate() is read before Exchange sets the radios again, so the choice now on the page
    // is what goes into the load.
    values_ = LoadSurfaceParameters(surface, store_, Interpolate());
    names_->setCurrentIndex(names_->findData(int{surface.m_number}));
    surfaces_->SetCurrentNumber(surface.m_number);
    activeNumber_ = surface.m_number;
    DataExchange load(false);
    Exchange(load);
}

// One routine serves both directions, so a new field is added in one place. A failed save may
// already have changed part of values_; the surface stays untouched because ApplyToSurface tests
// Failed() first.
void CSurfParamsPge::Exchange(DataExchange& dx)
{
    DDX_Distance(dx, minPointDistance_, values_.minPointDistance, unitCode_, kDecimals);
    DDX_Distance(dx, minLevel_, values_.minLevel, unitCode_, kDecimals);
    DDX_Distance(dx, maxLevel_, values_.maxLevel, unitCode_, kDecimals);
    DDX_Distance(dx, maxEdgeLength_, values_.maxEdgeLength, unitCode_, kDecimals);
    DDX_Distance(dx, minContourLevel_, values_.minContourLevel, unitCode_, kDecimals);
    DDX_Distance(dx, maxContourLevel_, values_.maxContourLevel, unitCode_, kDecimals);
    DDX_Distance(dx, majorInterval_, values_.majorInterval, unitCode_, kDecimals);
    DDX_Distance(dx, minorInterval_, values_.minorInterval, unitCode_, kDecimals);
    // checkedId() is -1 for a group with no button checked, and that is what would be saved.
    if (dx.IsSaving()) {
        values_.type = type_->checkedId();
        values_.edgeCheck = edgeCheck_->checkedId();
        values_.interpolate = interpolate_->checkedId();
    } else {
        CheckButton(*type_, values_.type);
        CheckButton(*edgeCheck_, values_.edgeCheck);
        CheckButton(*interpolate_, values_.interpolate);
    }
}

int CSurfParamsPge::Interpolate() const
{
    return interpolate_->checkedId() < 0 ? values_.interpolate : interpolate_->checkedId();
}

void CSurfParamsPge::OnSurfaceChosen(int row)
{
    CSurface* chosen =
        surfaces_ == nullptr ? nullptr : surfaces_->FindByNumber(names_->itemData(row).toInt());
    if (chosen != nullptr)
        LoadFromSurface(*chosen);
}

void CSurfParamsPge::OnAdd()
{
    CAddSurfaceDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || surfaces_ == nullptr || store_ == nullptr)
        return;
    // The dialog can be accepted with no type chosen, which leaves m_type negative; nothing is
    // added then.
    if (dialog.m_type < 0) {
        UiServices::Current().Message(kSelectType, MessageIcon::Warning);
        return;
    }
    CSurface* added = AddSurfaceOfType(*surfaces_, dialog.m_type, *store_, unitCode_);
    if (added == nullptr)
        return;
    // The new row has to be there before the load, which looks it up by number to select it.
    names_->addItem(QString::fromStdString(Cp1252ToUtf8(added->m_name)), int{added->m_number});
    LoadFromSurface(*added);
}

void CSurfParamsPge::OnReset()
{
    if (surface_ == nullptr || store_ == nullptr)
        return;
    ResetSurfaceDefaults(*surface_, *store_, unitCode_);
    // The reset may alter the name, so the row's text is read again from the surface; the row
    // itself is found by the number.
    names_->setItemText(names_->findData(int{surface_->m_number}),
                        QString::fromStdString(Cp1252ToUtf8(surface_->m_name)));
    LoadFromSurface(*surface_);
}

void CSurfParamsPge::OnDelete()
{
    if (surface_ == nullptr)
        return;
    // With no next surface to show, the page stays as it is. surfaces_ needs no test, because
    // SetSurfaceList only sets surface_ from a list that is not null.
    CSurface* next = DeleteSurfaceOfPage(*surfaces_, *surface_);
    if (next == nullptr)
        return;
    // Until the load sets surface_ again it may still point at the deleted surface, so nothing
    // between the two calls may use it.
    FillCombo();
    LoadFromSurface(*next);
}

// Typing -5 stores 0, shows 0 and passes 0 to EdgeCheckChoice for the radio. Unreadable text
// returns early, leaving the text and the radio alone.
void CSurfParamsPge::OnEdgeLengthEdited()
{
    DataExchange save(true);
    DDX_Distance(save, maxEdgeLength_, values_.maxEdgeLength, unitCode_, kDecimals);
    if (save.Failed())
        return;
    if (values_.maxEdgeLength < 0.0)
        values_.maxEdgeLength = 0.0;
    // Rewritten even when the length was not negative, so the text takes the page's format.
    DataExchange load(false);
    DDX_Distance(load, maxEdgeLength_, values_.maxEdgeLength, unitCode_, kDecimals);
    CheckButton(*edgeCheck_, EdgeCheckChoice(values_.maxEdgeLength));
}

// Only a negative distance is written back: -2 becomes 0, while 1.5 is stored and its text left as
// typed.
void CSurfParamsPge::OnPointDistanceEdited()
{
    DataExchange save(true);
    DDX_Distance(save, minPointDistance_, values_.minPointDistance, unitCode_, kDecimals);
    if (save.Failed() || values_.minPointDistance >= 0.0)
        return;
    values_.minPointDistance = 0.0;
    DataExchange load(false);
    DDX_Distance(load, minPointDistance_, values_.minPointDistance, unitCode_, kDecimals);
}

bool CSurfParamsPge::ApplyToSurface()
{
    // Without a surface there is nothing to write, and true keeps the sheet's OK from being held
    // up.
    if (surface_ == nullptr)
        return true;
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return false;
    ApplySurfaceParameters(values_, *surface_);
    return true;
}

// WalkOnEnter sees the key first; only keys it does not take reach the base class.
void CSurfParamsPge::keyPressEvent(QKeyEvent* event)
{
    if (!WalkOnEnter(*this, *event))
        QWidget::keyPressEvent(event);
}

}  // namespace qm
