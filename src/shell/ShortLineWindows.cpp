/*
 * Shows the texts of a short-line table in two tool windows, one for lines and one for arcs. Show
 * makes whichever window is missing through MakeWindow, then replaces the text of both. The
 * windows are children of the view, which owns them.
 */
#include "shell/ShortLineWindows.h"

#include "jobdb/ShortLineTable.h"
#include "platform/Cp1252.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QString>

namespace qm {

namespace {

constexpr int kFontPixels = 11;
constexpr const char* kFontFace = "Courier New";

// The table's text for the window: Windows-1252 bytes with CR LF line ends.
QString WindowText(const std::string& text)
{
    QString shown = QString::fromStdString(Cp1252ToUtf8(text));
    // The line feeds left behind are enough for the text widget to break lines.
    shown.remove(QLatin1Char('\r'));
    return shown;
}

}  // namespace

QPlainTextEdit* ShortLineWindows::MakeWindow(const char* name, const char* title, int left, int top,
                                             int right, int bottom)
{
    auto* window = new QPlainTextEdit(view_);
    // Without a window flag, a widget with a parent would be embedded in the view.
    window->setWindowFlags(Qt::Tool);
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(QLatin1String(title));
    window->setReadOnly(true);
    window->setLineWrapMode(QPlainTextEdit::NoWrap);
    window->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font{QString::fromLatin1(kFontFace)};
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kFontPixels);
    window->setFont(font);
    // The corners become a size: 100, 100, 250, 200 gives 150 by 100 pixels.
    window->setGeometry(left, top, right - left, bottom - top);
    window->show();
    return window;
}

void ShortLineWindows::Show(const CShortLineTable& table)
{
    // The QPointer turns null when its window is destroyed, so no stale pointer is used.
    if (lineWindow_.isNull())
        lineWindow_ = MakeWindow("shortLineTable", "Short Line Table", 100, 100, 250, 200);
    if (arcWindow_.isNull())
        arcWindow_ = MakeWindow("shortArcTable", "", 300, 100, 550, 200);
    lineWindow_->setPlainText(WindowText(table.LineWindowText()));
    arcWindow_->setPlainText(WindowText(table.ArcWindowText()));
}

}  // namespace qm
