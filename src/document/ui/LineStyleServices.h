#pragma once

class QPainter;
class QRect;
class QWidget;

namespace qm {

// What the string dialogs need of the drawing layer's line types, which this folder may not reach:
// the line-type dialog and the sample of a line type. The shell gives one that uses the program's
// line-type dialog and its loaded line types.
class LineStyleServices {
public:
    virtual ~LineStyleServices() = default;

    // Runs the line-type dialog preset with the line type and width; true with OK, the chosen type
    // and width then in lineType and lineWidth, which Cancel leaves as they were.
    virtual bool ChooseLineStyle(QWidget* parent, int& lineType, int& lineWidth) = 0;
    // Draws a line of the type across the middle of rect, 3 pixels in from its left and right edges,
    // at scale 1, its pattern started afresh.
    virtual void PaintLineSample(QPainter& painter, const QRect& rect, int lineType) = 0;
};

}  // namespace qm
