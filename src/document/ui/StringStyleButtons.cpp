/*
 * Pairs a push button with a painted swatch for a colour or a line style. The value lives in the
 * outer widget, and the swatch reads it through a callback at each paint, so a setter only stores
 * and asks for a repaint. A click runs a modal dialog on the current value; the new value is
 * stored before any signal goes out, so handlers already read it.
 */
#include "document/ui/StringStyleButtons.h"

#include "document/ui/LineStyleServices.h"
#include "platform/ui/QtColour.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include <functional>
#include <utility>

namespace qm {

namespace {

constexpr int kSwatchWidth = 60;
constexpr int kSwatchHeight = 20;

// A framed area that its owner paints.
class Swatch final : public QWidget {
public:
    Swatch(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint))
    {
        setObjectName(QStringLiteral("swatch"));
        setMinimumSize(kSwatchWidth, kSwatchHeight);
        // There is no size hint, so the fixed height comes from the minimum, 20.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // One pixel is left on each side for the frame: at 60 by 20 the callback gets 58 by 18.
        // The frame is drawn last, over anything painted beyond that area, and its rectangle is
        // one smaller because a one-pixel outline extends one further right and down.
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        paint_(painter, inside);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// A button that Enter does not press unless it has the focus, named for finding it.
QPushButton* StyleButton(const char* caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

void PutSideBySide(QWidget* owner, QPushButton* button, QWidget* swatch)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addWidget(swatch, 1);
}

}  // namespace

// The paint callback uses colour_, which is initialised after swatch_; that works because painting
// waits for the event loop. Both children are owned by this widget.
StringColourButton::StringColourButton(const char* caption, QWidget* parent)
    : QWidget(parent), button_(StyleButton(caption, "colour", this)),
      swatch_(new Swatch(
          [this](QPainter& painter, const QRect& area) { painter.fillRect(area, ColorRefToQColor(colour_)); },
          this))
{
    PutSideBySide(this, button_, swatch_);
    connect(button_, &QPushButton::clicked, this, &StringColourButton::ChooseColour);
}

void StringColourButton::SetColour(std::uint32_t colour)
{
    colour_ = colour;
    swatch_->update();
}

void StringColourButton::ShowOnly()
{
    button_->setEnabled(false);
}

void StringColourButton::ChooseColour()
{
    QColorDialog dialog(ColorRefToQColor(colour_), this);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::uint32_t chosen = QColorToColorRef(dialog.selectedColor());
    // Taking red over black emits both signals, ColourChanged first; taking red again emits
    // ColourChosen alone.
    if (chosen != colour_) {
        SetColour(chosen);
        emit ColourChanged();
    }
    emit ColourChosen();
}

// Keeps only a reference to lineStyles, which must outlive the widget, since every repaint uses
// it. The sample is drawn from the type alone, so a new width does not alter the swatch.
StringLineButton::StringLineButton(const char* caption, LineStyleServices& lineStyles, QWidget* parent)
    : QWidget(parent), lineStyles_(lineStyles), button_(StyleButton(caption, "line", this)),
      swatch_(new Swatch(
          [this](QPainter& painter, const QRect& area) {
              painter.fillRect(area, palette().color(QPalette::Window));
              lineStyles_.PaintLineSample(painter, area, lineType_);
          },
          this))
{
    PutSideBySide(this, button_, swatch_);
    connect(button_, &QPushButton::clicked, this, &StringLineButton::ChooseLineStyle);
}

void StringLineButton::SetLineStyle(int lineType, int lineWidth)
{
    lineType_ = lineType;
    lineWidth_ = lineWidth;
    swatch_->update();
}

void StringLineButton::ShowOnly()
{
    button_->setEnabled(false);
}

void StringLineButton::ChooseLineStyle()
{
    // The dialog works on copies, so a cancelled choice leaves the members untouched.
    int lineType = lineType_;
    int lineWidth = lineWidth_;
    if (!lineStyles_.ChooseLineStyle(this, lineType, lineWidth))
        return;
    // Either value differing counts: going from type 1, width 1 to type 1, width 3 emits
    // LineStyleChanged.
    if (lineType != lineType_ || lineWidth != lineWidth_) {
        SetLineStyle(lineType, lineWidth);
        emit LineStyleChanged();
    }
    emit LineStyleChosen();
}

}  // namespace qm
