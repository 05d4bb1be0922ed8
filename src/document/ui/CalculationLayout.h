#pragma once

#include "common/ui/WalkOrder.h"

#include <QString>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qm {

// What the point calculation dialogs build their controls with.
namespace calculation_layout {

// A control of the dialog, named for finding it.
template <typename Control>
Control* Named(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// A control with a caption (a radio button, a tick box), named for finding it.
template <typename Control>
Control* Captioned(QWidget* parent, const char* text, const char* name)
{
    auto* control = Named<Control>(parent, name);
    control->setText(QLatin1String(text));
    return control;
}

// A push button that Enter presses while it has the focus.
QPushButton* Button(QWidget* parent, const char* text, const char* name);
// The default button, which Enter presses while it has the focus as well.
QPushButton* DefaultButton(QWidget* parent, const char* text, const char* name);

// A field with its label on the left in the next row of the grid; the label, for texts that
// change.
QLabel* AddField(QGridLayout& grid, const char* label, QWidget* field);

// The fields over a row of buttons on the right, as the dialog's layout.
void LayOut(QWidget& dialog, QGridLayout* fields, std::initializer_list<QPushButton*> buttons);

}  // namespace calculation_layout

}  // namespace qm
