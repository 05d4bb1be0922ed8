#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "draw/LoadMetafile.h"
#include "draw/ui/MetafileNameDlg.h"
#include "platform/MetafilePlayer.h"
#include "platform/ui/QtDeviceContext.h"
#include "testing/FileSizeLimit.h"
#include "testing/Screenshots.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <filesystem>
#include <fstream>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class Qm1ViewExportEmfTest : public Qm1ViewTest {
protected:
    // Export EMF (Symbol) with the name typed into the dialog and OK pressed.
    void ExportEmf(const fs::path& path)
    {
        RunCommand(command::kExportEmf, [&](QWidget& dialog) {
            auto* names = qobject_cast<CMetafileNameDlg*>(&dialog);
            ASSERT_NE(names, nullptr);
            names->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QString::fromStdString(path.string()));
            names->accept();
        });
    }

    // Lets the scene that the command asked for be drawn.
    void LetTheViewDraw()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Red point marks on the screen: the view drew the job.
    int RedPixelsOnScreen()
    {
        const QImage image = view_->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return red;
    }

    // The metafile played at 4 pixels a millimetre (4 a metre of the job) onto a white image with a
    // 10-pixel margin.
    QImage Rasterised(const Metafile& picture)
    {
        const DcRect frame = picture.Header().frame;
        const int width = frame.right * 4 / 100;
        const int height = frame.bottom * 4 / 100;
        QImage image(width + 20, height + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        PlayMetafile(picture, dc, {10, 10, 10 + width, 10 + height});
        return image;
    }
};

TEST_F(Qm1ViewExportEmfTest, ARepaintAfterTheCommandWritesTheFileOnceAndTheNextDrawsTheScreen)
{
    Open(GridJob());
    const fs::path path = jobs_.Path() / "plan.emf";
    ExportEmf(path);
    LetTheViewDraw();

    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(view_->m_transforms.m_emfExport, 0);
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_GT(RedPixelsOnScreen(), 250) << "the screen is drawn again after the recording";
    const std::unique_ptr<Metafile> picture = LoadMetafile(path.string(), nullptr);
    ASSERT_NE(picture, nullptr);
    // The grid's extent, 1000 to 1303 east and 2000 to 2300 north, at 1:1000 in 0.01 mm.
    EXPECT_EQ(picture->Header().frame, (DcRect{0, 0, 30300, 30000}));
    EXPECT_EQ(picture->Header().description, "QMK");
    const QImage image = Rasterised(*picture);
    EXPECT_FALSE(SaveScreenshotImage(image, "plan-export-emf").empty());
    // The point at (1000, 2000) is the picture's lower left corner, (1300, 2300) near its upper right.
    EXPECT_EQ(image.pixel(10, 10 + 300 * 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10 + 300 * 4, 10), qRgb(255, 0, 0));

    // The request is over: the next drawing writes nothing.
    fs::remove(path);
    view_->Redraw();
    LetTheViewDraw();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_GT(RedPixelsOnScreen(), 250);
}

TEST_F(Qm1ViewExportEmfTest, CancelTakesBackARequestNotYetDrawn)
{
    Open(GridJob());
    view_->m_transforms.m_emfExport = 1;
    RunCommand(command::kExportEmf, [](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); });
    view_->Redraw();
    LetTheViewDraw();
    EXPECT_EQ(view_->m_transforms.m_emfExport, 0);
    EXPECT_TRUE(ui_.Messages().empty()) << "no metafile was tried";
}

TEST_F(Qm1ViewExportEmfTest, AnUnwritablePathShowsTheMessageAndTheScreenIsDrawn)
{
    Open(GridJob());
    ExportEmf(jobs_.Path() / "no such folder" / "plan.emf");
    LetTheViewDraw();
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"Metafile could not be created\nwindows error# 2"}));
    EXPECT_EQ(view_->m_transforms.m_emfExport, 0);
    EXPECT_GT(RedPixelsOnScreen(), 250);
}

TEST_F(Qm1ViewExportEmfTest, AWriteThatFailsMidwayIsReportedAndLeavesNoPartialFile)
{
    Open(GridJob());
    const fs::path path = jobs_.Path() / "plan.emf";
    ExportEmf(path);
    {
        const FileSizeLimit limit(1000);
        LetTheViewDraw();
    }
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"Metafile could not be created\nwindows error# 27"}));
    EXPECT_FALSE(fs::exists(path));
    for (const fs::directory_entry& entry : fs::directory_iterator(jobs_.Path()))
        EXPECT_EQ(entry.path().filename().string().find("plan.emf"), std::string::npos) << entry.path();
    EXPECT_GT(RedPixelsOnScreen(), 250);
}

}  // namespace
}  // namespace qm::test
