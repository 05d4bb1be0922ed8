#pragma once

#include "platform/DrawingTypes.h"
#include "surface/AreaPolygon.h"
#include "surface/SurfaceRecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

class CPointStore;
class DeviceContext;

// One surface of a job: which of the job's points its triangle model is formed from (point, code and
// layer selections), over which area (a rectangle, or area polygons), within which limits, and how
// its contours and height colours are drawn.
//
// Every setter, every removal of one entry and every addition made outside loading marks the
// surface modified; removing all entries of a list, removing the area polygons and adding colour
// bands do not. A list index outside its list reads as 0 or empty and changes nothing.
class CSurface {
public:
    CSurface() = default;

    // --- Kept with the surface (the pages and the callers read and write them directly) --------

    int m_modified = 0;
    // At most kSurfaceNameLength characters are stored.
    std::string m_name;
    // The area when area polygons are not used.
    double m_minEasting = 0.0;
    double m_maxEasting = 0.0;
    double m_minNorthing = 0.0;
    double m_maxNorthing = 0.0;
    // The lowest and highest reduced level of the points taken in; null (IsNullValue) while unset.
    double m_minLevel = 0.0;
    double m_maxLevel = 0.0;
    // 1 to kMaxSurfaces, unique in its list.
    std::int16_t m_number = 0;
    // A SurfaceType.
    std::int16_t m_type = kSurfaceNatural;
    float m_minPointDistance = 0.0f;
    // The longest triangle edge allowed; 0 for no check.
    float m_maxEdgeLength = 0.0f;
    // Non-zero: the area is given by the area polygons (stored as -1).
    std::int16_t m_useAreaPolygons = 0;

    // --- Set up from the job's points ------------------------------------------------------------

    // The defaults of a new surface of that type and number: extents and reduced levels of the
    // store's live points (heights by the type), with selections an include range of every live
    // point number and of every code, name "Surface<number>", the two distances, no polygons, and
    // the interval entries "minor" and "major" of 1 and 5 display units of unitCode over the levels.
    // Marks the surface modified.
    void SetDefaults(std::int16_t type, std::int16_t number, CPointStore& store, bool withSelections,
                     int unitCode);
    // Only while the minimum level is null: the extents and levels from the store, the levels of
    // interval entries 0 and 1, and the point and code ranges replaced by one include range each.
    void RefreshExtents(CPointStore& store);

    // "Natural", "Design", "Combined", "Difference", else "Unknown" (Contours only included).
    const char* GetTypeName() const;

    // Also set when any of the lists changed (see above).
    int IsModified() const { return m_modified; }
    void ClearModified() { m_modified = 0; }

    // --- Point ranges ----------------------------------------------------------------------------

    int GetPointRangeCount() const { return static_cast<int>(m_pointRanges.size()); }
    std::int32_t GetPointRangeFrom(int i) const;
    std::int32_t GetPointRangeTo(int i) const;
    std::int32_t GetPointRangeInclude(int i) const;
    void SetPointRangeFrom(int i, std::int32_t from);
    void SetPointRangeTo(int i, std::int32_t to);
    void SetPointRangeInclude(int i, std::int32_t include);
    void RemovePointRange(int i);
    void RemoveAllPointRanges() { m_pointRanges.clear(); }
    void AddPointRange(std::int32_t from, std::int32_t to, std::int32_t include, bool loading);
    const std::vector<PointRange>& PointRanges() const { return m_pointRanges; }

    // --- Code ranges (codes cut to kRangeCodeLength characters) ---------------------------------

    int GetCodeRangeCount() const { return static_cast<int>(m_codeRanges.size()); }
    std::string GetCodeRangeFrom(int i) const;
    std::string GetCodeRangeTo(int i) const;
    std::int32_t GetCodeRangeInclude(int i) const;
    void SetCodeRangeFrom(int i, const std::string& from);
    void SetCodeRangeTo(int i, const std::string& to);
    void SetCodeRangeInclude(int i, std::int32_t include);
    void RemoveCodeRange(int i);
    void RemoveAllCodeRanges() { m_codeRanges.clear(); }
    void AddCodeRange(const std::string& from, const std::string& to, std::int32_t include, bool loading);
    const std::vector<CodeRange>& CodeRanges() const { return m_codeRanges; }

    // --- Layer selections (names cut to kSelectionLayerLength characters) -----------------------

    int GetLayerSelectionCount() const { return static_cast<int>(m_layerSelections.size()); }
    std::string GetLayerName(int i) const;
    std::int32_t GetLayerInclude(int i) const;
    void SetLayerInclude(int i, std::int32_t include);
    void RemoveLayerSelection(int i);
    void RemoveAllLayerSelections() { m_layerSelections.clear(); }
    void AddLayerSelection(const std::string& name, std::int32_t include, bool loading);
    const std::vector<LayerSelection>& LayerSelections() const { return m_layerSelections; }

    // --- Contour intervals (entry 0 "minor", entry 1 "major"); 0 for an entry that is missing ---

    int GetContourIntervalCount() const { return static_cast<int>(m_contourIntervals.size()); }
    double GetContourInterval(int i) const;
    double GetContourMin(int i) const;
    double GetContourMax(int i) const;
    void SetContourInterval(int i, double interval);
    void SetContourMin(int i, double level);
    void SetContourMax(int i, double level);
    void RemoveContourInterval(int i);
    void RemoveAllContourIntervals() { m_contourIntervals.clear(); }
    // The name is cut to kIntervalNameLength characters.
    void AddContourInterval(double interval, const std::string& name, double minLevel, double maxLevel,
                            bool loading);
    const std::vector<ContourInterval>& ContourIntervals() const { return m_contourIntervals; }

    // --- Colours ---------------------------------------------------------------------------------

    int GetColorBandCount() const { return static_cast<int>(m_colourBands.size()); }
    // False, with nothing written, for a band that does not exist.
    bool GetColorBand(int i, double* upperHeight, std::uint32_t* colour) const;
    void RemoveAllColorBands() { m_colourBands.clear(); }
    // Never marks the surface modified.
    void AddColorBand(double upperHeight, std::uint32_t colour);
    const std::vector<ColourBand>& ColourBands() const { return m_colourBands; }
    // The switches store 1 for any non-zero value.
    bool GetUseColors() const { return m_useColours != 0; }
    void SetUseColors(std::int16_t on);
    bool GetShowLegend() const { return m_showLegend != 0; }
    void SetShowLegend(std::int16_t on);
    double GetLegendEasting() const { return m_legendEasting; }
    void SetLegendEasting(double easting);
    double GetLegendNorthing() const { return m_legendNorthing; }
    void SetLegendNorthing(double northing);

    // --- Area polygons ---------------------------------------------------------------------------

    int GetAreaPolygonCount() const { return static_cast<int>(m_areaPolygons.size()); }
    // The vertex count of polygon i; 0 when it does not exist.
    int GetAreaPolygonSize(int i) const;
    // The vertices of polygon i; false (outputs emptied) when it does not exist.
    bool GetAreaPolygon(int i, std::vector<double>& eastings, std::vector<double>& northings) const;
    const std::vector<CAreaPolygon>& AreaPolygons() const { return m_areaPolygons; }
    void RemoveAllAreaPolygons() { m_areaPolygons.clear(); }
    // A polygon through device points of a view whose lower-left corner lies at the origin, scale
    // device units to the metre, the first point repeated as the last.
    void AddAreaPolygonFromScreen(std::span<const DcPoint> points, double originEasting,
                                  double originNorthing, double scale, int clientHeight);
    // A polygon through the points of those numbers; a number not in the store gives no vertex.
    void AddAreaPolygonFromPoints(const std::vector<std::int32_t>& pointNumbers, CPointStore& store);
    // A polygon read from the surfaces file.
    void AddAreaPolygon(CAreaPolygon polygon, bool loading);
    // The polygons as open polylines through their vertices when they are in use, else the area's
    // rectangle closed, in the pen selected in dc, with the black pen selected after each; device
    // positions of a view as AddAreaPolygonFromScreen. Returns 1.
    int DrawAreaPolygons(DeviceContext& dc, double originEasting, double originNorthing, double scale,
                         int clientHeight) const;

private:
    void MarkModified(bool loading)
    {
        if (!loading)
            m_modified = 1;
    }

    std::vector<CAreaPolygon> m_areaPolygons;
    std::vector<PointRange> m_pointRanges;
    std::vector<CodeRange> m_codeRanges;
    std::vector<LayerSelection> m_layerSelections;
    std::vector<ContourInterval> m_contourIntervals;
    std::vector<ColourBand> m_colourBands;
    std::uint8_t m_useColours = 0;
    std::uint8_t m_showLegend = 0;
    double m_legendEasting = 0.0;
    double m_legendNorthing = 0.0;
};

// Adds the interval entries "minor" of 1 and "major" of 5 display units of unitCode (in metres), each
// over the surface's levels, as a change.
void AddDefaultContourIntervals(CSurface& surface, int unitCode);

// The parameters of a surface merged from first and second: no polygons, selections or interval
// entries of its own, the levels spanning both, and entries "minor" of 1 and "major" of 5 (metres)
// over them. The rest of merged stays.
void CombineSurfaceParams(const CSurface& first, const CSurface& second, CSurface& merged);

}  // namespace qm
