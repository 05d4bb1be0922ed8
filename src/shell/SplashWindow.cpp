#include "shell/SplashWindow.h"

#include "platform/Profile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace qm {

namespace {

constexpr const char* kPicture = ":/splash/splash.svg";

constexpr const char* kDefaultVersion = "1.07";
constexpr QPoint kVersionPosition{250, 235};

// The distributor lines: the label, and the key of its value in the profile section below (the
// firm and its numbers are set for each deployment).
constexpr const char* kDistributorSection = "Distributor";
struct DistributorLine {
    const char* label;
    const char* key;
    int baseline;
};
constexpr DistributorLine kDistributorLines[] = {
    {"Distributor:", "Name", 20},
    {"Telephone:", "Telephone", 40},
    {"Fax:", "Fax", 60},
};
constexpr int kLabelX = 20;
constexpr int kValueX = 120;

constexpr int kTextPixelSize = 13;

bool g_enabled = false;
CSplashWindow* g_current = nullptr;

QString ProfileText(const char* section, const char* key, const char* defaultValue = "")
{
    return QString::fromStdString(Profile::Instance().GetProfileString(section, key, defaultValue));
}

bool IsSplashClosingButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

CSplashWindow::CSplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(QString::fromUtf8(kPicture))
{
    setObjectName(QStringLiteral("splashWindow"));
    setCursor(Qt::ArrowCursor);
    // The main window keeps the keyboard focus and stays the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(picture_.defaultSize());
    for (const DistributorLine& line : kDistributorLines) {
        texts_.push_back({{kLabelX, line.baseline}, QString::fromUtf8(line.label)});
        texts_.push_back({{kValueX, line.baseline}, ProfileText(kDistributorSection, line.key)});
    }
    texts_.push_back({kVersionPosition, ProfileText(kOptionsSection, kVersionKey, kDefaultVersion)});

    closeTimer_.setSingleShot(true);
    connect(&closeTimer_, &QTimer::timeout, this, &CSplashWindow::HideSplashScreen);
}

CSplashWindow::~CSplashWindow()
{
    if (g_current == this)
        g_current = nullptr;
}

void CSplashWindow::EnableSplashScreen(bool enable)
{
    g_enabled = enable;
}

void CSplashWindow::ShowSplashScreen(QWidget* parent, std::chrono::milliseconds closeAfter)
{
    if (!g_enabled || g_current != nullptr)
        return;
    auto* splash = new CSplashWindow(parent);
    if (!splash->picture_.isValid()) {
        delete splash;
        return;
    }
    g_current = splash;
    splash->CentreOnParent();
    QCoreApplication::instance()->installEventFilter(splash);
    splash->show();
    splash->repaint();
    splash->closeTimer_.start(closeAfter);
}

bool CSplashWindow::PreTranslateAppMessage(QEvent* event)
{
    if (g_current == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Comes before every key press: taking it keeps the key from firing a shortcut of the main
        // window, and the key press that follows closes the splash.
        event->accept();
        return true;
    case QEvent::KeyPress: HideSplashScreen(); return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        if (!IsSplashClosingButton(static_cast<QMouseEvent*>(event)->button()))
            return false;
        HideSplashScreen();
        return true;
    default: return false;
    }
}

void CSplashWindow::HideSplashScreen()
{
    CSplashWindow* splash = g_current;
    if (splash == nullptr)
        return;
    g_current = nullptr;
    QCoreApplication::instance()->removeEventFilter(splash);
    splash->closeTimer_.stop();
    const bool wasActive = splash->isActiveWindow();
    splash->hide();
    if (QWidget* parent = splash->parentWidget()) {
        // A splash that took the activation after all gives it back to the main window.
        if (wasActive)
            parent->activateWindow();
        parent->update();
    }
    // Called from inside the splash's own event filter or timer, or for an event aimed at the splash:
    // it goes once that event is done with.
    splash->deleteLater();
}

CSplashWindow* CSplashWindow::Current()
{
    return g_current;
}

bool CSplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The main window is shown maximised after the splash was placed, and the window manager moves
    // and sizes it later still: the splash follows it.
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange: CentreOnParent(); break;
        default: break;
        }
    }
    return PreTranslateAppMessage(event) || QWidget::eventFilter(watched, event);
}

void CSplashWindow::CentreOnParent()
{
    // Centred on the parent once it shows; before that (the main frame shows the splash while it is
    // being made), on the screen it will show on.
    QWidget* parent = parentWidget();
    QRect area;
    if (parent != nullptr && parent->isVisible() && !parent->isMinimized())
        area = parent->window()->frameGeometry();
    else if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    picture_.render(&painter, QRectF(rect()));
    // The texts are drawn over the picture without a background of their own.
    painter.setBackgroundMode(Qt::TransparentMode);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(kTextPixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const PlacedText& text : texts_)
        painter.drawText(text.baseline, text.text);
}

}  // namespace qm
