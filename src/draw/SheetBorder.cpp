/*
 * Draws the border of a printed sheet, either by playing a stored picture or as a plain frame. The
 * overload taking a context gathers the border name, library and folder and passes them to the
 * other, which falls back to the frame when the name is empty or no picture loads.
 */
#include "draw/SheetBorder.h"

#include "common/DeviceMapping.h"
#include "draw/PlanPaintContext.h"
#include "draw/SymbolLibrary.h"
#include "draw/SymbolLibraryFile.h"
#include "draw/SymbolPictures.h"
#include "platform/AsciiCase.h"
#include "platform/DeviceContext.h"
#include "platform/MetafilePlayer.h"
#include "platform/ProgramFolders.h"
#include "plot/PlotControlParams.h"

namespace qm {

namespace {

constexpr int kTenthsPerMm = 10;

// The picture of the first entry of that name that loads; none when none does.
std::shared_ptr<const Metafile> BorderPicture(const std::string& borderName, const SymbolLibrary& library,
                                              const std::string& variableFolder, const SymbolDef*& entry)
{
    for (const SymbolDef& candidate : library.Symbols()) {
        if (!EqualIgnoringAsciiCase(candidate.name, borderName))
            continue;
        // The path is built from the name asked for, not from the entry's own spelling; the entry
        // supplies only the size.
        const std::string path = CachedSymbolPicturePath(variableFolder, borderName);
        if (std::shared_ptr<const Metafile> picture = path.empty() ? nullptr : CachedSymbolPicture(path)) {
            entry = &candidate;
            return picture;
        }
    }
    return nullptr;
}

void DrawFrame(DeviceContext& dc)
{
    // A width of 210 mm gives 10 * 210 - 1 = 2099, one unit inside the far edge, as 1 is at the
    // near edge.
    const int right = kTenthsPerMm * dc.GetDeviceCaps(DeviceCap::HorzSize) - 1;
    const int top = kTenthsPerMm * dc.GetDeviceCaps(DeviceCap::VertSize) - 1;
    const Pen previous = dc.SelectPen(Pen{PenStyle::Solid, kSheetFrameWidth, Rgb{0, 0, 0}});
    dc.Polyline({{1, 1}, {right, 1}, {right, top}, {1, top}, {1, 1}});
    dc.SelectPen(previous);
}

}  // namespace

void DrawSheetBorder(DeviceContext& dc, const std::string& borderName, const SymbolLibrary& library,
                     const std::string& variableFolder)
{
    if (!dc.IsPrinting())
        return;
    const SymbolDef* entry = nullptr;
    const std::shared_ptr<const Metafile> picture =
        borderName.empty() ? nullptr : BorderPicture(borderName, library, variableFolder, entry);
    if (!picture) {
        DrawFrame(dc);
        return;
    }
    // The entry is set only together with a picture, so it is not null here. A width of 420 gives
    // (420 + 1) * 10 = 4210, and from the left edge at 10 the picture spans 4200 units, or 420 mm.
    const int right = TruncateToDevice((entry->width + 1.0) * kTenthsPerMm);
    const int top = TruncateToDevice((entry->height + 1.0) * kTenthsPerMm);
    PlayMetafile(*picture, dc, DcRect{kTenthsPerMm, top, right, kTenthsPerMm});
}

void DrawSheetBorder(PlanPaintContext& context)
{
    if (context.dc != nullptr)
        DrawSheetBorder(*context.dc, context.plot.m_borderSymbol, *CurrentSymbolLibrary(), VariableFolder());
}

}  // namespace qm
