/*
 * Enters the readers of texts and hatches and the painters of the sheet border and symbols in
 * their registries, each under its own key, then leaves the piling painters to their own
 * registration call.
 */
#include "draw/DrawingParts.h"

#include "document/JobParts.h"
#include "draw/JobHatches.h"
#include "draw/JobTexts.h"
#include "draw/PilingPainters.h"
#include "draw/PlanLayerPainters.h"
#include "draw/SheetBorder.h"
#include "draw/SymbolPainter.h"

namespace qm {

void RegisterDrawingParts()
{
    JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
    JobPartReaders::Register(JobPart::Hatches, ReadJobHatches);
    PlanLayerPainters::Register(PlanLayer::SheetBorder,
                                [](PlanPaintContext& context) { DrawSheetBorder(context); });
    PlanLayerPainters::Register(PlanLayer::Symbols, [](PlanPaintContext& context) { DrawSymbols(context); });
    RegisterPilingPainters();
}

}  // namespace qm
