/*
 * Builds the page of contour settings and moves them between values_ and the controls. The
 * constructor creates the controls before it calls Exchange with a loading DataExchange, because
 * Exchange works on them. Check boxes, numbers and layers travel through Exchange, whereas pens
 * and line types are written to values_ at once by OnPen and OnLineType and are only displayed by
 * the swatches and samples. The pen, swatch and layer arrays share one index; line styles have a
 * shorter index of their own, which kLineStyleRows maps to a pen row.
 */
#include "draw/ui/PCContoursPge.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/LineTypeDlg.h"
#include "draw/ui/LineTypeSample.h"
#include "draw/ui/PlotSheetControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The rows of pens and layers, in the record's order of the pens.
constexpr std::array<const char*, kContourPenCount> kPenRows = {
    "major +ve", "major -ve", "Major Label", "minor +ve", "minor -ve", "Minor Label", "Triangles"};
// The pen row of each line style: major +ve, major -ve, minor +ve, minor -ve.
constexpr std::array<std::size_t, kContourLineStyleCount> kLineStyleRows = {
    kMajorPositivePen, kMajorNegativePen, kMinorPositivePen, kMinorNegativePen};

// Upper limit in points for both the major and the minor label size; the lower limit in Exchange
// is 0.
constexpr double kLargestLabelSize = 10000.0;

// The parent owns the box; the caller keeps only a plain pointer.
QCheckBox* MakeCheck(const char* text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

CPCContoursPge::CPCContoursPge(ContourValues& values, QWidget* parent)
    : PlotSheetPage(parent), values_(values)
{
    setObjectName(QStringLiteral("contoursPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
}

void CPCContoursPge::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* switches = new QHBoxLayout;
    layout->addLayout(switches);
    contours_ = MakeCheck("Contours", "contours", this);
    triangles_ = MakeCheck("Triangles", "triangles", this);
    majorLabels_ = MakeCheck("Major Label", "majorLabels", this);
    minorLabels_ = MakeCheck("Minor Label", "minorLabels", this);
    for (QCheckBox* box : {contours_, triangles_, majorLabels_, minorLabels_})
        switches->addWidget(box);
    switches->addStretch(1);

    auto* numbers = new QGridLayout;
    layout->addLayout(numbers);
    smoothing_ = MakeCheck("Smooth", "smoothing", this);
    smoothingFactor_ = MakeNumberEdit("smoothingFactor", this);
    majorLabelSize_ = MakeNumberEdit("majorLabelSize", this);
    minorLabelSize_ = MakeNumberEdit("minorLabelSize", this);
    labelDecimals_ = MakeNumberEdit("labelDecimals", this);
    numbers->addWidget(smoothing_, 0, 0);
    numbers->addWidget(new QLabel(QStringLiteral("Factor"), this), 0, 1);
    numbers->addWidget(smoothingFactor_, 0, 2);
    numbers->addWidget(new QLabel(QStringLiteral("Acc"), this), 0, 3);
    numbers->addWidget(labelDecimals_, 0, 4);
    numbers->addWidget(new QLabel(QStringLiteral("Size (pts) of Major Label"), this), 1, 0, 1, 2);
    numbers->addWidget(majorLabelSize_, 1, 2);
    numbers->addWidget(new QLabel(QStringLiteral("Size (pts) of Minor Label"), this), 2, 0, 1, 2);
    numbers->addWidget(minorLabelSize_, 2, 2);
    // Column 5 holds nothing and takes the spare width, which keeps the fields together on the
    // left.
    numbers->setColumnStretch(5, 1);

    auto* rows = new QGridLayout;
    layout->addLayout(rows);
    const char* headings[] = {"", "Pen", "", "Linetype", "", "Layer"};
    for (int column = 0; column < 6; ++column)
        rows->addWidget(new QLabel(QLatin1String(headings[column]), this), 0, column);
    for (std::size_t pen = 0; pen < kContourPenCount; ++pen) {
        const int line = static_cast<int>(pen) + 1;
        rows->addWidget(new QLabel(QLatin1String(kPenRows[pen]), this), line, 0);
        QPushButton* button = MakeButton("Pen", QStringLiteral("contourPen%1").arg(pen), this);
        // The pen index is captured by value, since the loop variable is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, pen] { OnPen(pen); });
        swatches_[pen] =
            MakeColourSwatch(QStringLiteral("contourSwatch%1").arg(pen).toLatin1().constData(), this);
        // The Latin-1 bytes are a temporary that lives until the end of this statement, so the
        // pointer serves for the call only.
        layers_[pen] = MakeEdit(QStringLiteral("contourLayer%1").arg(pen).toLatin1().constData(), this);
        layers_[pen]->setMaxLength(kPlotSheetLayerLength);
        rows->addWidget(button, line, 1);
        rows->addWidget(swatches_[pen], line, 2);
        rows->addWidget(layers_[pen], line, 5);
    }
    for (std::size_t style = 0; style < kContourLineStyleCount; ++style) {
        const int line = static_cast<int>(kLineStyleRows[style]) + 1;
        QPushButton* button = MakeButton("Linetype", QStringLiteral("contourLineType%1").arg(style), this);
        connect(button, &QPushButton::clicked, this, [this, style] { OnLineType(style); });
        samples_[style] = new LineTypeSample(this);
        samples_[style]->setObjectName(QStringLiteral("contourSample%1").arg(style));
        rows->addWidget(button, line, 3);
        rows->addWidget(samples_[style], line, 4);
    }
    layout->addStretch(1);
}

void CPCContoursPge::Exchange(DataExchange& dx)
{
    DDX_Check(dx, contours_, values_.contours);
    DDX_Check(dx, triangles_, values_.triangles);
    DDX_Check(dx, majorLabels_, values_.majorLabels);
    DDX_Check(dx, minorLabels_, values_.minorLabels);
    DDX_Check(dx, smoothing_, values_.smoothing);
    DDX_Double(dx, smoothingFactor_, values_.smoothingFactor);
    // Each range check follows the transfer of its own field, so that it tests the value just
    // read; the factor runs from 0 to 1.
    DDV_MinMaxDouble(dx, smoothingFactor_, values_.smoothingFactor, 0.0, 1.0);
    DDX_Double(dx, majorLabelSize_, values_.majorLabelSize);
    DDV_MinMaxDouble(dx, majorLabelSize_, values_.majorLabelSize, 0.0, kLargestLabelSize);
    DDX_Double(dx, minorLabelSize_, values_.minorLabelSize);
    DDV_MinMaxDouble(dx, minorLabelSize_, values_.minorLabelSize, 0.0, kLargestLabelSize);
    DDX_Int(dx, labelDecimals_, values_.labelDecimals);
    for (std::size_t pen = 0; pen < kContourPenCount; ++pen)
        DDX_Text(dx, layers_[pen], values_.layers[pen]);
    // Only loading refreshes the swatches and samples. On saving they have nothing to hand back,
    // as the handlers have already changed values_.
    if (!dx.IsSaving()) {
        ShowSwatches();
        for (std::size_t style = 0; style < kContourLineStyleCount; ++style)
            samples_[style]->SetLineType(values_.lineStyles[style].lineType);
    }
}

void CPCContoursPge::OnPen(std::size_t pen)
{
    if (ChooseColour(this, values_.pens[pen]))
        ShowSwatches();
}

void CPCContoursPge::OnLineType(std::size_t style)
{
    ContourLineStyle& line = values_.lineStyles[style];
    CLineTypeDlg dialog(line.width, line.lineType, this);
    // The check has to come before the copy: the dialog's m_lineType follows the grid even when it
    // is cancelled, and copying it then would change the style.
    if (dialog.exec() != QDialog::Accepted)
        return;
    line.lineType = static_cast<std::int16_t>(dialog.m_lineType);
    line.width = static_cast<std::int16_t>(dialog.m_width);
    samples_[style]->SetLineType(line.lineType);
}

void CPCContoursPge::ShowSwatches()
{
    for (std::size_t pen = 0; pen < kContourPenCount; ++pen)
        PaintColourSwatch(swatches_[pen], values_.pens[pen]);
}

}  // namespace qm
