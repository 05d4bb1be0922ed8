#pragma once

#include <QString>

class QBoxLayout;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qm {

// The buttons of the Modes sheet's pages, each named (object name) for the page's tests.

QRadioButton* MakeRadio(const char* text, const QString& name, QWidget* parent);
// A radio button of the group, by its id, added to the layout.
QRadioButton* AddRadio(QButtonGroup& group, QBoxLayout& layout, const char* text, const QString& name,
                       int id);
QPushButton* MakeButton(const char* text, const QString& name, QWidget* parent);
// Sets the group's button of that id; for an id the group has none of, no button is set.
void CheckButton(QButtonGroup& group, int id);

}  // namespace qm
