/*
 * Edits the sheet's file name, scale, origin, size, border and coordinate grid, and shows the
 * current printer. Exchange carries most values between the controls and the values held by
 * reference. The origins take their own path, since they are stored in metres as east and north
 * but shown in the chosen unit and coordinate order. Pens, colours and the line type have no edit:
 * their dialogs change the stored values and the swatches and sample are redrawn from them.
 * Printer data stays outside Exchange and is read through the supplied callbacks, or from the
 * system's default printer.
 */
#include "draw/ui/PCSheetDetailsPge.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "common/ui/DataExchange.h"
#include "document/ui/DropDownCombo.h"
#include "document/ui/SheetButtons.h"
#include "draw/SymbolLibraryFile.h"
#include "draw/ui/LineTypeDlg.h"
#include "draw/ui/LineTypeSample.h"
#include "draw/ui/PlotSheetControls.h"
#include "platform/AsciiCase.h"
#include "platform/PrinterPaper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace qm {

namespace {

constexpr const char* kPlotFileFilter =
    "FPF Files (*.fpf);;DWG Files (*,dwg) (*.dwg);;DXF Files (*.dxf);;All Files (*.*) (*)";

// The system's default printer and its paper.
std::optional<SheetPrinter> DefaultPrinter()
{
    // Without a paper size the result is empty, even if the printer has a name, because
    // ShowPrinterInfo needs both.
    PrinterPaper& printer = PrinterPaper::Current();
    const std::optional<PaperSize> paper = printer.DefaultPaperSize();
    if (!paper)
        return std::nullopt;
    return SheetPrinter{printer.DefaultPrinterName(), *paper};
}

}  // namespace

// The unit and the coordinate order are copied and stay fixed for the life of the page, so the
// origin prompts can be set once while building. The printer line needs its own call after the
// load, because Exchange does not touch it.
CPCSheetDetailsPge::CPCSheetDetailsPge(SheetDetailsValues& values, int distanceUnit, int coordinateOrder,
                                       SheetPrinterAccess printer, QWidget* parent)
    : PlotSheetPage(parent), values_(values), distanceUnit_(distanceUnit), coordinateOrder_(coordinateOrder),
      printer_(std::move(printer))
{
    setObjectName(QStringLiteral("sheetDetailsPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
    ShowPrinterInfo();
}

void CPCSheetDetailsPge::BuildControls()
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Fills one grid row, with the prompt in column 0 and up to three widgets after it, and moves
    // on to the next row. A null prompt or widget leaves its cell empty. The row counter is
    // captured by reference and shared with the rows laid out by hand below.
    auto addRow = [&](const char* prompt, QWidget* first, QWidget* second = nullptr,
                      QWidget* third = nullptr) {
        if (prompt != nullptr)
            grid->addWidget(new QLabel(QLatin1String(prompt), this), row, 0);
        grid->addWidget(first, row, 1);
        if (second != nullptr)
            grid->addWidget(second, row, 2);
        if (third != nullptr)
            grid->addWidget(third, row, 3);
        ++row;
    };

    name_ = MakeEdit("plotFileName", this);
    QPushButton* browse = MakeButton("Browse...", QStringLiteral("browse"), this);
    connect(browse, &QPushButton::clicked, this, &CPCSheetDetailsPge::OnBrowse);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), row, 0);
    grid->addWidget(name_, row, 1, 1, 3);
    // The last widget of a hand-made row advances the counter with row++, which yields the old row
    // for this widget. Anything added to the same row must come before it.
    grid->addWidget(browse, row++, 4);

    QPushButton* printerChange = MakeButton("Printer Change", QStringLiteral("printerChange"), this);
    connect(printerChange, &QPushButton::clicked, this, &CPCSheetDetailsPge::OnPrinterChange);
    printerName_ = new QLabel(this);
    printerName_->setObjectName(QStringLiteral("printerName"));
    pageX_ = new QLabel(this);
    pageX_->setObjectName(QStringLiteral("printerPageX"));
    pageY_ = new QLabel(this);
    pageY_->setObjectName(QStringLiteral("printerPageY"));
    grid->addWidget(printerChange, row, 0);
    grid->addWidget(printerName_, row, 1, 1, 2);
    grid->addWidget(pageX_, row, 3);
    grid->addWidget(pageY_, row++, 4);

    scale_ = MakeEdit("scale", this);
    bearing_ = MakeEdit("bearing", this);
    grid->addWidget(new QLabel(QStringLiteral("Scale  1:"), this), row, 0);
    grid->addWidget(scale_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bearing"), this), row, 2);
    grid->addWidget(bearing_, row++, 3);

    firstOriginPrompt_ = new QLabel(this);
    secondOriginPrompt_ = new QLabel(this);
    firstOrigin_ = MakeEdit("firstOrigin", this);
    secondOrigin_ = MakeEdit("secondOrigin", this);
    // editingFinished comes with Return or when the edit loses the focus, so the origin is
    // converted once per entry and not at each keystroke.
    for (QLineEdit* edit : {firstOrigin_, secondOrigin_})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { OnOriginEdited(edit); });
    grid->addWidget(firstOriginPrompt_, row, 0);
    grid->addWidget(firstOrigin_, row, 1);
    grid->addWidget(secondOriginPrompt_, row, 2);
    grid->addWidget(secondOrigin_, row++, 3);

    shiftX_ = MakeEdit("shiftX", this);
    shiftY_ = MakeEdit("shiftY", this);
    grid->addWidget(new QLabel(QStringLiteral("Shift X mm's"), this), row, 0);
    grid->addWidget(shiftX_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Shift Y mm's"), this), row, 2);
    grid->addWidget(shiftY_, row++, 3);

    sheetX_ = MakeEdit("sheetX", this);
    sheetY_ = MakeEdit("sheetY", this);
    grid->addWidget(new QLabel(QStringLiteral("Sheet Plotting Distances "), this), row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("X mm's"), this), row, 0);
    grid->addWidget(sheetX_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y mm's"), this), row, 2);
    grid->addWidget(sheetY_, row++, 3);

    export3d_ = new QCheckBox(QStringLiteral("3d to dwg / dxf"), this);
    export3d_->setObjectName(QStringLiteral("export3d"));
    border_ = new QCheckBox(QStringLiteral("Border"), this);
    border_->setObjectName(QStringLiteral("border"));
    // The combo receives FillBorderList as a callback, not a ready list of names. It must stay
    // editable, because the stored symbol is shown with setEditText, which has no effect on a
    // combo without a line edit.
    borderSymbol_ = new DropDownCombo([this] { FillBorderList(); }, this);
    borderSymbol_->setObjectName(QStringLiteral("borderSymbol"));
    borderSymbol_->setEditable(true);
    addRow(nullptr, export3d_, border_, borderSymbol_);

    auto* gridBox = new QGroupBox(QStringLiteral("Grid"), this);
    auto* gridLayout = new QGridLayout(gridBox);
    // The button ids 0 to 3 are the stored gridType values, so Lines is saved as 3.
    gridType_ = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    AddRadio(*gridType_, *radios, "None", QStringLiteral("gridNone"), 0);
    AddRadio(*gridType_, *radios, "Ticks", QStringLiteral("gridTicks"), 1);
    AddRadio(*gridType_, *radios, "Crosses", QStringLiteral("gridCrosses"), 2);
    AddRadio(*gridType_, *radios, "Lines", QStringLiteral("gridLines"), 3);
    gridLayout->addLayout(radios, 0, 0, 1, 5);

    gridInterval_ = MakeEdit("gridInterval", gridBox);
    gridAnnotation_ = new QCheckBox(QStringLiteral("Annotation"), gridBox);
    gridAnnotation_->setObjectName(QStringLiteral("gridAnnotation"));
    tickLength_ = MakeEdit("tickLength", gridBox);
    gridLayout->addWidget(new QLabel(QStringLiteral("Interval"), gridBox), 1, 0);
    gridLayout->addWidget(gridInterval_, 1, 1);
    gridLayout->addWidget(gridAnnotation_, 1, 2);
    gridLayout->addWidget(new QLabel(QStringLiteral("Tick Length"), gridBox), 1, 3);
    gridLayout->addWidget(tickLength_, 1, 4);

    QPushButton* pen = MakeButton("Pen", QStringLiteral("gridPen"), gridBox);
    connect(pen, &QPushButton::clicked, this, &CPCSheetDetailsPge::OnGridPen);
    gridPenSwatch_ = MakeColourSwatch("gridPenSwatch", gridBox);
    QPushButton* lineType = MakeButton("Line Type", QStringLiteral("gridLineType"), gridBox);
    connect(lineType, &QPushButton::clicked, this, &CPCSheetDetailsPge::OnGridLineType);
    lineTypeSample_ = new LineTypeSample(gridBox);
    lineTypeSample_->setObjectName(QStringLiteral("lineTypeSample"));
    gridLayer_ = MakeEdit("gridLayer", gridBox);
    gridLayout->addWidget(pen, 2, 0);
    gridLayout->addWidget(gridPenSwatch_, 2, 1);
    gridLayout->addWidget(lineType, 2, 2);
    gridLayout->addWidget(lineTypeSample_, 2, 3);
    gridLayout->addWidget(new QLabel(QStringLiteral("Layer"), gridBox), 3, 0);
    gridLayout->addWidget(gridLayer_, 3, 1);

    QPushButton* font = MakeButton("Font", QStringLiteral("annotationFontButton"), gridBox);
    connect(font, &QPushButton::clicked, this, &CPCSheetDetailsPge::OnAnnotationFont);
    fontSwatch_ = MakeColourSwatch("fontSwatch", gridBox);
    annotationFont_ = MakeEdit("annotationFont", gridBox);
    annotationHeight_ = MakeEdit("annotationHeight", gridBox);
    annotationLayer_ = MakeEdit("annotationLayer", gridBox);
    gridLayout->addWidget(font, 4, 0);
    gridLayout->addWidget(fontSwatch_, 4, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Name"), gridBox), 4, 2);
    gridLayout->addWidget(annotationFont_, 4, 3);
    gridLayout->addWidget(new QLabel(QStringLiteral("Height"), gridBox), 5, 0);
    gridLayout->addWidget(annotationHeight_, 5, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Layer"), gridBox), 5, 2);
    gridLayout->addWidget(annotationLayer_, 5, 3);
    grid->addWidget(gridBox, row++, 0, 1, 5);
    // By now row is the first unused row. Giving it the stretch lets it take up spare height,
    // which keeps the controls together at the top.
    grid->setRowStretch(row, 1);

    // Only the prompts differ between the two orders; the edits keep their places, and OriginOf
    // decides which value each one stands for.
    const bool eastFirst = coordinateOrder_ == 0;
    firstOriginPrompt_->setText(QLatin1String(eastFirst ? "Origin E" : "Origin N"));
    secondOriginPrompt_->setText(QLatin1String(eastFirst ? "Origin N" : "Origin E"));
}

// Maps an edit to its stored origin by comparing two conditions: whether it is the first edit and
// whether east comes first. With coordinateOrder_ 1, the second edit gives false == false, hence
// true, and so stands for east. The edit passed in must be one of the two origin edits.
double& CPCSheetDetailsPge::OriginOf(QLineEdit* edit)
{
    const bool east = (edit == firstOrigin_) == (coordinateOrder_ == 0);
    return east ? values_.originEast : values_.originNorth;
}

// The metres parameter is a copy that is converted in place, so showing an origin does not alter
// the stored value.
void CPCSheetDetailsPge::ShowOrigin(QLineEdit* edit, double metres)
{
    MetresToDisplay(distanceUnit_, metres);
    SetEditText(edit, FormatC("%.3f", metres));
}

// Reads the edit, rewrites it with three decimals and stores the value in metres. The text is
// rewritten before the conversion, so the edit stays in the display unit. Text that does not start
// with a number counts as 0 and becomes 0.000.
void CPCSheetDetailsPge::OnOriginEdited(QLineEdit* edit)
{
    double value = std::atof(EditText(edit).c_str());
    SetEditText(edit, FormatC("%.3f", value));
    DisplayToMetres(distanceUnit_, value);
    OriginOf(edit) = value;
}

void CPCSheetDetailsPge::Exchange(DataExchange& dx)
{
    DDX_Text(dx, name_, values_.plotFileName);
    DDX_Int(dx, scale_, values_.scale);
    // A save runs the edited handler for both origins, since an edit that still has the focus may
    // not have sent editingFinished yet. Without this its last typed value would be missed.
    if (!dx.IsSaving()) {
        ShowOrigin(firstOrigin_, OriginOf(firstOrigin_));
        ShowOrigin(secondOrigin_, OriginOf(secondOrigin_));
    } else {
        OnOriginEdited(firstOrigin_);
        OnOriginEdited(secondOrigin_);
    }
    DDX_Decimal(dx, bearing_, values_.plotBearing, 4);
    DDX_Decimal(dx, shiftX_, values_.shiftX, 1);
    DDX_Decimal(dx, shiftY_, values_.shiftY, 1);
    DDX_Decimal(dx, sheetX_, values_.sheetX, 1);
    DDX_Decimal(dx, sheetY_, values_.sheetY, 1);
    DDX_Check(dx, export3d_, values_.export3d);
    DDX_Check(dx, border_, values_.border);
    // The border symbol is exchanged as free text, so a name that is not in the combo's list is
    // kept.
    if (dx.Active()) {
        if (dx.IsSaving())
            values_.borderSymbol = borderSymbol_->currentText().toStdString();
        else
            borderSymbol_->setEditText(QString::fromStdString(values_.borderSymbol));
    }
    if (dx.Active()) {
        if (dx.IsSaving())
            values_.gridType = gridType_->checkedId();
        else
            CheckButton(*gridType_, values_.gridType);
    }
    // Like the origins, the interval is exchanged with the page's distance unit, while the tick
    // length, shifts and sheet sizes are exchanged as plain decimals without one.
    DDX_Distance(dx, gridInterval_, values_.gridInterval, distanceUnit_, 3);
    DDX_Check(dx, gridAnnotation_, values_.gridAnnotation);
    DDX_Decimal(dx, tickLength_, values_.tickLength, 1);
    DDX_Text(dx, gridLayer_, values_.gridLayer);
    DDX_Text(dx, annotationFont_, values_.annotationFont);
    DDX_Int(dx, annotationHeight_, values_.annotationHeight);
    DDX_Text(dx, annotationLayer_, values_.annotationLayer);
    // The pens and the line type have no control to read back, so a save has nothing to do for
    // them and a load only redraws them.
    if (!dx.IsSaving()) {
        ShowSwatches();
        ShowLineType();
    }
}

// Asks the supplied callback for the printer and falls back to the system default only when no
// callback was given. A callback that returns nothing leads to the "error" text, not to the
// default printer.
void CPCSheetDetailsPge::ShowPrinterInfo()
{
    const std::optional<SheetPrinter> printer = printer_.current ? printer_.current() : DefaultPrinter();
    if (!printer) {
        // These texts only fill the labels; no sheet size in the values is changed.
        printerName_->setText(QStringLiteral("error"));
        pageX_->setText(QStringLiteral("800"));
        pageY_->setText(QStringLiteral("500"));
        return;
    }
    printerName_->setText(QString::fromStdString(printer->name));
    // The sizes are cut to whole millimetres, not rounded: 209.9 is shown as 209.
    pageX_->setText(QString::number(static_cast<int>(printer->paper.widthMm)));
    pageY_->setText(QString::number(static_cast<int>(printer->paper.heightMm)));
}

void CPCSheetDetailsPge::OnPrinterChange()
{
    // The setup callback is optional. The labels are refreshed whatever happened in it, as no
    // result is looked at here.
    if (printer_.setUp)
        printer_.setUp();
    ShowPrinterInfo();
}

void CPCSheetDetailsPge::OnBrowse()
{
    const QString text = QString::fromStdString(EditText(name_));
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Plot File Name"), text,
                                                        QLatin1String(kPlotFileFilter));
    // An empty name means the dialog was cancelled, and the old text stays. A chosen name goes
    // only into the edit and reaches the values with the next save.
    if (!chosen.isEmpty())
        SetEditText(name_, chosen.toStdString());
}

void CPCSheetDetailsPge::OnGridPen()
{
    // The pen is changed directly in the values, so it needs no save of the other controls; only
    // the swatches have to follow.
    if (ChooseColour(this, values_.gridPen))
        ShowSwatches();
}

void CPCSheetDetailsPge::OnGridLineType()
{
    // The dialog works on its own width and line type, which are copied back only after OK, so
    // cancelling leaves both stored values as they were.
    CLineTypeDlg dialog(values_.gridLineWidth, values_.gridLineType, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    values_.gridLineType = dialog.m_lineType;
    values_.gridLineWidth = dialog.m_width;
    ShowLineType();
}

void CPCSheetDetailsPge::OnAnnotationFont()
{
    // The controls are saved first so that the chooser starts from the font and height now typed,
    // and so that the load below does not overwrite other unsaved edits with old values. A failed
    // save stops here, before the chooser opens.
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return;
    if (!ChooseTextFont(this, values_.annotationFont, values_.annotationHeight, values_.annotationColour))
        return;
    // The load brings the chosen font and height into their edits and repaints the colour swatch.
    DataExchange load(false);
    Exchange(load);
}

void CPCSheetDetailsPge::FillBorderList()
{
    // Clearing the combo also empties its text, and adding items to an empty combo selects the
    // first one. The typed text is therefore kept here and put back at the end.
    const QString typed = borderSymbol_->currentText();
    borderSymbol_->clear();
    QStringList names;
    // Without a symbol library the list is simply empty. Otherwise a symbol is listed when its
    // name contains BORD in any letter case, so "a1Border" is included and "Frame" is not.
    if (const auto library = CurrentSymbolLibrary())
        for (const SymbolDef& symbol : library->Symbols())
            if (UpperAscii(symbol.name).find("BORD") != std::string::npos)
                names.append(QString::fromStdString(symbol.name));
    names.sort();
    borderSymbol_->addItems(names);
    borderSymbol_->setEditText(typed);
}

void CPCSheetDetailsPge::ShowSwatches()
{
    PaintColourSwatch(gridPenSwatch_, values_.gridPen);
    PaintColourSwatch(fontSwatch_, values_.annotationColour);
}

void CPCSheetDetailsPge::ShowLineType()
{
    // Only the line type goes to the sample; a change of width alone does not reach it.
    lineTypeSample_->SetLineType(values_.gridLineType);
}

}  // namespace qm
