#pragma once

#include "document/ui/LineStyleServices.h"
#include "testing/ModalDialogs.h"
#include "testing/NamedChild.h"

#include <QColorDialog>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

namespace qm::test {

// The line-type dialog answered from the test: OK with the queued type and width, else Cancel. A
// sample is a 2-pixel line of the type's number in red across the middle, 3 pixels in.
class FakeLineStyles final : public LineStyleServices {
public:
    bool ChooseLineStyle(QWidget*, int& lineType, int& lineWidth) override
    {
        presets.emplace_back(lineType, lineWidth);
        if (!answer)
            return false;
        lineType = answer->first;
        lineWidth = answer->second;
        return true;
    }

    void PaintLineSample(QPainter& painter, const QRect& rect, int lineType) override
    {
        painted.push_back(lineType);
        painter.fillRect(rect.left() + 3, rect.center().y(), rect.width() - 6, 2, QColor(lineType, 0, 0));
    }

    std::optional<std::pair<int, int>> answer;
    std::vector<std::pair<int, int>> presets;
    std::vector<int> painted;
};

// Clicks the button, which opens the colour dialog, and chooses the colour there with OK.
inline bool ChooseColour(QPushButton& button, const QColor& colour)
{
    return WithModalDialog<QColorDialog>([&] { QTest::mouseClick(&button, Qt::LeftButton); },
                                         [&](QColorDialog& dialog) {
                                             dialog.setCurrentColor(colour);
                                             dialog.accept();
                                         });
}

}  // namespace qm::test
