/*
 * Edits the point-plotting values in place, with one row of controls for each kind of point text.
 * Exchange carries the texts, checks and numbers both ways, while the pens have no edit: the
 * colour and font choosers change them directly in the values and the swatches are repainted from
 * there. The "Use layer with point" box governs the look of the whole page, so both its toggling
 * and each load end in OnUsePointLayer, which sets the enabled states and calls ShowSwatches. The
 * font chooser works on saved values, so it is enclosed by a save and a load.
 */
#include "draw/ui/PCPointParams.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/PlotSheetControls.h"
#include "platform/ui/QtColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qm {

namespace {

// A row's index is its PointTextKind, so these captions must stay in the order of that
// enumeration. The same index selects the entry of values_.texts.
constexpr std::array<const char*, kPointTextKindCount> kRowNames = {
    "Point #", "Heights", "Codes",   "Chainage", "Offset",
    "Desc",    "Dsn Hgt", "Ht Diff", "Eastings", "Northings"};

// Names an edit by field and zero-based row, so "height" in row 3 becomes height3. The explicit
// minimum width lets the layout shrink the edit to 36 pixels but no further, which matters with so
// many columns side by side.
QLineEdit* RowEdit(const char* field, std::size_t row, QWidget* parent)
{
    QLineEdit* edit =
        MakeEdit(QStringLiteral("%1%2").arg(QLatin1String(field)).arg(row).toLatin1().constData(), parent);
    edit->setMinimumWidth(36);
    return edit;
}

}  // namespace

// Loading comes after building because Exchange uses the widgets. The load also paints the
// swatches, through OnUsePointLayer.
CPCPointParams::CPCPointParams(PointParamValues& values, QWidget* parent)
    : PlotSheetPage(parent), values_(values)
{
    setObjectName(QStringLiteral("pointParamPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
}

void CPCPointParams::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    points_ = new QCheckBox(QStringLiteral("Points"), this);
    points_->setObjectName(QStringLiteral("points"));
    symbol_ = new QComboBox(this);
    symbol_->setObjectName(QStringLiteral("pointSymbol"));
    symbol_->addItems({QStringLiteral("Bylayer"), QStringLiteral("+"), QStringLiteral("o"),
                       QStringLiteral("."), QStringLiteral("oo")});
    QPushButton* pen = MakeButton("Pen", QStringLiteral("pointPen"), this);
    connect(pen, &QPushButton::clicked, this, &CPCPointParams::OnPen);
    penSwatch_ = MakeColourSwatch("pointPenSwatch", this);
    size_ = MakeEdit("symbolSize", this);
    layer_ = MakeEdit("pointLayer", this);
    usePointLayer_ = new QCheckBox(QStringLiteral("Use layer with point"), this);
    usePointLayer_->setObjectName(QStringLiteral("usePointLayer"));
    connect(usePointLayer_, &QCheckBox::toggled, this, &CPCPointParams::OnUsePointLayer);
    top->addWidget(points_);
    top->addWidget(symbol_);
    top->addWidget(pen);
    top->addWidget(penSwatch_);
    top->addWidget(new QLabel(QStringLiteral("Size (mm)"), this));
    top->addWidget(size_);
    top->addWidget(new QLabel(QStringLiteral("Layer"), this));
    top->addWidget(layer_);
    top->addWidget(usePointLayer_);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const char* headings[] = {"",      "Pen",   "",      "Font",  "Pts", "DWG",
                              "X Off", "Y Off", "Angle", "Layer", "Acc."};
    for (int column = 0; column < 11; ++column)
        grid->addWidget(new QLabel(QLatin1String(headings[column]), this), 0, column);
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        TextRow& row = rows_[kind];
        const int line = static_cast<int>(kind) + 1;
        row.on = new QCheckBox(QLatin1String(kRowNames[kind]), this);
        row.on->setObjectName(QStringLiteral("textOn%1").arg(kind));
        QPushButton* change = MakeButton("Change", QStringLiteral("change%1").arg(kind), this);
        // The row index is captured by value, since the loop variable is gone by the time the
        // button is clicked.
        connect(change, &QPushButton::clicked, this, [this, kind] { OnChangeFont(kind); });
        row.swatch = MakeColourSwatch(QStringLiteral("textSwatch%1").arg(kind).toLatin1().constData(), this);
        row.font = RowEdit("font", kind, this);
        row.height = RowEdit("height", kind, this);
        row.dwgHeight = RowEdit("dwgHeight", kind, this);
        row.xOffset = RowEdit("xOffset", kind, this);
        row.yOffset = RowEdit("yOffset", kind, this);
        row.angle = RowEdit("angle", kind, this);
        row.layer = RowEdit("layer", kind, this);
        QWidget* cells[] = {row.on,        change,      row.swatch,  row.font,  row.height,
                            row.dwgHeight, row.xOffset, row.yOffset, row.angle, row.layer};
        for (int column = 0; column < 10; ++column)
            grid->addWidget(cells[column], line, column);
        // Kinds without decimals keep a null pointer in row.decimals, and Exchange tests for it.
        // Column 10 stays empty on those lines.
        if (PointTextHasDecimals(static_cast<PointTextKind>(kind))) {
            row.decimals = RowEdit("decimals", kind, this);
            grid->addWidget(row.decimals, line, 10);
        }
    }
    // A chainage text runs along its string: its angle is not set here.
    rows_[kChainageText].angle->setEnabled(false);
    layout->addStretch(1);
}

void CPCPointParams::Exchange(DataExchange& dx)
{
    DDX_Check(dx, points_, values_.points);
    // An index outside the combo's entries is shown as no selection: with five entries, 4 shows
    // "oo" and 5 shows nothing. A save takes currentIndex, which is -1 while nothing is selected.
    if (dx.Active()) {
        if (dx.IsSaving())
            values_.symbol = symbol_->currentIndex();
        else
            symbol_->setCurrentIndex(values_.symbol >= 0 && values_.symbol < symbol_->count() ? values_.symbol
                                                                                              : -1);
    }
    DDX_Double(dx, size_, values_.symbolSize);
    DDX_Text(dx, layer_, values_.layer);
    DDX_Check(dx, usePointLayer_, values_.usePointLayer);
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        TextRow& row = rows_[kind];
        PointTextStyle& text = values_.texts[kind];
        DDX_Check(dx, row.on, text.on);
        DDX_Text(dx, row.font, text.font);
        DDX_Double(dx, row.height, text.height);
        DDX_Double(dx, row.dwgHeight, text.dwgHeight);
        DDX_Decimal(dx, row.xOffset, text.xOffset, 1);
        DDX_Decimal(dx, row.yOffset, text.yOffset, 1);
        DDX_Decimal(dx, row.angle, text.angle, 1);
        DDX_Text(dx, row.layer, text.layer);
        if (row.decimals != nullptr)
            DDX_Int(dx, row.decimals, text.decimals);
    }
    // The toggled signal fires only when the box changes. A load that leaves it unchecked would
    // emit nothing, so the enabled states and swatches are refreshed here explicitly.
    if (!dx.IsSaving())
        OnUsePointLayer();
}

void CPCPointParams::OnPen()
{
    // The pen is not part of Exchange; the chooser is handed the stored value itself, and a
    // repaint is needed only when it reports a choice.
    if (ChooseColour(this, values_.pen))
        ShowSwatches();
}

void CPCPointParams::OnChangeFont(std::size_t row)
{
    // The load at the end rewrites the controls from the values, so text typed but not yet saved
    // in any row would be lost without this save. If the save fails, the font chooser is not
    // opened.
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return;
    PointTextStyle& text = values_.texts[row];
    // The chooser works in whole points, so 7.9 is offered as 7. The stored height is replaced
    // only after a choice, and a cancelled dialog therefore leaves 7.9 in place.
    int points = static_cast<int>(std::trunc(text.height));
    if (!ChooseTextFont(this, text.font, points, text.pen))
        return;
    text.height = points;
    DataExchange load(false);
    Exchange(load);
}

// Runs on each toggle of the box and after each load. Disabling a row's layer edit keeps its text,
// which Exchange still saves, so the row layers reappear unchanged when the box is cleared.
void CPCPointParams::OnUsePointLayer()
{
    const bool byLayer = usePointLayer_->isChecked();
    for (TextRow& row : rows_) {
        row.layer->setEnabled(!byLayer);
        row.swatch->setEnabled(!byLayer);
    }
    penSwatch_->setEnabled(!byLayer);
    ShowSwatches();
}

void CPCPointParams::ShowSwatches()
{
    const bool byLayer = usePointLayer_->isChecked();
    // The page's own background colour stands for "no colour", making the swatches blend into the
    // page while the pens in values_ stay untouched.
    const std::uint32_t none = QColorToColorRef(palette().color(QPalette::Window));
    PaintColourSwatch(penSwatch_, byLayer ? none : values_.pen);
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind)
        PaintColourSwatch(rows_[kind].swatch, byLayer ? none : values_.texts[kind].pen);
}

}  // namespace qm
