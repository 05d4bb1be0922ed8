#include "draw/DrawingParts.h"

#include "document/JobParts.h"
#include "draw/JobHatches.h"
#include "draw/JobTexts.h"

namespace qm {

void RegisterDrawingParts()
{
    JobPartReaders::Register(JobPart::Texts, ReadJobTexts);
    JobPartReaders::Register(JobPart::Hatches, ReadJobHatches);
}

}  // namespace qm
