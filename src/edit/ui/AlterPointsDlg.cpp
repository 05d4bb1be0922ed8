/*
 * Collects constants to add, replacement values and attribute switches in one PointAlteration,
 * without changing any point itself. The constructor creates the widgets through small helpers
 * that also name them, and Exchange then moves values between the widgets and alteration_ in
 * either direction. OnOK reads the fields, has CheckAlteration judge the result against the
 * document and mode, and converts the two coordinate constants last. QtAlterPointsPrompt runs the
 * dialog modally and hands the result to its caller only after OK.
 */
#include "edit/ui/AlterPointsDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/WalkOrder.h"
#include "document/Qm1Doc.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/PointEditing.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Alter Selected Points";
constexpr int kDecimals = 3;
// Three characters allow road numbers up to 999.
constexpr int kRoadNumberLength = 3;
constexpr int kLayerNameLength = 32;

}  // namespace

// The distance unit is taken from the document once, so loading and reading the fields use the
// same unit. The widget pointers are null until the helpers below return them, so the walk order
// and the first Exchange must come after all of them.
CAlterPointsDlg::CAlterPointsDlg(CQm1Doc& document, AlterPointsPrompt::Mode mode, int coordinateOrder,
                                 QWidget* parent)
    : CFieldWalkingDialog(parent), document_(document), mode_(mode), coordinateOrder_(coordinateOrder),
      distanceUnit_(document.m_modes.distanceInputUnit)
{
    setWindowTitle(QLatin1String(kTitle));

    auto* add = new QGroupBox(QStringLiteral("Add a constant to"), this);
    auto* addGrid = new QGridLayout(add);
    number_ = AddEdit(*addGrid, 0, "Point Number", "numberConstant");
    // The captions follow the coordinate order, while the object names stay the same for either
    // order.
    first_ = AddEdit(*addGrid, 1, FirstCoordinateLabel(coordinateOrder), "firstCoordinateConstant");
    second_ = AddEdit(*addGrid, 2, SecondCoordinateLabel(coordinateOrder), "secondCoordinateConstant");
    heightConstant_ = AddHeightRow(*addGrid, 3, "Height", "heightConstant");
    chainage_ = AddEdit(*addGrid, 4, "Chainage", "chainageConstant");
    offset_ = AddEdit(*addGrid, 5, "Offset", "offsetConstant");
    designHeightConstant_ = AddHeightRow(*addGrid, 6, "Dsn Height", "designHeightConstant");

    auto* replace = new QGroupBox(QStringLiteral("Replace with"), this);
    auto* replaceGrid = new QGridLayout(replace);
    layer_ = AddEdit(*replaceGrid, 0, "Layer", "layer", kLayerNameLength);
    replacementHeight_ = AddHeightRow(*replaceGrid, 1, "Height", "replacementHeight");
    replacementDesignHeight_ = AddHeightRow(*replaceGrid, 2, "Dsn Height", "replacementDesignHeight");
    code_ = AddEdit(*replaceGrid, 3, "Code", "code", kCodeLength);
    description_ = AddEdit(*replaceGrid, 4, "Description", "description", kDescriptionLength);
    road_ = AddEdit(*replaceGrid, 5, "Road Number", "roadNumber", kRoadNumberLength);

    auto* attributes = new QGridLayout;
    fixed_ = AddCheck(*attributes, 0, 0, "Fixed Pt", "fixed");
    resetFixed_ = AddCheck(*attributes, 0, 1, "Reset", "resetBesideFixed");
    nonContourable_ = AddCheck(*attributes, 1, 0, "Non Contourable", "nonContourable");
    resetNonContourable_ = AddCheck(*attributes, 1, 1, "Reset", "resetBesideNonContourable");
    notInCombined_ = AddCheck(*attributes, 2, 0, "Dont use combined", "notInCombined");
    resetNotInCombined_ = AddCheck(*attributes, 2, 1, "Reset", "resetBesideNotInCombined");

    QHBoxLayout* buttons = MakeOkCancelRow();

    auto* groups = new QHBoxLayout;
    groups->addWidget(add);
    groups->addWidget(replace);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(attributes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each Null box comes directly after its own value, and each Reset directly after the switch
    // beside it.
    SetWalkOrder({number_,
                  first_,
                  second_,
                  heightConstant_.value,
                  heightConstant_.null,
                  chainage_,
                  offset_,
                  designHeightConstant_.value,
                  designHeightConstant_.null,
                  layer_,
                  replacementHeight_.value,
                  replacementHeight_.null,
                  replacementDesignHeight_.value,
                  replacementDesignHeight_.null,
                  code_,
                  description_,
                  road_,
                  fixed_,
                  resetFixed_,
                  nonContourable_,
                  resetNonContourable_,
                  notInCombined_,
                  resetNotInCombined_,
                  OkButton(),
                  CancelButton()});
    // Shows the defaults of a fresh PointAlteration; nothing from the caller's alteration is
    // loaded.
    DataExchange dx(false);
    Exchange(dx);
    number_->setFocus(Qt::OtherFocusReason);
    number_->selectAll();
}

// Adds a caption in column 0 and its edit in column 1. A maxLength of 0 leaves Qt's own length
// limit in place.
QLineEdit* CAlterPointsDlg::AddEdit(QGridLayout& grid, int row, const char* label, const char* name,
                                    int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    auto* caption = new QLabel(QLatin1String(label), this);
    // The caption's name derives from the edit's: "layer" gives "layerLabel".
    caption->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    grid.addWidget(caption, row, 0);
    grid.addWidget(edit, row, 1);
    return edit;
}

// A height takes a third column for its Null box, which lets the user ask for a null height
// without typing a number. The box's name derives from the edit's: "heightConstant" gives
// "heightConstantNull".
CAlterPointsDlg::HeightRow CAlterPointsDlg::AddHeightRow(QGridLayout& grid, int row, const char* label,
                                                         const char* name)
{
    HeightRow height;
    height.value = AddEdit(grid, row, label, name);
    height.null = new QCheckBox(QStringLiteral("Null"), this);
    height.null->setObjectName(QLatin1String(name) + QStringLiteral("Null"));
    grid.addWidget(height.null, row, 2);
    return height;
}

QCheckBox* CAlterPointsDlg::AddCheck(QGridLayout& grid, int row, int column, const char* text,
                                     const char* name)
{
    auto* check = new QCheckBox(QLatin1String(text), this);
    check->setObjectName(QLatin1String(name));
    grid.addWidget(check, row, column);
    return check;
}

// Serves both directions: the constructor fills the widgets with it and OnOK reads them. A new
// field of the alteration needs its line here, or it is neither shown nor read.
void CAlterPointsDlg::Exchange(DataExchange& dx)
{
    PointAlteration& a = alteration_;
    // Does for a check box what the DDX functions do for an edit: reads it when saving, sets it
    // when loading.
    const auto tick = [&dx](QCheckBox* check, bool& value) {
        if (dx.IsSaving())
            value = check->isChecked();
        else
            check->setChecked(value);
    };
    DDX_Int(dx, number_, a.numberConstant);
    // The two coordinate constants stay in screen order here; OnOK turns them into easting and
    // northing constants.
    DDX_Distance(dx, first_, firstCoordinate_, distanceUnit_, kDecimals);
    DDX_Distance(dx, second_, secondCoordinate_, distanceUnit_, kDecimals);
    DDX_Distance(dx, heightConstant_.value, a.heightConstant, distanceUnit_, kDecimals);
    DDX_Distance(dx, chainage_, a.chainageConstant, distanceUnit_, kDecimals);
    DDX_Distance(dx, offset_, a.offsetConstant, distanceUnit_, kDecimals);
    DDX_Distance(dx, designHeightConstant_.value, a.designHeightConstant, distanceUnit_, kDecimals);
    DDX_Text(dx, layer_, a.layer);
    DDX_Distance(dx, replacementHeight_.value, a.replacementHeight, distanceUnit_, kDecimals);
    DDX_Distance(dx, replacementDesignHeight_.value, a.replacementDesignHeight, distanceUnit_, kDecimals);
    DDX_Text(dx, code_, a.code);
    DDX_Text(dx, description_, a.description);
    // An exchange that is not active stops here, so the road number and all the ticks keep their
    // earlier values.
    if (!dx.Active())
        return;
    if (dx.IsSaving()) {
        // The road number: the trimmed text's value, or unchanged when the field is empty.
        const QString road = road_->text().trimmed();
        // -1 stands for no change, which keeps 0 usable as a road number: an empty field gives -1,
        // "0" gives 0 and " 7 " gives 7.
        a.roadNumber = road.isEmpty() ? -1 : road.toInt();
    } else if (a.roadNumber >= 0) {
        // Only a road number of 0 or more is written out, so the -1 for no change never appears as
        // text in the field.
        road_->setText(QString::number(a.roadNumber));
    }
    tick(heightConstant_.null, a.heightNull);
    tick(designHeightConstant_.null, a.designHeightNull);
    tick(replacementHeight_.null, a.replacementHeightNull);
    tick(replacementDesignHeight_.null, a.replacementDesignHeightNull);
    tick(fixed_, a.fixedPoint);
    tick(nonContourable_, a.nonContourable);
    tick(notInCombined_, a.notInCombined);
    tick(resetFixed_, a.resetBesideFixed);
    tick(resetNonContourable_, a.resetBesideNonContourable);
    tick(resetNotInCombined_, a.resetBesideNotInCombined);
}

// Maps a fault to the edit the user should correct. A clash over a height leads to the
// replacement, not to the constant; a number fault leaves the switch and gets the point number
// field.
QLineEdit* CAlterPointsDlg::FieldOf(AlterationFault::Field field) const
{
    switch (field) {
    case AlterationFault::Field::ReplacementHeight: return replacementHeight_.value;
    case AlterationFault::Field::ReplacementDesignHeight: return replacementDesignHeight_.value;
    case AlterationFault::Field::NumberConstant: break;
    }
    return number_;
}

// Each refusal returns before accept, so the dialog stays open and the next OK reads all the
// fields again.
void CAlterPointsDlg::OnOK()
{
    DataExchange dx(true);
    Exchange(dx);
    if (dx.Failed())
        return;
    // The check runs before the coordinate constants are converted, so it cannot rely on
    // eastingConstant or northingConstant holding what was just typed.
    if (const std::optional<AlterationFault> fault = CheckAlteration(document_, mode_, alteration_)) {
        UiServices::Current().Message(fault->message, MessageIcon::Error);
        QLineEdit* field = FieldOf(fault->field);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    // Reached only when every check has passed. Which typed constant becomes the easting depends
    // on the coordinate order given to the constructor, the same one that chose the captions.
    FromScreenOrder(coordinateOrder_, {firstCoordinate_, secondCoordinate_}, alteration_.eastingConstant,
                    alteration_.northingConstant);
    accept();
}

// Returns false on Cancel and leaves the caller's alteration as it was. After OK the whole object
// is overwritten, whatever it held before.
bool QtAlterPointsPrompt::Ask(CQm1Doc& document, Mode mode, int coordinateOrder, PointAlteration& alteration)
{
    CAlterPointsDlg dialog(document, mode, coordinateOrder, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    alteration = dialog.Alteration();
    return true;
}

}  // namespace qm
