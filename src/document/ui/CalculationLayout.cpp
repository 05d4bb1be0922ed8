/*
 * Builds the captioned fields of a dialog on a grid, and stacks that grid over a right-aligned row
 * of buttons as the dialog's fixed-size layout.
 */
#include "document/ui/CalculationLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm::calculation_layout {

QPushButton* Button(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(true);
    return button;
}

QPushButton* DefaultButton(QWidget* parent, const char* text, const char* name)
{
    QPushButton* button = Button(parent, text, name);
    button->setDefault(true);
    return button;
}

QLabel* AddField(QGridLayout& grid, const char* label, QWidget* field)
{
    auto* caption = new QLabel(QLatin1String(label), grid.parentWidget());
    caption->setBuddy(field);
    // The count is one past the last row, so each call opens a new one. An empty grid already
    // counts one row, which puts the first field in row 1.
    const int row = grid.rowCount();
    grid.addWidget(caption, row, 0);
    grid.addWidget(field, row, 1);
    return caption;
}

void LayOut(QWidget& dialog, QGridLayout* fields, std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(row);
    // Holds the dialog at the layout's size hint: the user cannot resize it, and it follows its
    // contents when they change size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace qm::calculation_layout
