/*
 * Keeps one painter for each plan layer and runs it on request; registering a layer again replaces
 * its painter.
 */
#include "draw/PlanLayerPainters.h"

#include <array>

namespace qm {

namespace {

std::array<PlanLayerPainter, kPlanLayerCount>& Painters()
{
    // Created on first use, so registration works even during the start-up of other static
    // objects.
    static std::array<PlanLayerPainter, kPlanLayerCount> painters;
    return painters;
}

}  // namespace

void PlanLayerPainters::Register(PlanLayer layer, PlanLayerPainter painter)
{
    Painters()[static_cast<std::size_t>(layer)] = std::move(painter);
}

void PlanLayerPainters::Unregister(PlanLayer layer)
{
    Painters()[static_cast<std::size_t>(layer)] = nullptr;
}

void PlanLayerPainters::Paint(PlanLayer layer, PlanPaintContext& context)
{
    const PlanLayerPainter& painter = Painters()[static_cast<std::size_t>(layer)];
    if (painter)
        painter(context);
}

}  // namespace qm
