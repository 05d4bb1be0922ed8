#pragma once

#include "common/NullValue.h"
#include "common/SheetPlacement.h"
#include "document/SelectionRanges.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Archive;
class CPointStore;
class CQm1Doc;

// The six kinds of string label, in their stored order.
enum StringLabelKind : std::size_t {
    kStringIdLabel,
    kAreaLabel,
    kBearingLabel,
    kDistanceLabel,
    kAngleLabel,
    kChainageLabel,
};
inline constexpr std::size_t kStringLabelKindCount = 6;

// How one kind of string label is drawn.
struct StringLabelStyle {
    std::int32_t on = 0;
    std::uint32_t colour = 0x008080;
    std::string font = "arial";
    std::string style;       // the font dialog's style name
    double size = 12.0;      // points on screen and paper
    double dwgHeight = 3.5;  // text height in drawing exports
    std::string layer;       // drawing-export layer
};

// The label accuracies, in their stored order (string IDs have none).
enum LabelAccuracyKind : std::size_t {
    kAreaAccuracy,
    kBearingAccuracy,
    kDistanceAccuracy,
    kAngleAccuracy,
    kChainageAccuracy,
};
inline constexpr std::size_t kLabelAccuracyCount = 5;

// The ten kinds of point text, in their stored order.
enum PointTextKind : std::size_t {
    kPointNumberText,
    kHeightText,
    kCodeText,
    kChainageText,
    kOffsetText,
    kDescriptionText,
    kDesignHeightText,
    kCutFillText,
    kEastingText,
    kNorthingText,
};
inline constexpr std::size_t kPointTextKindCount = 10;

// True for the kinds that store a number of decimals.
bool PointTextHasDecimals(PointTextKind kind);

// How one kind of point text is drawn.
struct PointTextStyle {
    std::int32_t on = 0;
    std::uint32_t pen = 0;
    std::string font = "arial";
    double height = 12.0;    // points
    double dwgHeight = 3.5;  // millimetres in drawing exports
    double xOffset = 2.0;    // millimetres
    double yOffset = 0.0;
    double angle = 0.0;  // degrees
    std::string layer;
    std::int32_t decimals = 0;  // kinds with decimals only
};

// The point symbols of the point-symbol setting.
inline constexpr int kSymbolByLayer = 0;
inline constexpr int kSymbolCross = 1;
inline constexpr int kSymbolCircle = 2;
inline constexpr int kSymbolDot = 3;
inline constexpr int kSymbolDoubleCircle = 4;

// The contour pens and layers, in their stored order.
enum ContourPenKind : std::size_t {
    kMajorPositivePen,
    kMajorNegativePen,
    kMajorLabelPen,
    kMinorPositivePen,
    kMinorNegativePen,
    kMinorLabelPen,
    kTrianglePen,
};
inline constexpr std::size_t kContourPenCount = 7;

// The contour line styles, in their stored order: major positive, major negative, minor positive,
// minor negative.
inline constexpr std::size_t kContourLineStyleCount = 4;
struct ContourLineStyle {
    std::int16_t lineType = 1;
    std::int16_t width = 1;
};

// One axis of a piling grid.
struct PilingAxis {
    double originEast = 0.0;
    double originNorth = 0.0;
    double bearing = 0.0;  // degrees
    std::string spacing = "10.0";
    std::string startLabel;
    std::int32_t count = 0;
    std::uint32_t reservedColour = 0;
    std::int32_t reservedFlag = 1;
};

// A piling grid of two axes; a first-axis origin of -1e15 means the grid is not defined.
struct PilingGridTable {
    std::array<PilingAxis, 2> axes;
};
inline constexpr std::size_t kPilingGridCount = 10;

// The plot-control parameters of a view: the sheet, the coordinate grid, contours and triangles, the
// string labels, the points and their texts, the selection of the points to plot and the piling
// grids. Every view owns one; the painters read its members directly, the plot sheet edits them,
// and it is kept as <job>.pcp, as numbered sets <job>.pcp<n> and as the Variable folder's defaults.
// The members are listed in their stored order.
class CPlotControlParams {
public:
    // Keeps the job context, takes the lowest easting and northing from the store and reads
    // <job>.pcp, or takes the defaults.
    CPlotControlParams(std::string drive, std::string folder, std::string job, CPointStore* store,
                       CQm1Doc* document);

    void SetDefaults();

    // --- Files ----------------------------------------------------------------------------------

    // Writes or reads the record. Reading a wrong marker or a version below 29 gives the defaults;
    // an archive error shows "Problem reading plot control parameters. Using Default Values" and
    // gives the defaults.
    void Serialize(Archive& archive);
    // Reads <job>.pcp; the defaults when it cannot be opened.
    void LoadJobFile();
    // Writes <job>.pcp through a temporary file; false, with the failure shown, when it could not.
    bool SaveJobFile();
    // Reads the set <job>.pcp<n> of any job into this job's record; the defaults when it cannot be
    // opened at the second attempt.
    void LoadNumberedSet(const std::string& drive, const std::string& folder, const std::string& job, int n);
    // Writes the set <job>.pcp<n> of this job, like SaveJobFile.
    bool SaveNumberedSet(int n);
    // Reads the Variable folder's defaults file; when it cannot be opened that is shown and the
    // built-in defaults are taken.
    void LoadDefaultsFile();
    // Writes the defaults file; false, with the failure shown, when it could not.
    bool SaveDefaultsFile();

    // The files, an existing file of the name in any case preferred.
    std::string JobFilePath() const;
    std::string NumberedSetPath(const std::string& drive, const std::string& folder, const std::string& job,
                                int n) const;
    static std::string DefaultsFilePath();
    // The drawing-export file of the plot, without extension: the export name up to the first '.'
    // of its last part; a name starting with a digit goes in the job folder after the job's name
    // (2 for the job smith: smith2), any other relative name in the job folder, an absolute name
    // stays as it is. Empty for an empty name and for a relative name that could leave the job
    // folder or names no file (a ".." part, control characters, nothing before the '.').
    std::string GetExportFilePath() const;

    // --- Selection lists ------------------------------------------------------------------------
    // Entries are addressed by position from 0. An index outside its list reads 0 or an empty text
    // and changes nothing.

    void AddPointRange(int from, int to, int include);
    int GetPointRangeFrom(int i) const;
    int GetPointRangeTo(int i) const;
    int IsPointRangeIncluded(int i) const;
    void SetPointRangeFrom(int i, int value);
    void SetPointRangeTo(int i, int value);
    void SetPointRangeIncluded(int i, int value);
    void RemovePointRange(int i);
    void ClearPointRanges();

    void AddCodeRange(const std::string& from, const std::string& to, int include);
    std::string GetCodeRangeFrom(int i) const;
    std::string GetCodeRangeTo(int i) const;
    int IsCodeRangeIncluded(int i) const;
    void SetCodeRangeFrom(int i, const std::string& value);
    void SetCodeRangeTo(int i, const std::string& value);
    void SetCodeRangeIncluded(int i, int value);
    void RemoveCodeRange(int i);
    void ClearCodeRanges();

    void AddLayerSelection(const std::string& layer, int include);
    std::string GetLayerSelectionName(int i) const;
    int IsLayerSelectionIncluded(int i) const;
    void SetLayerSelectionIncluded(int i, int value);
    void RemoveLayerSelection(int i);
    void ClearLayerSelections();

    // --- Preparing the strings for drawing ------------------------------------------------------
    // Run in this order before the strings are drawn.

    // Every string's width becomes the point symbol size and every vertex's kind the point symbol,
    // so that lines stop short of circle symbols.
    void ApplyPointSymbol();
    // Every vertex's bearing and distance label modes become 2 when those labels are on, else 0.
    void ApplyLabelModes();
    // Flags every segment (an arc counts once, on its centre vertex) for labelling, then clears the
    // flag of every segment that joins the same two points as a segment met later, so that a
    // boundary shared by several strings is labelled once.
    void MarkLabelledSegments();

    // --- Version and sheet ----------------------------------------------------------------------
    std::string m_versionMarker = "VERSION";
    std::int32_t m_version = 30;
    std::int32_t m_plotSetNumber = 1;
    std::string m_plotFileName = "untitled";
    double m_plotBearing = 90.0;  // bearing of the sheet's X direction, degrees
    double m_originEast = 0.0;
    double m_originNorth = 0.0;
    std::int32_t m_scale = 1000;  // 1:m_scale; 0 or less means no plot chosen
    double m_shiftX = 0.0;        // mm
    double m_shiftY = 0.0;
    double m_sheetX = 800.0;  // plot-window width, mm
    double m_sheetY = 500.0;  // plot-window height, mm
    std::int32_t m_export3d = 0;
    std::int32_t m_border = 0;
    std::string m_borderSymbol;
    std::int32_t m_sheetReserved = 0;

    // --- Coordinate grid ------------------------------------------------------------------------
    std::int32_t m_gridType = 0;  // 0 none, 1 ticks, 2 crosses, 3 lines
    double m_gridInterval = 10.0;
    std::int32_t m_gridAnnotation = 0;
    double m_tickLength = 5.0;
    std::uint32_t m_gridPen = 0;
    std::int32_t m_gridLineType = 1;
    std::int32_t m_gridLineWidth = 1;
    std::string m_gridLayer = "grid";
    std::uint32_t m_annotationColour = 0;
    std::string m_annotationFont = "arial";
    double m_annotationHeight = 12.0;  // points
    std::string m_annotationLayer = "grid";

    // --- Contours and triangles -----------------------------------------------------------------
    std::int32_t m_contours = 0;
    std::int32_t m_triangles = 0;
    std::int32_t m_majorLabels = 0;
    std::int32_t m_minorLabels = 0;
    std::array<std::uint32_t, kContourPenCount> m_contourPens{};
    std::array<ContourLineStyle, kContourLineStyleCount> m_contourLineStyles{};
    std::int32_t m_smoothing = 0;
    double m_smoothingFactor = 0.4;
    double m_majorLabelSize = 12.0;
    double m_minorLabelSize = 12.0;
    std::int32_t m_contourLabelDecimals = 1;
    std::array<std::string, kContourPenCount> m_contourLayers;

    // --- String annotation ----------------------------------------------------------------------
    std::int32_t m_strings = 1;
    std::array<StringLabelStyle, kStringLabelKindCount> m_stringLabels;
    std::array<double, kLabelAccuracyCount> m_labelAccuracy{};
    double m_shortLineTableX = 140.0;
    double m_shortLineTableY = 140.0;
    double m_shortArcTableX = 140.0;
    double m_shortArcTableY = 140.0;

    // --- Points ---------------------------------------------------------------------------------
    std::int32_t m_points = 1;
    std::int32_t m_pointSymbol = kSymbolCross;
    std::uint32_t m_pointPen = 0x0000FF;
    double m_pointSymbolSize = 2.5;  // mm
    std::string m_pointLayer = "PTS";
    std::int32_t m_selectionMode = 1;  // 0 by layer (the layers' plot switches), 1 by the lists
    std::vector<PointRange> m_pointRanges;
    std::vector<CodeRange> m_codeRanges;
    std::vector<LayerSelection> m_layerSelections;
    std::vector<std::pair<std::string, std::uint32_t>> m_stringNames;  // kept, never used
    std::int32_t m_usePointLayer = 1;
    std::array<PointTextStyle, kPointTextKindCount> m_pointTexts;

    // --- Piling ---------------------------------------------------------------------------------
    std::int32_t m_pilingGridNumber = 1;  // 0 hides the piling grids
    std::array<PilingGridTable, kPilingGridCount> m_pilingGrids;
    std::int32_t m_pileSymbols = 0;
    std::int32_t m_pileStyle = 0;
    double m_pileDistX = 10.0;
    double m_pileDistY = 10.0;
    double m_pileOffset = 1.0;
    double m_pileReserved = 1.0;
    double m_pileScale = 1.0;
    std::string m_designLocationFile;
    std::string m_surveyedLocationFile;
    std::int32_t m_designPilesFrom = 1;
    std::int32_t m_designPilesTo = 1000;
    std::int32_t m_surveyedPilesFrom = 1;
    std::int32_t m_surveyedPilesTo = 1000;
    std::int32_t m_snapPointsFrom = 1;
    std::int16_t m_pilingReserved = 0;

    // --- Not stored -----------------------------------------------------------------------------
    // The plot-window origin a click in plot-window mode sets.
    double m_plotWindowEast = 0.0;
    double m_plotWindowNorth = 0.0;

    // The job context.
    std::string m_drive;
    std::string m_folder;
    std::string m_job;
    CPointStore* m_store = nullptr;
    CQm1Doc* m_document = nullptr;
    double m_lowestEasting = kNullValue;
    double m_lowestNorthing = kNullValue;

private:
    // The stored form: its marker, the version written, and the oldest version read.
    static constexpr const char* kVersionMarker = "VERSION";
    static constexpr std::int32_t kStoredVersion = 30;
    static constexpr std::int32_t kOldestReadVersion = 29;

    // Reads or writes one field after another (see PlotControlParamsFile.cpp).
    class FieldTransfer;

    struct BuiltInDefaults {};
    // A record of the built-in constant defaults that keeps the job context and the plot-window
    // origin of another; SetDefaults completes it.
    CPlotControlParams(const CPlotControlParams& context, BuiltInDefaults);
    // The defaults of the tables: contour pens and layers, string labels, point texts, piling grids.
    void SetTableDefaults();

    // The fields after the version number, in their stored order.
    void TransferFields(FieldTransfer& io);
    // Reads the record from a file; false when the file cannot be read at all.
    bool ReadFile(const std::string& path);
    // Writes the record to a file through a temporary file; false with *error set when it could not.
    bool WriteFile(const std::string& path, std::string* error);
    // Writes <job>.pcp or a numbered set; false, with the failure shown, when it could not.
    bool SaveParametersTo(const std::string& path);

    // Calls visit(store, s) for every string s of every folder of the document, folders in list
    // order, after giving the string the point symbol size as its width.
    template <typename Visit>
    void ForEachString(Visit visit);
};

// Where the parameters put the world on the plot sheet.
SheetPlacement PlacementOf(const CPlotControlParams& plot);

}  // namespace qm
