#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace qm {

// Combo boxes of the units by their names in the mode sheet ("Metres", "Feet (decimal)", ...;
// "Degrees", "Grads", ...), item i being the unit of code i; named (object name) as given.
QComboBox* MakeDistanceUnitCombo(const QString& name, QWidget* parent);
QComboBox* MakeAngleUnitCombo(const QString& name, QWidget* parent);

}  // namespace qm
