#pragma once

#include "document/StringClassDef.h"

#include <vector>

namespace qm {

class CDrawingExport;
class CShortLineTable;
class DeviceContext;
class DrawingAbortCheck;

// What the string painters of a folder draw with, filled by the string drawing pass before the
// painters run (read-only to them). Screen coordinates are pixels with y down from the window's
// lower-left world corner; printer coordinates are sheet millimetres with y up (the device takes
// tenths); an export takes world coordinates.
struct StringDrawingState {
    DeviceContext* m_dc = nullptr;       // none while drawing only into the export collector
    CDrawingExport* m_export = nullptr;  // the collector of a drawing export, none otherwise
    int m_exporting = 0;
    int m_printing = 0;
    // Screen: the view's lower-left and upper-right world corners. Printing: the plot origin and the
    // opposite sheet corner.
    double m_windowMinE = 0.0;
    double m_windowMinN = 0.0;
    double m_windowMaxE = 0.0;
    double m_windowMaxN = 0.0;
    // Printing: the world extent of the four sheet corners.
    double m_sheetMinE = 0.0;
    double m_sheetMinN = 0.0;
    double m_sheetMaxE = 0.0;
    double m_sheetMaxN = 0.0;
    double m_sheetShiftX = 0.0;  // mm
    double m_sheetShiftY = 0.0;
    double m_screenScale = 1.0;   // pixels per metre
    double m_plotScale = 1000.0;  // N of 1:N
    double m_plotRotation = 0.0;  // radians; pi/2 leaves north up
    double m_clientHeight = 0.0;  // pixels
    int m_distanceUnit = 0;       // the job's distance output unit
    int m_bearingOutput = 0;      // the job's bearing output mode (non-zero: quadrant bearings)
    // Label rounding steps.
    double m_distanceStep = 0.001;
    double m_bearingStep = 0.0001;
    double m_chainageStep = 0.001;
    double m_angleStep = 0.0001;
    double m_areaStep = 0.001;
    // The application's background colour is black (see OnBlackScreen).
    bool m_blackBackground = false;
    const std::vector<CStringClassDef>* m_classDefs = nullptr;
    CShortLineTable* m_shortLines = nullptr;
    // Polled once a string by the painters; a true poll (Escape) stops the painter. None: no
    // polling.
    DrawingAbortCheck* m_abort = nullptr;

    // Drawing on the screen with a black background: black lines and labels are drawn white there
    // (ShownColour); on paper and in exports they keep their colours.
    bool OnBlackScreen() const { return m_blackBackground && m_dc != nullptr && m_printing == 0; }
};

}  // namespace qm
