/*
 * Links neighbouring controls pair by pair: A, B, C gives A to B, then B to C.
 */
#include "common/ui/WalkOrder.h"

#include <QWidget>

namespace qm {

void SetWalkOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace qm
