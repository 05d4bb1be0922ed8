#pragma once

#include "platform/DrawingTypes.h"

#include <string>

namespace qm {

struct PlanPaintContext;

// The description every recorded metafile carries.
inline constexpr const char* kMetafileDescription = "QMK";
// Shown when the metafile cannot be made or written, with the system's error number.
inline constexpr const char* kMetafileNotCreated = "Metafile could not be created\nwindows error# %d";

// Records the plan into the enhanced metafile fileName, as Export EMF (Symbol) asks: the reference
// device is the context's (its size in millimetres and in pixels go into the view's draw state and
// the metafile's header), frame is the metafile's frame in 0.01 mm (the print extent at 100 units a
// metre, which the export's transforms draw in: 1:1000, a metre of the job a millimetre), and the
// description is kMetafileDescription. The painters draw into the metafile as onto the screen, but
// in the colours of paper and without the screen's own marks (area polygons, the printed page's
// outline, the selected points and strings). The file is replaced only by a complete, checked
// write; when it cannot be made, or a write or its closing fails, kMetafileNotCreated is shown and
// no file of the recording is left. The recording is over either way: the transforms' m_emfExport is
// cleared, and context.dc is the context's own device again.
void RecordPlanMetafile(PlanPaintContext& context, const DcRect& frame, const std::string& fileName);

}  // namespace qm
