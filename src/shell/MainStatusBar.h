#pragma once

#include <QStatusBar>
#include <QString>

#include <array>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace qm {

// The main frame's status bar. Pane 0 stretches and carries the message window, or, while a long
// operation reports progress, the progress bar with its text; panes 1 to 7 hold the position
// read-outs and the units, each at least as wide as its initial text. The next point number sits in
// an edit field just left of pane 1.
class CMainStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    // Panes 1 to 7 (pane 0 is the message area).
    static constexpr int kFirstTextPane = 1;
    static constexpr int kLastTextPane = 7;

    explicit CMainStatusBar(QWidget* parent = nullptr);

    // Shows the text in the message window over pane 0 and repaints at once; an empty text shows
    // an empty window.
    void ShowMessage(const QString& text);
    void HideMessage();

    // Shows or hides the progress bar and its text over pane 0, and repaints at once. While they
    // are shown they cover the message window.
    void ShowProgress(bool show);
    void SetProgressText(const QString& text);
    // The width of the progress bar in pixels.
    void SetProgressWidth(int width);
    // done of total on the progress bar, shown; a total of 0 or less hides the progress.
    void SetProgress(long done, long total);

    // The point number in the point-number field; 0 when the field holds none (a text that is not a
    // whole number of 1 or more).
    int GetPointNumber() const;
    // Shows the number in the field; it is what the field goes back to when the user's text is
    // refused.
    void SetPointNumber(int number);

    // The text of a pane from 1 to 7; other panes are left alone.
    void SetPaneText(int pane, const QString& text);

    QLabel* MessageWindow() const { return messageWindow_; }
    QProgressBar* ProgressBar() const { return progress_; }

signals:
    // The user typed a point number into the field and left it (or pressed Enter). A typed text
    // that is not a point number is refused with a message and the field shows its number again.
    void pointNumberTyped(int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays pane 0 out again after its children were shown or hidden, and repaints the bar now: long
    // operations report without returning to the event loop.
    void RepaintNow();
    // The message window shows while it is asked for and no progress covers it.
    void UpdateMessageVisibility();
    // The end of the user's editing of the point-number field.
    void PointNumberEdited();

    QHBoxLayout* messageArea_ = nullptr;
    QLabel* messageWindow_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLineEdit* pointNumberEdit_ = nullptr;
    std::array<QLabel*, kLastTextPane - kFirstTextPane + 1> textPanes_{};
    bool messageShown_ = false;
    bool progressShown_ = false;
    int shownPointNumber_ = 0;
};

}  // namespace qm
