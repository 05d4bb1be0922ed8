#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "draw/SymbolLibrary.h"
#include "draw/ui/InsertTextDlg.h"
#include "testing/FixtureBytes.h"
#include "testing/ScopedEnvironment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace qm::test {
namespace {

using namespace command;

// The program's Variable folder holds a library of one symbol, gate.emf of 5 × 3.
class SymbolCommandsTest : public Qm1ViewTest {
protected:
    void SetUp() override
    {
        Qm1ViewTest::SetUp();
        WriteBytes(variable_ / kSymbolLibraryFileName,
                   SymbolLibraryBytes({{"gate.emf", 1, 5.0, 3.0, 0.0, 0.0}}));
    }

    static void PressButton(QWidget& dialog, QDialogButtonBox::StandardButton which)
    {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }

    TempFolder variable_;
    ScopedEnvironment variableDir_{"QM_VARIABLE_DIR", variable_.Folder()};
};

// Insert a Symbol: the symbol chosen in Symbol Details is pending with its box at its size in the
// plan (5 m at scale 2, 2 pixels a metre: 20 pixels), and a click places it.
TEST_F(SymbolCommandsTest, InsertASymbolMakesTheChosenSymbolPendingAtItsSize)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0, 2.0);
    RunCommand(kInsertSymbol, [](QWidget& dialog) {
        auto* name = dialog.findChild<QComboBox*>(QStringLiteral("symbolName"));
        auto* scale = dialog.findChild<QLineEdit*>(QStringLiteral("scale"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(scale, nullptr);
        name->setEditText(QStringLiteral("gate.emf"));
        scale->setText(QStringLiteral("2"));
        PressButton(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(view.m_symbolTool.m_symbolMode, 1);
    EXPECT_EQ(view.m_symbolTool.m_symbolName, "gate.emf");
    EXPECT_DOUBLE_EQ(view.m_symbolTool.m_symbolScale, 2.0);
    EXPECT_DOUBLE_EQ(view.m_symbolTool.m_symbolRotation, 90.0);
    EXPECT_EQ(view.m_symbolTool.m_symbolBoxWidth, 20);

    const std::size_t placed = document_->GetSymbolsUsed().size();
    QTest::mouseMove(&view, QPoint(300, 200));
    Click(QPoint(300, 200));
    ASSERT_EQ(document_->GetSymbolsUsed().size(), placed + 1);
    EXPECT_EQ(document_->GetSymbolsUsed().back().fileName, "gate.emf");
}

// Insert Text is a dialog the view keeps: a click in the plan fills its position.
TEST_F(SymbolCommandsTest, InsertTextTakesTheClickedPosition)
{
    CQm1View& view = Open(GridJob());
    ShowWindowFrom(1000.0, 2000.0, 4.0);
    RunCommand(kInsertText);
    auto* dialog = qobject_cast<CInsertTextDlg*>(view.CurrentDialog());
    ASSERT_NE(dialog, nullptr);
    Click(PixelOf(1105.0, 2055.0));
    const double east = dialog->findChild<QLineEdit*>(QStringLiteral("east"))->text().toDouble();
    const double north = dialog->findChild<QLineEdit*>(QStringLiteral("north"))->text().toDouble();
    EXPECT_NEAR(east, 1105.0, 0.25);
    EXPECT_NEAR(north, 2055.0, 0.25);
    dialog->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.CurrentDialog(), nullptr);
}

// The document's Symbol Library and Symbol Display open their dialogs; Cancel changes nothing.
TEST_F(SymbolCommandsTest, SymbolLibraryAndSymbolDisplayOpenTheirDialogs)
{
    Open(GridJob());
    const std::vector<std::uint8_t> library = FileBytes(variable_ / kSymbolLibraryFileName);
    for (const auto& [command, title] :
         {std::pair{kSymbolLibrary, "Symbol Library"}, std::pair{kSymbolDisplay, "Symbol Display Table"}}) {
        QString shown;
        RunCommand(command, [&shown](QWidget& dialog) {
            shown = dialog.windowTitle();
            PressButton(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(shown, QString::fromUtf8(title));
    }
    EXPECT_EQ(FileBytes(variable_ / kSymbolLibraryFileName), library);
}

}  // namespace
}  // namespace qm::test
