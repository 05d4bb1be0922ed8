#include "common/ui/PointListEdit.h"

#include "common/EntryEditValues.h"
#include "common/ui/EntryEditHost.h"
#include "platform/Cp1252.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace qm {

namespace {

bool WithModifierKey(const QKeyEvent* event)
{
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// Whether the key types a printable character that a point list does not take. Keys that type
// nothing or a control character (arrows, Delete, Enter, Escape, copy) pass.
bool TypesRefusedCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const char16_t c = text[0].unicode();
    if (c < 0x20 || c == 0x7F)
        return false;
    return c >= 0x80 || !IsPointListCharacter(static_cast<char>(c));
}

}  // namespace

CPointListEdit::CPointListEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QPlainTextEdit::textChanged, this, &CPointListEdit::OnTextChanged);
}

void CPointListEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (!WithModifierKey(event) && (text == QLatin1String("b") || text == QLatin1String("B"))) {
        if (host_ != nullptr)
            host_->PickAtLastMousePosition();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // Pasting would bring in what typing refuses.
    if (event->matches(QKeySequence::Paste) || TypesRefusedCharacter(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CPointListEdit::OnTextChanged()
{
    const QString text = toPlainText();
    const std::string previous = Utf8ToCp1252(previousText_.toStdString());
    const std::string current = Utf8ToCp1252(text.toStdString());
    // Remembered first: the show command may change the text again.
    previousText_ = text;
    if (FinishesPointNumber(previous, current) && show_)
        show_();
}

}  // namespace qm
