#pragma once

#include "document/ui/LineStyleServices.h"

#include <memory>

namespace qm {

class CLineTypeSet;

// The string dialogs' line types: the line-type dialog, and samples drawn with the line types of the
// Variable folder, read once when the first sample is painted.
class LineTypeServices final : public LineStyleServices {
public:
    LineTypeServices();
    ~LineTypeServices() override;

    // The program's one.
    static LineTypeServices& Program();

    bool ChooseLineStyle(QWidget* parent, int& lineType, int& lineWidth) override;
    void PaintLineSample(QPainter& painter, const QRect& rect, int lineType) override;

private:
    std::unique_ptr<CLineTypeSet> lineTypes_;
};

}  // namespace qm
