#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <string>

class QWidget;

namespace qm {

class CShortLineTable;

// The two small read-only windows that list the short-line and short-arc tables over a plan view,
// in a fixed-pitch font: made the first time a drawing in tag mode shows them, then filled again
// by every such drawing. They close with the view.
class ShortLineWindows {
public:
    explicit ShortLineWindows(QWidget* view) : view_(view) {}

    // Fills both windows with the table, making and showing them first when they are not there.
    void Show(const CShortLineTable& table);

private:
    QPlainTextEdit* MakeWindow(const char* name, const char* title, int left, int top, int right, int bottom);

    QWidget* view_;
    QPointer<QPlainTextEdit> lineWindow_;
    QPointer<QPlainTextEdit> arcWindow_;
};

}  // namespace qm
