#pragma once

#include <QWidget>

#include <memory>

class QPainter;
class QRect;

namespace qm {

class CLineTypeSet;

// Draws a line of the type across rect at its vertical middle, inset device units inside its left
// and right edges, at scale 1, its pattern started afresh; fill: on the rect filled with the
// background first.
void DrawLineTypeSample(QPainter& painter, CLineTypeSet& lineTypes, const QRect& rect, int lineType,
                        int inset, bool fill);

// A control that shows one line type as a sample line, drawn with the job's line types.
class LineTypeSample final : public QWidget {
public:
    explicit LineTypeSample(QWidget* parent = nullptr);
    ~LineTypeSample() override;

    void SetLineType(int lineType);
    int LineType() const { return lineType_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CLineTypeSet> lineTypes_;
    int lineType_ = 1;
};

}  // namespace qm
