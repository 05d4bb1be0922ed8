/*
 * Builds the surroundings a plan painter test draws in: a scripted user interface, a profile and a
 * job in the temporary folder, and the context handed to the painters. SetUp runs before OpenJob,
 * and OpenJob before Layer, AddStringAndText and Context, because these read the open document or
 * dereference plot_, which is null until then.
 */
#include "PlanPaintFixture.h"

#include "draw/JobTexts.h"
#include "jobdb/StringFolder.h"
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
    // ui_ dies with the fixture, so its installed address must not outlast the test.
    UiServices::Install(nullptr);
    Profile::SetLocationForTests("");
}

void PlanPaintFixture::OpenJob(const std::vector<CPointRecord>& records,
                               const std::vector<std::string>& layers)
{
    const std::string path = WriteJob(folder_.Path(), "job", records, layers);
    // A failed ASSERT leaves this helper but not the calling test, and plot_ then stays null.
    ASSERT_TRUE(document_.OnOpenDocument(path));
    plot_ = std::make_unique<CPlotControlParams>(document_.GetJobDrive(), document_.GetJobFolder(),
                                                 document_.GetJobName(), &document_.m_pointStore, &document_);
}

void PlanPaintFixture::ShowWindow(double minE, double minN, double pxPerMetre, int clientWidth,
                                  int clientHeight)
{
    client_ = {clientWidth, clientHeight};
    // The 800 by 600 client at 10 pixels a metre shows 80 m by 60 m.
    transforms_.SetWindow({minE, minE + clientWidth / pxPerMetre, minN, minN + clientHeight / pxPerMetre});
    transforms_.m_scale = pxPerMetre;
    transforms_.m_clientHeight = clientHeight;
}

CLayerRecord& PlanPaintFixture::Layer(int index)
{
    return *document_.m_pointStore.GetLayerRecord(index);
}

void PlanPaintFixture::AddStringAndText(std::uint32_t pen, const char* words)
{
    auto folder = std::make_unique<CStringFolder>();
    folder->SetName("fences");
    folder->AddString("F", pen, 1);
    for (int point : {1, 2, 3})
        folder->AppendVertex(point, 0);
    // Taken before the move empties folder; the selection below needs the address.
    CStringFolder* fences = folder.get();
    document_.FindOrCreateStringFolder(std::move(folder), 0, 0);
    ASSERT_EQ(document_.ToggleStringSelection(fences, 0), 1);
    CTextItem text = NewTextItem();
    text.text = words;
    text.east = 15.0;
    text.north = 15.0;
    ASSERT_NE(TextsOf(document_), nullptr);
    TextsOf(document_)->m_textItems.push_back(text);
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
    // LoMetric counts y upwards, so the origin goes to the bottom row, 7016; otherwise the page
    // would lie at negative y.
    dc.SetViewportOrigin({0, dc.GetDeviceCaps(DeviceCap::VertRes)});
    return dc;
}

}  // namespace qm::test
