#pragma once

class QAction;
class QObject;

namespace qm {

// The action of a command as menus and toolbars show it: its text, shortcut, status prompt, tool
// tip and icon from the command table (an icon of the desktop theme or one of the program's own;
// none when neither exists, and the toolbar then shows the text). Its object name is
// "command<id>". An unknown number gives an action named by the number.
QAction* MakeCommandAction(int id, QObject* parent);

}  // namespace qm
