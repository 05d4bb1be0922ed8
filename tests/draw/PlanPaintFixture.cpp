#include "PlanPaintFixture.h"

#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"

namespace qm::test {

void PlanPaintFixture::SetUp()
{
    Profile::SetLocationForTests((folder_.Path() / "profile.ini").string());
    UiServices::Install(&ui_);
}

void PlanPaintFixture::TearDown()
{
    plot_.reset();
    UiServices::Install(nullptr);
    Profile::SetLocationForTests("");
}

void PlanPaintFixture::OpenJob(const std::vector<CPointRecord>& records,
                               const std::vector<std::string>& layers)
{
    const std::string path = WriteJob(folder_.Path(), "job", records, layers);
    ASSERT_TRUE(document_.OnOpenDocument(path));
    plot_ = std::make_unique<CPlotControlParams>(document_.GetJobDrive(), document_.GetJobFolder(),
                                                 document_.GetJobName(), &document_.m_pointStore, &document_);
}

void PlanPaintFixture::ShowWindow(double minE, double minN, double pxPerMetre, int clientWidth,
                                  int clientHeight)
{
    client_ = {clientWidth, clientHeight};
    transforms_.SetWindow({minE, minE + clientWidth / pxPerMetre, minN, minN + clientHeight / pxPerMetre});
    transforms_.m_scale = pxPerMetre;
    transforms_.m_clientHeight = clientHeight;
}

CLayerRecord& PlanPaintFixture::Layer(int index)
{
    return *document_.m_pointStore.GetLayerRecord(index);
}

PlanPaintContext PlanPaintFixture::Context(DeviceContext* dc)
{
    return PlanPaintContext{dc,     document_, transforms_, state_, display_,
                            *plot_, options_,  client_,     abort_, std::nullopt};
}

RecordingDeviceContext PlanPaintFixture::PrintedPage()
{
    RecordingDeviceSetup page;
    page.printing = true;
    page.horzRes = page.physicalWidth = 4960;
    page.vertRes = page.physicalHeight = 7016;
    page.logPixelsX = page.logPixelsY = 600;
    RecordingDeviceContext dc(page);
    dc.SetMapMode(MapMode::LoMetric);
    dc.SetViewportOrigin({0, dc.GetDeviceCaps(DeviceCap::VertRes)});
    return dc;
}

}  // namespace qm::test
