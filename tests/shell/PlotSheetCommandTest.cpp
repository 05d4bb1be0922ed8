#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "plot/PlotControlParams.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

using PlotSheetCommandTest = Qm1ViewTest;

// Plot Parameters opens the sheet on the view's parameters; OK keeps what was typed and writes the
// job's parameter file, Cancel keeps nothing.
TEST_F(PlotSheetCommandTest, PlotParametersEditsTheViewsParametersOnlyOnOk)
{
    CQm1View& view = Open(GridJob());
    const int scale = view.PlotParams()->m_scale;
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        RunCommand(command::kPlotParameters, [button](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("View-Print-Export Control"));
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("scale"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QStringLiteral("750"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(button), Qt::LeftButton);
        });
        if (button == QDialogButtonBox::Cancel) {
            EXPECT_EQ(view.PlotParams()->m_scale, scale);
            EXPECT_FALSE(document_->m_plotParamsChanged);
        }
    }
    EXPECT_EQ(view.PlotParams()->m_scale, 750);
    EXPECT_TRUE(document_->m_plotParamsChanged);
    EXPECT_TRUE(std::filesystem::exists(jobs_.Path() / "grid.pcp"));
}

}  // namespace
}  // namespace qm::test
