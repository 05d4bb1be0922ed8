/*
 * Holds the shared fixture for the plot sheet tests: a job in a temporary folder, a plot record
 * for it, a printer with fixed answers and the sheet under test. SetUp builds the record, a test
 * may change it, and OpenSheet then shows it in a sheet with a redraw counter.
 */
#pragma once

#include "document/ApplicationOptions.h"
#include "draw/ui/PlotSheetParameters.h"
#include "edit/ui/PCStringSelection.h"
#include "platform/PrinterPaper.h"
#include "plot/PlotControlParams.h"
#include "testing/CalculationJobTesting.h"
#include "testing/ScopedEnvironment.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qm::test {

// Stands in as the current printer for as long as the object lives. An empty paper size plays the
// part of having no printer.
class FixedPrinter final : public PrinterPaper {
public:
    FixedPrinter(std::optional<PaperSize> paper, std::string name) : paper_(paper), name_(std::move(name)) {}
    std::optional<PaperSize> DefaultPaperSize() override { return paper_; }
    std::string DefaultPrinterName() override { return name_; }

private:
    std::optional<PaperSize> paper_;
    std::string name_;
    // Declared last, so that paper and name exist before the printer is installed and are still
    // there when it is taken out.
    ScopedInstall<PrinterPaper> install_{*this};
};

class PlotSheetParametersTest : public CalculationJobTest {
protected:
    void SetUp() override
    {
        CalculationJobTest::SetUp();
        // The line-type samples draw with the shipped line types.
        std::filesystem::copy_file(std::filesystem::path(shippedVariableFolder_) / "ltype",
                                   variable_.Path() / "ltype");
        record_ =
            std::make_unique<CPlotControlParams>("", folder_.Folder(), "job", &doc_.m_pointStore, &doc_);
    }

    void TearDown() override
    {
        // The sheet goes first because it works on the record and the document, which must outlive
        // it.
        sheet_.reset();
        ApplicationOptions::Current().coordinateOrder = 0;
        CalculationJobTest::TearDown();
    }

    CPlotSheetParameters& OpenSheet(PlotSheetStart start = {})
    {
        PlotSheetHost host;
        host.redraw = [this] { ++redraws_; };
        host.stringSelection = std::make_unique<CPCStringSelection>(doc_);
        // When a sheet is already open, the new one is built before the assignment destroys the
        // old.
        sheet_ = std::make_unique<CPlotSheetParameters>(doc_, *record_, start, std::move(host));
        sheet_->show();
        // The pages take and store values as the focus moves, as they do for a user.
        sheet_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet_.get()));
        return *sheet_;
    }

    template <typename T = QLineEdit>
    T* Find(const char* name)
    {
        T* widget = sheet_->findChild<T*>(QLatin1String(name));
        // A missing widget fails the test but does not stop it, and null goes back to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }

    // Types into the field and leaves it, as a user does with Tab.
    void Enter(const char* name, const QString& text)
    {
        QLineEdit* edit = Find(name);
        Type(edit, text);
        // Setting text from code does not bring this signal by itself, and the sheet acts on it.
        emit edit->editingFinished();
    }

    void ClickOk() { sheet_->accept(); }

    bool JobFileExists(const char* name) const { return std::filesystem::exists(folder_.Path() / name); }

    // Must stay above variableFolder_, which points the same variable at the temporary folder;
    // members are initialised in the order declared. The variable has to be set when the tests
    // start.
    const std::string shippedVariableFolder_ = std::getenv("QM_VARIABLE_DIR");
    TempFolder variable_;
    ScopedEnvironment variableFolder_{"QM_VARIABLE_DIR", variable_.Folder()};
    FixedPrinter printer_{PaperSize{210.0, 297.0}, "Plotter A"};
    std::unique_ptr<CPlotControlParams> record_;
    std::unique_ptr<CPlotSheetParameters> sheet_;
    int redraws_ = 0;
};

}  // namespace qm::test
