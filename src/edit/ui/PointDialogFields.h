#pragma once

#include <initializer_list>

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
