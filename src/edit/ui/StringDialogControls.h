#pragma once

#include "platform/Cp1252.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

#include <initializer_list>
#include <string>

namespace qm::string_dialogs {

// What the string operations' dialogs build their controls with.

// A control of the dialog, named for finding it.
template <typename Control>
Control* Named(QWidget* parent, const char* name)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// A push button that Enter presses while it has the focus.
inline QPushButton* NamedButton(QWidget* parent, const char* text, const char* name)
{
    auto* button = Named<QPushButton>(parent, name);
    button->setText(QLatin1String(text));
    button->setAutoDefault(true);
    return button;
}

// A job's text (Windows-1252) as a widget shows it.
inline QString Shown(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

// The buttons in a row on the right.
inline QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

}  // namespace qm::string_dialogs
