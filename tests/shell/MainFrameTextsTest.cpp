/*
 * Checks the two text encodings at the edge between the program's byte strings and Qt's widgets.
 * Layer names of a job are Windows-1252 bytes and must survive the way into the combo and back
 * into the point store, while status and GPS texts are UTF-8 and are read back from their widgets.
 */
#include "AppTesting.h"

#include "document/Qm1Doc.h"
#include "shell/GpsToolBar.h"
#include "shell/LayerCombo.h"
#include "shell/MainFrame.h"
#include "shell/MainStatusBar.h"
#include "testing/PointStoreTesting.h"

#include <QLabel>
#include <QLineEdit>

namespace qm::test {
namespace {

// The main frame shows the job's Windows-1252 texts and the program's UTF-8 texts as they are
// written.
class MainFrameTextsTest : public AppTest {
protected:
    CMainFrame& Frame() { return *app_->MainFrame(); }
};

TEST_F(MainFrameTextsTest, TheLayerComboShowsAndChoosesTheJobsWindows1252LayerNames)
{
    // 0x8C is the ligature OE in Windows-1252, a control character in Latin-1.
    const std::string oeuvre = "\x8CUVRE";
    const std::string path = WriteJob(jobs_.Path(), "job", {MakeRecord(1, 0, 0)}, {"0", oeuvre});
    CQm1Doc* document = app_->OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);

    CLayerCombo& combo = *Frame().LayerCombo();
    combo.FillLayerNames();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral(u"\u0152UVRE"));
    combo.setCurrentIndex(1);
    // setCurrentIndex does not send activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand.
    emit combo.activated(1);
    // The name must return as the single byte 0x8C, not as the two bytes that UTF-8 uses for
    // U+0152.
    EXPECT_EQ(document->m_pointStore.GetCurrentLayerName(), oeuvre);
}

TEST_F(MainFrameTextsTest, StatusAndGpsTextsAreShownAsUtf8)
{
    Frame().BearMsgStatusText("Punkt gew\xC3\xA4hlt");
    auto* message = qobject_cast<QLabel*>(Frame().BearMsgStatusWindow(0));
    ASSERT_NE(message, nullptr);
    // The bytes C3 A4 must become the one character U+00E4; read as Latin-1 they would show as
    // two.
    EXPECT_EQ(message->text(), QStringLiteral(u"Punkt gew\u00E4hlt"));

    Frame().CreateGpsToolBar();
    Frame().UpdateGpsReadouts(1.0, 2.0, 3.0, 0.1, 0.2, 7, "fix \xC3\xBC", "RTK");
    auto* text1 = Frame().GpsToolBar()->findChild<QLineEdit*>(QStringLiteral("gpsText1"));
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(text1->text(), QStringLiteral(u"fix \u00FC"));
}

}  // namespace
}  // namespace qm::test
