#include "shell/MainStatusBar.h"

#include "common/ValueExchange.h"
#include "platform/UiServices.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <limits>
#include <optional>

namespace qm {

namespace {

// The initial texts of panes 1 to 7; each fixes the least width of its pane.
constexpr const char* kInitialPaneTexts[] = {"E:1000.000", "N:1000.000", "H:100.000", "m",
                                             "m",          "deg ",       "deg "};

constexpr int kDefaultProgressWidth = 160;
// Space around the message window and the progress bar inside pane 0.
constexpr int kMarginX = 3;
constexpr int kMarginY = 2;
// Gap between the point-number field and pane 1.
constexpr int kPointNumberGap = 3;
// Space beside the text inside a pane's frame.
constexpr int kPaneTextMargin = 2;

// Where text pane 1 to 7 sits among the text panes and their initial texts.
std::size_t TextPaneSlot(int pane)
{
    return static_cast<std::size_t>(pane - CMainStatusBar::kFirstTextPane);
}

QLabel* TextPane(const char* initialText, int pane, QWidget* parent)
{
    auto* label = new QLabel(QLatin1String(initialText), parent);
    label->setObjectName(QStringLiteral("statusPane%1").arg(pane));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setContentsMargins(kPaneTextMargin, 0, kPaneTextMargin, 0);
    label->setMinimumWidth(label->sizeHint().width());
    return label;
}

}  // namespace

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("mainStatusBar"));

    auto* messagePane = new QWidget(this);
    messagePane->setObjectName(QStringLiteral("statusPane0"));
    messageArea_ = new QHBoxLayout(messagePane);
    messageArea_->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
    messageArea_->setSpacing(kMarginX);
    messageWindow_ = new QLabel(messagePane);
    messageWindow_->setObjectName(QStringLiteral("messageWindow"));
    progress_ = new QProgressBar(messagePane);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setFixedWidth(kDefaultProgressWidth);
    progressText_ = new QLabel(messagePane);
    progressText_->setObjectName(QStringLiteral("progressText"));
    messageArea_->addWidget(messageWindow_, 1);
    messageArea_->addWidget(progress_);
    messageArea_->addWidget(progressText_, 1);
    // Pane 0 is as tall from the start as a message or the progress makes it, so that the first
    // of them leaves the bar's height, and the views above it, as they are.
    messagePane->setMinimumHeight(
        std::max({messageWindow_->sizeHint().height(), progress_->sizeHint().height(),
                  progressText_->sizeHint().height()}) +
        2 * kMarginY);
    messageWindow_->hide();
    progress_->hide();
    progressText_->hide();
    addWidget(messagePane, 1);

    for (int pane = kFirstTextPane; pane <= kLastTextPane; ++pane)
        textPanes_[TextPaneSlot(pane)] = TextPane(kInitialPaneTexts[TextPaneSlot(pane)], pane, this);

    // The point-number field and pane 1 share one slot, so the field stays just left of the pane
    // however the bar is resized.
    auto* eastingSlot = new QWidget(this);
    auto* eastingLayout = new QHBoxLayout(eastingSlot);
    eastingLayout->setContentsMargins(0, 0, 0, 0);
    eastingLayout->setSpacing(kPointNumberGap);
    pointNumberEdit_ = new QLineEdit(eastingSlot);
    pointNumberEdit_->setObjectName(QStringLiteral("pointNumberEdit"));
    pointNumberEdit_->setFixedWidth(textPanes_.front()->minimumWidth());
    pointNumberEdit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    pointNumberEdit_->installEventFilter(this);
    connect(pointNumberEdit_, &QLineEdit::returnPressed, this, &CMainStatusBar::PointNumberEdited);
    eastingLayout->addWidget(pointNumberEdit_);
    eastingLayout->addWidget(textPanes_.front());
    addPermanentWidget(eastingSlot);
    for (auto pane = textPanes_.begin() + 1; pane != textPanes_.end(); ++pane)
        addPermanentWidget(*pane);
}

void CMainStatusBar::ShowMessage(const QString& text)
{
    messageWindow_->setText(text);
    messageShown_ = true;
    UpdateMessageVisibility();
    RepaintNow();
}

void CMainStatusBar::HideMessage()
{
    messageShown_ = false;
    UpdateMessageVisibility();
}

void CMainStatusBar::ShowProgress(bool show)
{
    progressShown_ = show;
    progress_->setVisible(show);
    progressText_->setVisible(show);
    UpdateMessageVisibility();
    RepaintNow();
}

void CMainStatusBar::SetProgressText(const QString& text)
{
    progressText_->setText(text);
    if (progressShown_)
        RepaintNow();
}

void CMainStatusBar::SetProgressWidth(int width)
{
    progress_->setFixedWidth(width);
}

void CMainStatusBar::SetProgress(long done, long total)
{
    if (total <= 0) {
        ShowProgress(false);
        return;
    }
    // The progress bar counts in int: a larger range is scaled down.
    const long scale = total / std::numeric_limits<int>::max() + 1;
    progress_->setRange(0, static_cast<int>(total / scale));
    progress_->setValue(static_cast<int>(std::clamp(done, 0L, total) / scale));
    if (!progressShown_)
        ShowProgress(true);
}

int CMainStatusBar::GetPointNumber() const
{
    return ReadPointNumberField(pointNumberEdit_->text().toStdString()).value_or(0);
}

void CMainStatusBar::SetPointNumber(int number)
{
    shownPointNumber_ = number;
    pointNumberEdit_->setText(QString::number(number));
}

void CMainStatusBar::PointNumberEdited()
{
    // Leaving the field without typing in it changes nothing.
    if (!pointNumberEdit_->isModified())
        return;
    pointNumberEdit_->setModified(false);
    const std::optional<int> typed = ReadPointNumberField(pointNumberEdit_->text().toStdString());
    if (!typed) {
        SetPointNumber(shownPointNumber_);
        UiServices::Current().Message(kPointNumberMessage, MessageIcon::Warning);
        return;
    }
    shownPointNumber_ = *typed;
    emit pointNumberTyped(*typed);
}

void CMainStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane >= kFirstTextPane && pane <= kLastTextPane)
        textPanes_[TextPaneSlot(pane)]->setText(text);
}

bool CMainStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pointNumberEdit_ && event->type() == QEvent::FocusOut)
        PointNumberEdited();
    return QStatusBar::eventFilter(watched, event);
}

void CMainStatusBar::RepaintNow()
{
    messageArea_->activate();
    repaint();
}

void CMainStatusBar::UpdateMessageVisibility()
{
    messageWindow_->setVisible(messageShown_ && !progressShown_);
}

}  // namespace qm
