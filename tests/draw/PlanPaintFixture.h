#pragma once

#include "document/ApplicationOptions.h"
#include "document/PlanViewTransforms.h"
#include "document/Qm1Doc.h"
#include "document/ViewDisplaySettings.h"
#include "draw/DrawingAbortCheck.h"
#include "draw/PlanDrawState.h"
#include "draw/PlanPaintContext.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/RecordingDeviceContext.h"
#include "plot/PlotControlParams.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A job "job" in a temporary folder opened in a document, with what the plan painters are given:
// the view's transforms, state and display settings, the plot-control parameters (defaults, unless
// the job holds a job.pcp) and the program's screen settings. The user interface is scripted.
class PlanPaintFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the job's points and layers, opens it and makes the plot parameters.
    void OpenJob(const std::vector<CPointRecord>& records, const std::vector<std::string>& layers = {"0"});
    // The screen window: world (minE, minN) at the client's lower left, pxPerMetre pixels a metre.
    void ShowWindow(double minE, double minN, double pxPerMetre, int clientWidth = 800,
                    int clientHeight = 600);
    // The layer record of a layer index of the open job.
    CLayerRecord& Layer(int index);
    // A string in the pen's colour through points 1, 2 and 3, selected, in the folder "fences", and
    // a job text of the words at (15, 15). The job's texts are read (JobPart::Texts registered).
    void AddStringAndText(std::uint32_t pen, const char* words);

    // The painters' context drawing on dc (none: a drawing export).
    PlanPaintContext Context(DeviceContext* dc);
    // A printed A4 page at 600 dots an inch as the view prepares it: 0.1 mm units with y upwards from
    // the lower left of the drawable area.
    static RecordingDeviceContext PrintedPage();

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc document_;
    std::unique_ptr<CPlotControlParams> plot_;
    PlanViewTransforms transforms_;
    PlanDrawState state_;
    ViewDisplaySettings display_;
    ApplicationOptions options_;
    ViewClientSize client_{800, 600};
    DrawingAbortCheck abort_{state_.m_abort, false};
};

}  // namespace qm::test
