#pragma once

#include "document/ui/PlotSheetPage.h"
#include "platform/PrinterPaper.h"
#include "plot/PlotSheetPages.h"

#include <functional>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qm {

class LineTypeSample;

// A printer as the Sheet Details page shows it: its name and its page in millimetres.
struct SheetPrinter {
    std::string name;
    PaperSize paper;
};

// The printer plots go to, which the program around the sheet knows.
struct SheetPrinterAccess {
    // The printer and its paper; none when there is no printer. Without it the page shows the
    // system's default printer.
    std::function<std::optional<SheetPrinter>()> current;
    // What Printer Change runs: the program's print set-up.
    std::function<void()> setUp;
};

// The plot sheet's page "Sheet Details": the plot file, scale, origin, bearing, shifts and sheet
// size, the border and the coordinate grid with its annotation, and the printer the plot goes to.
// It edits the sheet's page values, never the record. The origins are shown in the display unit,
// in the coordinate order (0 east first, else north first).
class CPCSheetDetailsPge final : public PlotSheetPage {
public:
    CPCSheetDetailsPge(SheetDetailsValues& values, int distanceUnit, int coordinateOrder,
                       SheetPrinterAccess printer, QWidget* parent = nullptr);

    void Exchange(DataExchange& dx) override;
    // Shows the current printer's name and its page width and height in millimetres; "error",
    // "800" and "500" without a printer.
    void ShowPrinterInfo();

private:
    void BuildControls();
    // An origin edit lost the focus: its number (0 when it is none) is shown again and stored.
    void OnOriginEdited(QLineEdit* edit);
    void ShowOrigin(QLineEdit* edit, double metres);
    double& OriginOf(QLineEdit* edit);
    void OnBrowse();
    void OnPrinterChange();
    void OnGridPen();
    void OnGridLineType();
    void OnAnnotationFont();
    // The border list offers the symbols of the library whose names hold "BORD" in any case.
    void FillBorderList();
    void ShowSwatches();
    void ShowLineType();

    SheetDetailsValues& values_;
    int distanceUnit_;
    int coordinateOrder_;
    SheetPrinterAccess printer_;

    QLineEdit* name_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* bearing_ = nullptr;
    QLabel* firstOriginPrompt_ = nullptr;
    QLabel* secondOriginPrompt_ = nullptr;
    QLineEdit* firstOrigin_ = nullptr;
    QLineEdit* secondOrigin_ = nullptr;
    QLineEdit* shiftX_ = nullptr;
    QLineEdit* shiftY_ = nullptr;
    QLineEdit* sheetX_ = nullptr;
    QLineEdit* sheetY_ = nullptr;
    QCheckBox* export3d_ = nullptr;
    QCheckBox* border_ = nullptr;
    QComboBox* borderSymbol_ = nullptr;
    QButtonGroup* gridType_ = nullptr;
    QLineEdit* gridInterval_ = nullptr;
    QCheckBox* gridAnnotation_ = nullptr;
    QLineEdit* tickLength_ = nullptr;
    QLabel* gridPenSwatch_ = nullptr;
    LineTypeSample* lineTypeSample_ = nullptr;
    QLineEdit* gridLayer_ = nullptr;
    QLabel* fontSwatch_ = nullptr;
    QLineEdit* annotationFont_ = nullptr;
    QLineEdit* annotationHeight_ = nullptr;
    QLineEdit* annotationLayer_ = nullptr;
    QLabel* printerName_ = nullptr;
    QLabel* pageX_ = nullptr;
    QLabel* pageY_ = nullptr;
};

}  // namespace qm
