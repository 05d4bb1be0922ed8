#pragma once

#include <initializer_list>

class QWidget;

namespace qm {

// The order in which Tab and Enter walk a dialog's controls.
void SetWalkOrder(std::initializer_list<QWidget*> order);

}  // namespace qm
