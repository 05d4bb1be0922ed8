#include "document/Qm1Doc.h"
#include "platform/DeviceContext.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/TrianglePainter.h"
#include "surface/Triangulator.h"

#include <array>
#include <cmath>
#include <vector>

namespace qm {

namespace {

// Triangles drawn at once as Form Model makes them, between two looks at the user interface.
constexpr std::size_t kTrianglesPerBatch = 2000;
constexpr double kScreenLimit = 32000.0;

}  // namespace

void CQm1View::OnFormModel()
{
    CQm1Doc* document = GetDocument();
    CTriangulator* triangulator = document == nullptr ? nullptr : TriangulatorOf(*document);
    if (triangulator == nullptr)
        return;
    triangulator->ClearReport();

    // The new triangles are shown as they come, a batch at a time, over the scene.
    std::vector<std::array<double, 6>> batch;
    const auto drawBatch = [this, &batch] {
        if (batch.empty())
            return;
        DrawOnClient([this, &batch](DeviceContext& dc) {
            dc.SelectPen(Pen{PenStyle::Solid, 1, kScreenTriangleColour});
            for (const auto& corners : batch)
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::size_t next = (k + 1) % 3;
                    const double x[2] = {m_transforms.WorldToScreenX(corners[2 * k]),
                                         m_transforms.WorldToScreenX(corners[2 * next])};
                    const double y[2] = {m_transforms.WorldToScreenY(corners[2 * k + 1]),
                                         m_transforms.WorldToScreenY(corners[2 * next + 1])};
                    if (!(std::abs(x[0]) <= kScreenLimit && std::abs(x[1]) <= kScreenLimit &&
                          std::abs(y[0]) <= kScreenLimit && std::abs(y[1]) <= kScreenLimit))
                        continue;
                    dc.MoveTo({static_cast<int>(x[0]), static_cast<int>(y[0])});
                    dc.LineTo({static_cast<int>(x[1]), static_cast<int>(y[1])});
                }
        });
        batch.clear();
        UiServices::Current().ProcessPendingEvents();
    };
    const int formed = triangulator->FormModel(
        *document, m_display.m_surfaceNumber,
        [&batch, &drawBatch](double e1, double n1, double e2, double n2, double e3, double n3) {
            batch.push_back({e1, n1, e2, n2, e3, n3});
            if (batch.size() >= kTrianglesPerBatch)
                drawBatch();
        });
    drawBatch();
    if (formed == 0)
        return;

    m_display.m_showTriangles = 1;
    MergeBreaklinesIntoModel(*document, *triangulator);
}

}  // namespace qm
