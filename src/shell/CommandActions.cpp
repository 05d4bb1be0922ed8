#include "shell/CommandActions.h"

#include "document/Commands.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QKeySequence>

namespace qm {

namespace {

QIcon CommandIcon(const char* name)
{
    if (name == nullptr)
        return {};
    const QString iconName = QString::fromUtf8(name);
    if (iconName.startsWith(':'))
        return QFile::exists(iconName) ? QIcon(iconName) : QIcon();
    return QIcon::fromTheme(iconName);
}

}  // namespace

QAction* MakeCommandAction(int id, QObject* parent)
{
    auto* action = new QAction(parent);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    const CommandInfo* info = FindCommand(id);
    if (info == nullptr) {
        action->setText(QString::number(id));
        return action;
    }
    // "prompt\nshort name": the menu and toolbar show the short name, the status bar the prompt.
    QString text = QString::fromUtf8(info->text);
    const qsizetype lineBreak = text.indexOf('\n');
    if (lineBreak >= 0) {
        action->setStatusTip(text.left(lineBreak));
        text = text.mid(lineBreak + 1);
    }
    const qsizetype tab = text.indexOf('\t');
    if (tab >= 0) {
        action->setShortcut(QKeySequence(text.mid(tab + 1)));
        text = text.left(tab);
    }
    action->setText(text);
    action->setIcon(CommandIcon(info->icon));
    return action;
}

}  // namespace qm
