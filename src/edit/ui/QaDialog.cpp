#include "edit/ui/QaDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qm {

CQaDialog::CQaDialog(const char* title, bool centred, QWidget* parent) : QDialog(parent), centred_(centred)
{
    setWindowTitle(QString::fromLatin1(title));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* button : {ok_, cancel_}) {
        // Enter is the dialog's own (see keyPressEvent).
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(ok_, &QPushButton::clicked, this, &CQaDialog::Accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CQaDialog::SetBody(QLayout* body)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
}

void CQaDialog::Accept()
{
    if (Save())
        accept();
}

void CQaDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if (focused == ok_) {
        Accept();
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    focusNextChild();
    // The next field's text is selected, so typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        edit->selectAll();
}

void CQaDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!centred_)
        return;
    if (const QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace qm
