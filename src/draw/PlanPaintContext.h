#pragma once

#include "draw/DrawingAbortCheck.h"
#include "draw/WorldDC.h"

#include <optional>

namespace qm {

class CDrawingExport;
class CPlotControlParams;
class CQm1Doc;
class DeviceContext;
class PlanViewTransforms;
struct ApplicationOptions;
struct PlanDrawState;
struct ViewDisplaySettings;

// What the plan view's painters draw with: the target, the job, the view's transforms, state and
// display settings, its plot-control parameters, the program's screen-text and background settings,
// the client area and the Escape check of long loops. On the screen the transforms give pixels; on
// paper WorldToSheet gives sheet millimetres and the context is in 0.1 mm with y upwards.
struct PlanPaintContext {
    DeviceContext* dc = nullptr;  // none while drawing into an export collector
    CQm1Doc& document;
    PlanViewTransforms& transforms;
    PlanDrawState& state;
    const ViewDisplaySettings& display;
    CPlotControlParams& plot;
    const ApplicationOptions& options;
    ViewClientSize client;
    DrawingAbortCheck& abort;
    // The default printer's paper in millimetres, for the outline of the printed page on the screen;
    // none when there is no default printer.
    std::optional<DcSize> defaultPaperMm;
    // The drawing-export collector the painters add to instead of drawing (dc none); none otherwise.
    CDrawingExport* collector = nullptr;

    bool IsPrinting() const;
    // Drawing into a drawing-export collector, in world coordinates.
    bool IsExporting() const { return collector != nullptr; }
    // Drawing into a metafile for Export EMF (Symbol), with the transforms in its units.
    bool IsRecordingMetafile() const;
    // Drawing on the screen while the program's background colour is black (see ShownColour); a
    // metafile takes the colours of paper.
    bool OnBlackScreen() const;
};

}  // namespace qm
