#include "draw/ui/LineTypeSample.h"

#include "draw/LineTypeSet.h"
#include "platform/ui/QtDeviceContext.h"

#include <QPainter>

namespace qm {

namespace {

constexpr double kSampleScale = 1.0;
constexpr int kSampleInset = 3;

}  // namespace

void DrawLineTypeSample(QPainter& painter, CLineTypeSet& lineTypes, const QRect& rect, int lineType,
                        int inset, bool fill)
{
    QtDeviceContext dc(painter);
    // Windows rectangles: the right and bottom edges lie outside.
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int middle = (rect.top() + rect.top() + rect.height()) / 2;
    if (fill)
        dc.FillRect({left, rect.top(), right, rect.top() + rect.height()}, dc.State().backgroundColour);
    // Each sample starts its pattern afresh: a sample repainted on its own looks as it did.
    lineTypes.m_carry = 0;
    lineTypes.DrawLine(dc, lineType, left + inset, middle, right - inset, middle, kSampleScale);
}

LineTypeSample::LineTypeSample(QWidget* parent)
    : QWidget(parent), lineTypes_(std::make_unique<CLineTypeSet>())
{
    lineTypes_->Load();
    setMinimumSize(80, 16);
}

LineTypeSample::~LineTypeSample() = default;

void LineTypeSample::SetLineType(int lineType)
{
    lineType_ = lineType;
    update();
}

void LineTypeSample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    DrawLineTypeSample(painter, *lineTypes_, rect(), lineType_, kSampleInset, false);
}

}  // namespace qm
