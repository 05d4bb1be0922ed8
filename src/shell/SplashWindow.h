#pragma once

#include <QPoint>
#include <QString>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <vector>

namespace qm {

// The picture shown over the main frame while the program starts: the splash picture with the
// distributor's name, telephone and fax lines and the version painted on it. It closes after four
// seconds, or at the first key press or mouse button press anywhere in the program, which it takes
// so that the key or click does nothing else. At most one is shown at a time.
class CSplashWindow final : public QWidget {
    Q_OBJECT

public:
    // A text the window paints, with the left end of its baseline.
    struct PlacedText {
        QPoint baseline;
        QString text;
    };

    // How long the splash window stays when nothing closes it.
    static constexpr std::chrono::milliseconds kCloseAfter{4000};

    ~CSplashWindow() override;

    // Whether ShowSplashScreen shows anything (the program sets it from its command line). Off until
    // it is switched on.
    static void EnableSplashScreen(bool enable);
    // When enabled and none is shown: shows the splash window at once, centred on parent (the main
    // window) and kept centred on it as the window manager moves, maximises or resizes it, and
    // starts its timer (closeAfter). Nothing happens when the picture cannot be loaded.
    static void ShowSplashScreen(QWidget* parent, std::chrono::milliseconds closeAfter = kCloseAfter);
    // Offered every event of the program while a splash window is shown: a key press or a left,
    // right or middle mouse button press hides the splash window and is consumed (true).
    static bool PreTranslateAppMessage(QEvent* event);
    // Hides the splash window, if one is shown, and lets the main window repaint.
    static void HideSplashScreen();
    // The splash window shown, or none.
    static CSplashWindow* Current();

    // The distributor lines and the version, as painted over the picture.
    const std::vector<PlacedText>& Texts() const { return texts_; }
    // The time the splash window was given to stay.
    std::chrono::milliseconds CloseAfter() const { return std::chrono::milliseconds(closeTimer_.interval()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWindow(QWidget* parent);
    void CentreOnParent();

    QSvgRenderer picture_;
    std::vector<PlacedText> texts_;
    QTimer closeTimer_;
};

}  // namespace qm
