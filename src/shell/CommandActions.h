#pragma once

class QAction;
class QObject;

namespace qm {

// The action of a command as menus and toolbars show it: its text, shortcut and status prompt from
// its row of the command table, and its picture (an icon of the desktop theme or one of the
// program's own; none when neither exists, and a toolbar then shows the text) and toolbar tip from
// the table of pictures here. A command whose row has a check mark is checkable and shows the mark in
// menus in place of its picture. Its object name is "command<id>". A command without a text gives an
// action named by its number.
QAction* MakeCommandAction(int id, QObject* parent);

}  // namespace qm
