#pragma once

#include <string>

class QLabel;
class QLineEdit;

namespace qm {

class DataExchange;

// What the circle and curve dialogs share beside the calculation frame.
namespace circle_fields {

// When saving, fails the pass with kNoCircle's message unless the radius read is above 0: a
// circle needs one.
void RequirePositiveRadius(DataExchange& dx, QLineEdit* edit, double radius);

// A length in metres as a read-only field shows it: in the distance unit with 3 decimals.
std::string LengthText(double metres, int distanceUnit);

// A sunken read-only text beside its button or label.
QLabel* SunkenText(QLabel* label);

}  // namespace circle_fields

}  // namespace qm
