/*
 * Creates buttons with their object names and checks or clears a radio group by id.
 */
#include "document/ui/SheetButtons.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

QRadioButton* MakeRadio(const char* text, const QString& name, QWidget* parent)
{
    auto* button = new QRadioButton(QLatin1String(text), parent);
    button->setObjectName(name);
    return button;
}

QRadioButton* AddRadio(QButtonGroup& group, QBoxLayout& layout, const char* text, const QString& name, int id)
{
    // The layout must already belong to a widget, or the button starts without a parent.
    QRadioButton* button = MakeRadio(text, name, layout.parentWidget());
    group.addButton(button, id);
    layout.addWidget(button);
    return button;
}

QPushButton* MakeButton(const char* text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default, so Enter in another field could otherwise press
    // this one.
    button->setAutoDefault(false);
    return button;
}

void CheckButton(QButtonGroup& group, int id)
{
    if (QAbstractButton* button = group.button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared and restored afterwards.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

}  // namespace qm
