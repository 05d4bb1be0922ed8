#pragma once

namespace qm {

// What the plan view's painters read and set of the view besides its transforms: the export and
// metafile recording in progress, the Escape flag and the land-grading sheet.
struct PlanDrawState {
    // 1 while the Export DXF, DWG or FPF command draws the plan into its collector.
    int m_exportingDxf = 0;
    int m_exportingDwg = 0;
    int m_exportingFpf = 0;
    // The reference device of a metafile recording: millimetres and pixels.
    int m_emfRefHorzSize = 0;
    int m_emfRefVertSize = 0;
    int m_emfRefHorzRes = 0;
    int m_emfRefVertRes = 0;
    // Set by Escape; a long drawing loop that sees it clears it and stops.
    int m_abort = 0;
    // Set while the view's land-grading sheet is open.
    int m_landGradingOpen = 0;
    // 1 once the view has said that the default printer's paper could not be read.
    int m_paperErrorShown = 0;

    bool IsExporting() const { return m_exportingDxf != 0 || m_exportingDwg != 0 || m_exportingFpf != 0; }
};

}  // namespace qm
