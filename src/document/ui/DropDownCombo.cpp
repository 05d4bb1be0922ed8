/*
 * Calls the stored function, which must not be empty, before Qt opens the list.
 */
#include "document/ui/DropDownCombo.h"

#include <utility>

namespace qm {

DropDownCombo::DropDownCombo(std::function<void()> dropping, QWidget* parent)
    : QComboBox(parent), dropping_(std::move(dropping))
{
}

void DropDownCombo::showPopup()
{
    dropping_();
    QComboBox::showPopup();
}

}  // namespace qm
