/*
 * Edits the colour bands, legend position and two switches of one surface on a working copy,
 * values_. The constructor loads the copy from the surface, or takes default bands when the
 * surface is not found, and then builds the controls and fills them. The colour and defaults
 * buttons change only the copy, and the surface itself is written in ApplyToSurface. The swatches
 * refer directly to the copy's colours, so after a colour changes they need only a repaint.
 */
#include "surface/ui/SurfColorsPge.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "platform/UiServices.h"
#include "platform/ui/QtColour.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr const char* kAllCutOrFill =
    "Surface is either all cut or all fillHave you created a difference surface "
    "in contour parameters?Not changing anything";

constexpr int kEditWidth = 140;

// A band's colour as a filled rectangle.
class ColourSwatch final : public QWidget {
public:
    // Keeps a reference, not a copy, so a repaint shows the current colour. The colour must
    // therefore stay at the same address while the swatch can paint.
    ColourSwatch(const std::uint32_t& colour, QWidget* parent) : QWidget(parent), colour_(colour)
    {
        setMinimumSize(40, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorRefToQColor(colour_));
        painter.setPen(Qt::gray);
        // A one-pixel outline is drawn one pixel wider and higher than its rectangle. For a 40 by
        // 18 swatch the rectangle is cut to 39 by 17, so the right and bottom edges stay inside
        // the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const std::uint32_t& colour_;
};

}  // namespace

CSurfColorsPge::CSurfColorsPge(CSurfaceList* surfaces, std::int16_t surfaceNumber, int distanceInputUnit,
                               QWidget* parent)
    : QWidget(parent), surfaces_(surfaces), surfaceNumber_(surfaceNumber), unitCode_(distanceInputUnit)
{
    setObjectName(QStringLiteral("surfaceColoursPage"));
    // The level range comes first because the default bands are worked out from it.
    TakeLevelRange();
    if (const CSurface* surface = Surface())
        values_ = LoadSurfaceColours(*surface);
    else
        values_.bands = DefaultColourBands(minLevel_, maxLevel_);
    // The controls must exist before the exchange, which writes into them.
    BuildControls();
    DataExchange load(false);
    Exchange(load);
}

// The surface is looked up by number on each call and no pointer is kept, so one that has left the
// list gives null instead of a stale pointer. The list keeps ownership of what is returned.
CSurface* CSurfColorsPge::Surface() const
{
    // Found without making it the list's current surface, which the other pages set.
    if (surfaces_ != nullptr)
        for (const auto& surface : surfaces_->GetSurfaces())
            if (surface->m_number == surfaceNumber_)
                return surface.get();
    return nullptr;
}

// When the surface is not found, both levels keep the values they had.
void CSurfColorsPge::TakeLevelRange()
{
    if (const CSurface* surface = Surface()) {
        minLevel_ = surface->m_minLevel;
        maxLevel_ = surface->m_maxLevel;
    }
}

void CSurfColorsPge::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    useColours_ = new QCheckBox(QStringLiteral("Surface Colors"), this);
    useColours_->setObjectName(QStringLiteral("useColours"));
    layout->addWidget(useColours_);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band) {
        const int row = static_cast<int>(band);
        grid->addWidget(new QLabel(QStringLiteral("To"), this), row, 0);
        heights_[band] = new QLineEdit(this);
        heights_[band]->setObjectName(QStringLiteral("height%1").arg(band));
        heights_[band]->setMaximumWidth(kEditWidth);
        grid->addWidget(heights_[band], row, 1);
        QPushButton* colour = MakeButton("Color", QStringLiteral("colour%1").arg(band), this);
        // The band is captured by value, so each button keeps its own index after the loop has
        // moved on.
        connect(colour, &QPushButton::clicked, this, [this, band] { OnColour(band); });
        grid->addWidget(colour, row, 2);
        // The swatch is bound to the colour inside values_, so later code must assign into
        // values_.bands and not move its colours elsewhere.
        swatches_[band] = new ColourSwatch(values_.bands.colours[band], this);
        swatches_[band]->setObjectName(QStringLiteral("swatch%1").arg(band));
        grid->addWidget(swatches_[band], row, 3);
    }
    grid->setColumnStretch(4, 1);
    auto* defaultsRow = new QHBoxLayout;
    layout->addLayout(defaultsRow);
    QPushButton* defaults = MakeButton("Defaults", QStringLiteral("defaults"), this);
    connect(defaults, &QPushButton::clicked, this, &CSurfColorsPge::OnDefaults);
    defaultsRow->addWidget(defaults);
    QPushButton* cutFill = MakeButton("Cut/Fill Defaults", QStringLiteral("cutFillDefaults"), this);
    connect(cutFill, &QPushButton::clicked, this, &CSurfColorsPge::OnCutFillDefaults);
    defaultsRow->addWidget(cutFill);
    defaultsRow->addStretch(1);

    showLegend_ = new QCheckBox(QStringLiteral("Legend"), this);
    showLegend_->setObjectName(QStringLiteral("showLegend"));
    layout->addWidget(showLegend_);
    layout->addWidget(new QLabel(QStringLiteral("Legend position in world coords"), this));
    auto* position = new QGridLayout;
    layout->addLayout(position);
    legendEasting_ = new QLineEdit(this);
    legendEasting_->setObjectName(QStringLiteral("legendEasting"));
    legendNorthing_ = new QLineEdit(this);
    legendNorthing_->setObjectName(QStringLiteral("legendNorthing"));
    legendEasting_->setMaximumWidth(kEditWidth);
    legendNorthing_->setMaximumWidth(kEditWidth);
    position->addWidget(new QLabel(QStringLiteral("Easting"), this), 0, 0);
    position->addWidget(legendEasting_, 0, 1);
    position->addWidget(new QLabel(QStringLiteral("Northing"), this), 1, 0);
    position->addWidget(legendNorthing_, 1, 1);
    position->setColumnStretch(2, 1);
    layout->addStretch(1);
}

// Kept apart from Exchange so that ShowBands can refresh the heights without undoing unsaved edits
// to the legend position or the check boxes.
void CSurfColorsPge::ExchangeBands(DataExchange& dx)
{
    for (std::size_t band = 0; band < SurfaceColourBands::kCount; ++band)
        DDX_Distance(dx, heights_[band], values_.bands.heights[band], unitCode_, 2);
}

void CSurfColorsPge::Exchange(DataExchange& dx)
{
    ExchangeBands(dx);
    DDX_Distance(dx, legendEasting_, values_.legendEasting, unitCode_, 3);
    DDX_Distance(dx, legendNorthing_, values_.legendNorthing, unitCode_, 3);
    if (dx.IsSaving()) {
        values_.useColours = useColours_->isChecked();
        values_.showLegend = showLegend_->isChecked();
    } else {
        useColours_->setChecked(values_.useColours);
        showLegend_->setChecked(values_.showLegend);
    }
}

// Loads the band heights from values_ over whatever was typed in those fields, and repaints the
// swatches, which do not notice a changed colour by themselves.
void CSurfColorsPge::ShowBands()
{
    DataExchange load(false);
    ExchangeBands(load);
    for (QWidget* swatch : swatches_)
        swatch->update();
}

void CSurfColorsPge::OnColour(std::size_t band)
{
    const QColor chosen = QColorDialog::getColor(ColorRefToQColor(values_.bands.colours[band]), this);
    // Cancelling the colour dialog returns an invalid colour, and the band then keeps its own.
    if (!chosen.isValid())
        return;
    values_.bands.colours[band] = QColorToColorRef(chosen);
    swatches_[band]->update();
}

void CSurfColorsPge::OnDefaults()
{
    // The levels are read again in case the surface's range has changed since the page was built.
    TakeLevelRange();
    values_.bands = DefaultColourBands(minLevel_, maxLevel_);
    ShowBands();
}

void CSurfColorsPge::OnCutFillDefaults()
{
    TakeLevelRange();
    const auto bands = CutFillColourBands(minLevel_, maxLevel_);
    // No bands come back when the surface is all cut or all fill. The message is shown, and the
    // present bands and typed heights stay.
    if (!bands) {
        UiServices::Current().Message(kAllCutOrFill, MessageIcon::Information);
        return;
    }
    values_.bands = *bands;
    ShowBands();
}

// False means that a field could not be read and the surface is untouched, though values_ may
// already hold some of the new entries. When the surface is no longer in the list nothing is
// written, and the result is still true.
bool CSurfColorsPge::ApplyToSurface()
{
    DataExchange save(true);
    Exchange(save);
    if (save.Failed())
        return false;
    if (CSurface* surface = Surface())
        ApplySurfaceColours(values_, *surface);
    return true;
}

}  // namespace qm
