#include "draw/SymbolPainter.h"

#include "common/DeviceMapping.h"
#include "common/WorldExtents.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "draw/PlanPaintContext.h"
#include "draw/ScreenColour.h"
#include "draw/SymbolLibrary.h"
#include "draw/SymbolLibraryFile.h"
#include "draw/SymbolPictures.h"
#include "exchange/DrawingExport.h"
#include "jobdb/PointStore.h"
#include "platform/AsciiCase.h"
#include "platform/DeviceContext.h"
#include "platform/MetafilePlayer.h"
#include "platform/ProgramFolders.h"
#include "plot/PlotControlParams.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace qm {

namespace {

// What a symbol without a library entry is drawn with.
const SymbolDef kDefaultValues{};
// A screen rectangle wider than this is not drawn; one narrower and lower than the dot size is a dot.
constexpr int kWidestOnScreen = 30000;
constexpr int kDotSize = 2;
// Rotations within this of 90 degrees draw the picture upright.
constexpr double kUprightRotation = 90.0;
constexpr double kUprightTolerance = 1.0;
constexpr double kTenthsPerMm = 10.0;
constexpr std::size_t kNotFound = 0xFFFF;
// Heights of a larger magnitude are missing: such a symbol is exported at height 0.
constexpr double kLargestHeight = 1e10;

bool HasPictureExtension(const std::string& upperName)
{
    return upperName.find(".WMF") != std::string::npos || upperName.find(".EMF") != std::string::npos;
}

struct WorldPosition {
    double east = 0.0;
    double north = 0.0;
};

// The name upper-cased and, without an extension, completed from the library or with ".wmf".
void CompleteName(SymbolUse& symbol, const SymbolLibrary& library)
{
    symbol.fileName = UpperAscii(std::move(symbol.fileName));
    if (HasPictureExtension(symbol.fileName))
        return;
    if (const SymbolDef* entry = library.FindByStem(symbol.fileName))
        symbol.fileName = entry->name;
    else
        symbol.fileName += ".wmf";
}

// Where the symbol sits: on its point (number 1 or more), with the point's height, or at its own
// position at height 0. None when its point is gone.
std::optional<WorldPosition> PositionOf(const SymbolUse& symbol, CPointStore& store, double* height = nullptr)
{
    if (height != nullptr)
        *height = 0.0;
    if (symbol.pointNumber < 1)
        return WorldPosition{symbol.easting, symbol.northing};
    const std::uint16_t record = store.FindByNumber(symbol.pointNumber);
    if (record == kNotFound)
        return std::nullopt;
    if (height != nullptr) {
        const double z = store.GetHeight(record);
        *height = std::fabs(z) > kLargestHeight ? 0.0 : z;
    }
    return WorldPosition{store.GetEasting(record), store.GetNorthing(record)};
}

// Hands each placed symbol to the drawing-export collector by name, on the layer of its name
// before the first ".", its library width times its scale as the scale.
void ExportSymbols(PlanPaintContext& context, const SymbolLibrary& library, std::vector<SymbolUse>& symbols)
{
    CDrawingExport& collector = *context.collector;
    for (SymbolUse& symbol : symbols) {
        if (context.abort.Poll())
            break;
        CompleteName(symbol, library);
        const SymbolDef* entry = library.FindByName(symbol.fileName);
        const SymbolDef& values = entry != nullptr ? *entry : kDefaultValues;
        double height = 0.0;
        const std::optional<WorldPosition> position =
            PositionOf(symbol, context.document.m_pointStore, &height);
        if (!position)
            continue;
        const std::size_t dot = symbol.fileName.find('.');
        const std::string layer = symbol.fileName.substr(0, dot);
        if (dot == std::string::npos)
            symbol.fileName += ".wmf";
        collector.AddSymbol(layer, symbol.fileName, position->east, position->north, height,
                            values.width * symbol.scale, symbol.rotation);
    }
}

class SymbolPainter {
public:
    SymbolPainter(PlanPaintContext& context, const SymbolLibrary& library, std::string variableFolder)
        : context_(context), dc_(*context.dc), transforms_(context.transforms), library_(library),
          variableFolder_(std::move(variableFolder)), printing_(context.IsPrinting()),
          placement_(PlacementOf(context.plot))
    {
    }

    void Run(std::vector<SymbolUse>& symbols)
    {
        for (SymbolUse& symbol : symbols) {
            if (context_.abort.Poll())
                break;
            Draw(symbol);
        }
    }

private:
    void Draw(SymbolUse& symbol)
    {
        CompleteName(symbol, library_);
        const SymbolDef* entry = library_.FindByName(symbol.fileName);
        const SymbolDef& values = entry != nullptr ? *entry : kDefaultValues;
        const std::optional<WorldPosition> position = PositionOf(symbol, context_.document.m_pointStore);
        if (!position)
            return;
        const double scale = symbol.scale;
        const WorldPosition centre{position->east - values.insertX * scale,
                                   position->north - values.insertY * scale};
        const std::optional<DcRect> rect =
            printing_ ? PrinterRect(centre, values, scale) : ScreenRect(centre, values, scale);
        if (!rect)
            return;
        const std::shared_ptr<const Metafile> picture = PictureOf(symbol.fileName);
        if (!picture)
            return;
        PlayMetafile(*picture, dc_, *rect, TurnOf(symbol.rotation));
    }

    // Tenths of a sheet millimetre, y up, about the centre's sheet position: a scaled entry's size
    // at the plot scale (measured along the sheet, so that a turned plot keeps it), another's its
    // size in sheet millimetres.
    std::optional<DcRect> PrinterRect(WorldPosition centre, const SymbolDef& values, double scale) const
    {
        double sheetX = centre.east;
        double sheetY = centre.north;
        if (!transforms_.WorldToSheet(sheetX, sheetY, placement_))
            return std::nullopt;
        const int cx = TruncateToDevice(sheetX * kTenthsPerMm);
        const int cy = TruncateToDevice(sheetY * kTenthsPerMm);
        const double halfWidth = values.width * scale * 0.5;
        const double halfHeight = values.height * scale * 0.5;
        int left = 0;
        int bottom = 0;
        if (values.scaled == 1) {
            left = TruncateToDevice((sheetX - SheetLength(centre, halfWidth, 0.0)) * kTenthsPerMm);
            bottom = TruncateToDevice((sheetY - SheetLength(centre, 0.0, halfHeight)) * kTenthsPerMm);
        } else {
            left = TruncateToDevice(cx - halfWidth * kTenthsPerMm);
            bottom = TruncateToDevice(cy - halfHeight * kTenthsPerMm);
        }
        return DcRect{left, 2 * cy - bottom, 2 * cx - left, bottom};
    }

    // The length on the sheet, in millimetres, of a step on the ground from a position.
    double SheetLength(WorldPosition from, double dE, double dN) const
    {
        double fromX = from.east;
        double fromY = from.north;
        double toX = from.east + dE;
        double toY = from.north + dN;
        transforms_.WorldToSheet(fromX, fromY, placement_);
        transforms_.WorldToSheet(toX, toY, placement_);
        return std::hypot(toX - fromX, toY - fromY);
    }

    // Pixels (or the metafile's units), y down; none for a symbol off the window, too wide, or drawn
    // as a dot.
    std::optional<DcRect> ScreenRect(WorldPosition centre, const SymbolDef& values, double scale)
    {
        const double x0 = centre.east - values.width * scale * 0.5;
        const double y0 = centre.north - values.height * scale * 0.5;
        const WorldExtents shown = ShownWorld();
        if (x0 > shown.maxE || y0 > shown.maxN || 2 * centre.east - x0 < shown.minE ||
            2 * centre.north - y0 < shown.minN)
            return std::nullopt;
        const int cx = TruncateToDevice(transforms_.WorldToScreenX(centre.east));
        const int cy = TruncateToDevice(transforms_.WorldToScreenY(centre.north));
        const int sx0 = TruncateToDevice(transforms_.WorldToScreenX(x0));
        const int sy0 = TruncateToDevice(transforms_.WorldToScreenY(y0));
        const long width = std::labs(2L * cx - 2L * sx0);
        if (width > kWidestOnScreen)
            return std::nullopt;
        if (width < kDotSize && std::labs(static_cast<long>(cy) - sy0) < kDotSize) {
            dc_.SetPixel({cx, cy}, ShownColour(0, context_.OnBlackScreen()));
            return std::nullopt;
        }
        return DcRect{sx0, 2 * cy - sy0, 2 * cx - sx0, sy0};
    }

    // The world the target shows: the view's window, or what a metafile records.
    WorldExtents ShownWorld() const
    {
        if (transforms_.m_emfExport == 1)
            return {transforms_.m_emfMinE, transforms_.m_emfMaxE, transforms_.m_emfMinN,
                    transforms_.m_emfMaxN};
        return transforms_.Window();
    }

    // The player's turn for a rotation given as a bearing: clockwise as seen on the y-down screen and
    // on the y-up sheet alike.
    double TurnOf(double rotation) const
    {
        if (std::abs(rotation - kUprightRotation) < kUprightTolerance)
            return 0.0;
        return printing_ ? rotation - kUprightRotation : kUprightRotation - rotation;
    }

    // The picture of a name, looked for once a drawing: names that differ in case share a file.
    std::shared_ptr<const Metafile> PictureOf(const std::string& name)
    {
        const auto [path, named] = paths_.try_emplace(name);
        if (named)
            path->second = CachedSymbolPicturePath(variableFolder_, name);
        if (path->second.empty())
            return nullptr;
        const auto [picture, loaded] = pictures_.try_emplace(path->second, nullptr);
        if (loaded)
            picture->second = CachedSymbolPicture(path->second);
        return picture->second;
    }

    PlanPaintContext& context_;
    DeviceContext& dc_;
    const PlanViewTransforms& transforms_;
    const SymbolLibrary& library_;
    const std::string variableFolder_;
    const bool printing_;
    const SheetPlacement placement_;
    std::unordered_map<std::string, std::string> paths_;
    std::unordered_map<std::string, std::shared_ptr<const Metafile>> pictures_;
};

}  // namespace

void DrawSymbols(PlanPaintContext& context, const SymbolLibrary& library)
{
    std::string variableFolder = VariableFolder();
    if (variableFolder.empty())
        return;
    if (context.IsExporting()) {
        ExportSymbols(context, library, context.document.GetSymbolsUsed());
        return;
    }
    if (context.dc == nullptr)
        return;
    SymbolPainter(context, library, std::move(variableFolder)).Run(context.document.GetSymbolsUsed());
}

void DrawSymbols(PlanPaintContext& context)
{
    const std::shared_ptr<const SymbolLibrary> library = CurrentSymbolLibrary();
    DrawSymbols(context, *library);
}

}  // namespace qm
