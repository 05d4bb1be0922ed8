/*
 * Builds the shared frame of the boundary warnings: text lines first, then a list whose rows the
 * derived dialog fills. The box layout appends downwards, so whatever a derived constructor adds
 * through Layout() lands below the list.
 */
#include "surface/ui/BoundaryListDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <string>

namespace qm {

CBoundaryListDialog::CBoundaryListDialog(std::initializer_list<const char*> texts, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("WARNING"));
    layout_ = new QVBoxLayout(this);
    for (const char* text : texts)
        layout_->addWidget(new QLabel(QString::fromUtf8(text), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("1001"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // The tab of a row lines its state up at the list's tab stop (the text layout's, 80 pixels).
    list_->setTextElideMode(Qt::ElideNone);
    layout_->addWidget(list_);
}

QString CBoundaryListDialog::RowText(const std::string& id, const char* state)
{
    return QString::fromStdString(id) + QLatin1Char('\t') + QString::fromUtf8(state);
}

void CBoundaryListDialog::showEvent(QShowEvent* event)
{
    // The base class may place the dialog itself, so the centring has to follow it.
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) {
        // The frame rectangle includes the title bar and borders, and move() also takes the
        // frame's corner, so the whole window is centred in the area left free by task bars.
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace qm
