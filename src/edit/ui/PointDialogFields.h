#pragma once

#include <array>
#include <initializer_list>
#include <span>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qm {

class DataExchange;

// The lengths and coordinates of the point dialogs: the distance exchange in the job's distance
// input unit with 3 decimals, where an empty field reads as missing (1e15) and a text that is not a
// length (a number, feet and inches, or NULL) fails the pass.
void DDX_PointDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit);

// The fields of a point that the Add and Edit / Query dialogs both show, made alike: the number, the
// two coordinates in the coordinate order with their labels, the heights, code, description, layer,
// road number, chainage and offset, the texts limited to what the store keeps and the lengths
// aligned right. Each dialog lays them out and exchanges them itself.
struct PointFieldSet {
    PointFieldSet(int coordinateOrder, QWidget* parent);

    // The fields of the point's values (all but the number).
    std::span<QLineEdit* const> ValueEdits() const { return values_; }
    // The rows both dialogs show alike in a two-column grid: the number, the coordinates and the
    // heights in rows 0 to 4 of the left column, the code, description, layer and road number in
    // rows 0 to 3 of the right one. Each dialog places the chainage and offset itself.
    void AddSharedRows(QGridLayout& grid) const;

    QLineEdit* number;
    QLabel* firstLabel;
    QLineEdit* first;
    QLabel* secondLabel;
    QLineEdit* second;
    QLineEdit* height;
    QLineEdit* designHeight;
    QLineEdit* code;
    QLineEdit* description;
    QLineEdit* layer;
    QLineEdit* road;
    QLineEdit* chainage;
    QLineEdit* offset;

private:
    std::array<QLineEdit*, 10> values_;
};

// What the point dialogs (Add and Edit / Query) build their fields with.
namespace point_fields {

// The store keeps 16 bits of a road number: a larger one is refused, not cut.
inline constexpr int kHighestRoadNumber = 0xFFFF;

// An edit, or a label, named for finding it.
QLineEdit* Edit(const char* name, QWidget* parent);
QLabel* Label(const char* text, const char* name, QWidget* parent);
// A push button that Enter presses only while it has the focus.
QPushButton* Button(const char* text, const char* name, QWidget* parent);
// A labelled field in a row of column 0 or 1 of a two-column grid.
void AddRow(QGridLayout& grid, int row, int column, QLabel* label, QLineEdit* edit);
void AddRow(QGridLayout& grid, int row, int column, const char* label, QLineEdit* edit);
// The code, description and layer take no more characters than the store keeps.
void LimitTexts(QLineEdit* code, QLineEdit* description, QLineEdit* layer);
// The order in which Tab and Enter walk the controls.
void SetWalkOrder(std::initializer_list<QWidget*> order);
// A coordinate that is missing fails the pass with its message, on its edit (first or second in
// the coordinate order). True when one was missing.
bool RefuseMissingCoordinate(DataExchange& dx, int coordinateOrder, double easting, double northing,
                             QLineEdit* first, QLineEdit* second);

}  // namespace point_fields

}  // namespace qm
