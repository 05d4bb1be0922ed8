/*
 * Makes the fields that point dialogs share, lays them out in rows and exchanges their distances.
 * PointFieldSet creates the labels and edits under one parent; AddSharedRows places nine of the
 * edits and leaves chainage and offset to the dialog. The coordinate order decides which
 * coordinate is labelled first, and RefuseMissingCoordinate needs the same order to mark the right
 * field.
 */
#include "edit/ui/PointDialogFields.h"

#include "common/NullValue.h"
#include "common/ValueExchange.h"
#include "common/ui/DataExchange.h"
#include "edit/PointEditing.h"
#include "jobdb/PointStoreLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

namespace qm {

namespace {

constexpr char kEnterLengthMessage[] = "Please enter a length or NULL.";
constexpr int kDistanceDecimals = 3;
// One byte of the record's array is left for the terminating null, so an array of 32 bytes would
// allow 31 characters.
constexpr int kLayerNameLength = sizeof(CLayerRecord::name) - 1;

}  // namespace

// Loading, or an inactive exchange, goes to DDX_Distance. Saving is done here so that a blank
// field passes and gives kNullValue; text that cannot be read fails the exchange at this field and
// leaves metres unchanged.
void DDX_PointDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit)
{
    if (!dx.IsSaving() || !dx.Active()) {
        DDX_Distance(dx, edit, metres, distanceUnit, kDistanceDecimals);
        return;
    }
    const std::string text = EditText(edit);
    if (IsBlankDistanceField(text)) {
        metres = kNullValue;
        return;
    }
    if (const std::optional<double> typed = ReadDistanceField(text, distanceUnit))
        metres = *typed;
    else
        dx.Fail(edit, kEnterLengthMessage);
}

// values_ copies the edits' pointers, and members are initialised in the order of their
// declaration, so it must be declared after the edits. It leaves out the point number.
PointFieldSet::PointFieldSet(int coordinateOrder, QWidget* parent)
    : number(point_fields::Edit("number", parent)),
      firstLabel(point_fields::Label(FirstCoordinateLabel(coordinateOrder), "firstLabel", parent)),
      first(point_fields::Edit("firstCoordinate", parent)),
      secondLabel(point_fields::Label(SecondCoordinateLabel(coordinateOrder), "secondLabel", parent)),
      second(point_fields::Edit("secondCoordinate", parent)), height(point_fields::Edit("height", parent)),
      designHeight(point_fields::Edit("designHeight", parent)), code(point_fields::Edit("code", parent)),
      description(point_fields::Edit("description", parent)), layer(point_fields::Edit("layer", parent)),
      road(point_fields::Edit("road", parent)), chainage(point_fields::Edit("chainage", parent)),
      offset(point_fields::Edit("offset", parent)), values_{first,       second, height, designHeight, code,
                                                            description, layer,  road,   chainage,     offset}
{
    point_fields::LimitTexts(code, description, layer);
    for (QLineEdit* length : {first, second, height, designHeight, chainage, offset})
        length->setAlignment(Qt::AlignRight);
}

void PointFieldSet::AddSharedRows(QGridLayout& grid) const
{
    using point_fields::AddRow;
    AddRow(grid, 0, 0, "Point Number", number);
    AddRow(grid, 1, 0, firstLabel, first);
    AddRow(grid, 2, 0, secondLabel, second);
    AddRow(grid, 3, 0, "Height", height);
    AddRow(grid, 4, 0, "Design Height", designHeight);
    AddRow(grid, 0, 1, "Code", code);
    AddRow(grid, 1, 1, "Description", description);
    AddRow(grid, 2, 1, "Layer", layer);
    AddRow(grid, 3, 1, "Road Number", road);
}

namespace point_fields {

QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* Label(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could then press
    // one instead of walking on.
    button->setAutoDefault(false);
    return button;
}

void AddRow(QGridLayout& grid, int row, int column, QLabel* label, QLineEdit* edit)
{
    // A narrow empty grid column parts the two columns of fields.
    constexpr int kColumnGap = 16;
    grid.setColumnMinimumWidth(2, kColumnGap);
    label->setBuddy(edit);
    // Each column of fields takes three grid columns: column 0 uses 0 and 1, column 1 uses 3 and
    // 4, and grid column 2 stays empty as the gap.
    grid.addWidget(label, row, column * 3);
    grid.addWidget(edit, row, column * 3 + 1);
}

void AddRow(QGridLayout& grid, int row, int column, const char* label, QLineEdit* edit)
{
    AddRow(grid, row, column, new QLabel(QLatin1String(label), grid.parentWidget()), edit);
}

void LimitTexts(QLineEdit* code, QLineEdit* description, QLineEdit* layer)
{
    code->setMaxLength(kCodeLength);
    description->setMaxLength(kDescriptionLength);
    layer->setMaxLength(kLayerNameLength);
}

// Links neighbours from front to back: {a, b, c} sets a before b, then b before c. A list of one
// control sets nothing. The controls should already share a window, since Qt orders only within
// one.
void SetWalkOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Returns true when a coordinate is missing and the exchange has been failed, so the caller must
// stop there.
bool RefuseMissingCoordinate(DataExchange& dx, int coordinateOrder, double easting, double northing,
                             QLineEdit* first, QLineEdit* second)
{
    const MissingCoordinate missing = FindMissingCoordinate(easting, northing);
    if (missing == MissingCoordinate::None)
        return false;
    // The comparison turns the missing coordinate into a field. With easting first, a missing
    // northing gives false == true, hence the second field; with northing first it gives false ==
    // false, hence the first.
    const bool firstMissing = (missing == MissingCoordinate::Easting) == EastingFirst(coordinateOrder);
    dx.Fail(firstMissing ? first : second, MissingCoordinateMessage(missing));
    return true;
}

}  // namespace point_fields

}  // namespace qm
