#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/TrianglePainter.h"
#include "surface/Triangulator.h"

#include <vector>

namespace qm {

namespace {

// Triangles drawn at once as Form Model makes them, between two looks at the user interface.
constexpr std::size_t kTrianglesPerBatch = 2000;

}  // namespace

void CQm1View::OnFormModel()
{
    CQm1Doc* document = GetDocument();
    CTriangulator* triangulator = document == nullptr ? nullptr : TriangulatorOf(*document);
    if (triangulator == nullptr)
        return;
    triangulator->ClearReport();

    // The new triangles are shown as they come, a batch at a time, over the scene.
    std::vector<WorldLine> batch;
    const auto drawBatch = [this, &batch] {
        if (batch.empty())
            return;
        DrawWorldLines(batch);
        batch.clear();
        UiServices::Current().ProcessPendingEvents();
    };
    const int formed = triangulator->FormModel(
        *document, m_display.m_surfaceNumber,
        [&batch, &drawBatch](double e1, double n1, double e2, double n2, double e3, double n3) {
            batch.push_back({e1, n1, e2, n2, kScreenTriangleColour});
            batch.push_back({e2, n2, e3, n3, kScreenTriangleColour});
            batch.push_back({e3, n3, e1, n1, kScreenTriangleColour});
            if (batch.size() >= 3 * kTrianglesPerBatch)
                drawBatch();
        });
    drawBatch();
    if (formed == 0)
        return;

    m_display.m_showTriangles = 1;
    MergeBreaklinesIntoModel(*document, *triangulator);
}

}  // namespace qm
