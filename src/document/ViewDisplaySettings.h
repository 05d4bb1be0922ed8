#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Archive;

// What a view shows of the points: the Modes display switches of one view with their ranges,
// the view's surface and its height interpolation. The job's <job>.mde keeps one record of these.
// At most one of the label switches (numbers to cut/fill) is set at a time.
struct ViewDisplaySettings {
    int m_showPoints = 1;
    int m_pointsInRange = 0;
    int m_pointsFrom = -1;  // -1: the job's lowest number
    int m_pointsTo = -1;    // -1: the job's highest number
    int m_showNumbers = 0;
    int m_numbersInRange = 0;
    int m_numbersFrom = -1;
    int m_numbersTo = -1;
    int m_showHeights = 0;
    int m_heightsInRange = 0;
    double m_heightsFrom = 0.0;
    double m_heightsTo = 0.0;
    int m_showCodes = 0;
    int m_codesInRange = 0;  // not kept in <job>.mde
    std::string m_codesFrom;
    std::string m_codesTo;
    int m_showDescriptions = 0;
    int m_showLayerNames = 0;
    int m_showRoadNumbers = 0;
    int m_roadNumbersInRange = 0;
    int m_roadNumbersFrom = 0;
    int m_roadNumbersTo = 0;
    int m_showChainages = 0;
    int m_chainagesInRange = 0;
    double m_chainagesFrom = 0.0;
    double m_chainagesTo = 0.0;
    int m_showOffsets = 0;
    int m_showDesignHeights = 0;
    int m_showCutFill = 0;
    int m_spareDisplayFlag = 0;
    int m_displaySwitch = 0;
    int m_showTriangles = 0;
    int m_showContours = 1;
    int m_showSymbols = 1;
    int m_displayByLayer = -1;  // non-zero: points drawn by their layer's settings
    int m_showAreaPolygons = 0;
    std::int16_t m_surfaceNumber = 1;
    int m_interpolateFromContours = 0;

    // A point-label switch (m_showNumbers to m_showCutFill) goes off when it is on; else on, and every
    // other label switch off.
    void ToggleLabel(int ViewDisplaySettings::*label);

    // The record as <job>.mde holds it (every field above but m_codesInRange, in that order).
    void Store(Archive& archive) const;
    // Reads the record; the settings change only when the whole record could be read.
    void Load(Archive& archive);
};

}  // namespace qm
