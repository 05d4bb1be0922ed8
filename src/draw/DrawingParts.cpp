#include "draw/DrawingParts.h"

#include "document/JobParts.h"
#include "draw/JobHatches.h"
#include "draw/JobTexts.h"
#include "draw/PlanLayerPainters.h"
#include "draw/SelectedStringPainter.h"
#include "draw/StringDrawingPass.h"
#include "draw/TextPainter.h"

namespace qm {

void RegisterDrawingParts()
{
    JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
    JobPartReaders::Register(JobPart::Hatches, ReadJobHatches);
    PlanLayerPainters::Register(PlanLayer::Strings, DrawLotLines);
    PlanLayerPainters::Register(PlanLayer::Texts, DrawTextItems);
    PlanLayerPainters::Register(PlanLayer::SelectedStrings, DrawSelectedStrings);
}

}  // namespace qm
