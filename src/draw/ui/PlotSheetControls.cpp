/*
 * Builds the small controls that the plot sheet's pages share, exchanges values with them and runs
 * the colour and font dialogs. The exchange helpers follow the direction of the pass they are
 * given: saving goes from control to variable, loading from variable to control. The two dialog
 * helpers write to the caller's variables only after OK, and the font one ends by running the
 * colour one.
 */
#include "draw/ui/PlotSheetControls.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "platform/ui/QtColour.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>

namespace qm {

QLineEdit* MakeEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLineEdit* MakeNumberEdit(const char* name, QWidget* parent)
{
    QLineEdit* edit = MakeEdit(name, parent);
    edit->setMaximumWidth(96);
    return edit;
}

QLabel* MakeColourSwatch(const char* name, QWidget* parent)
{
    auto* swatch = new QLabel(parent);
    swatch->setObjectName(QLatin1String(name));
    swatch->setFixedSize(24, 16);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    return swatch;
}

void PaintColourSwatch(QLabel* swatch, std::uint32_t colour)
{
    // A widget's palette is read only in place, so a copy is changed and set again. The colour
    // shows because MakeColourSwatch turned on background filling.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColorRefToQColor(colour));
    swatch->setPalette(palette);
}

void DDX_Decimal(DataExchange& dx, QLineEdit* edit, double& value, int decimals)
{
    // Loading rounds what the edit shows: 3.14159 with 2 decimals appears as 3.14, and saving that
    // text reads 3.14.
    if (dx.IsSaving())
        DDX_Double(dx, edit, value);
    else if (dx.Active())
        SetEditText(edit, FormatC("%.*f", decimals, value));
}

void DDX_Check(DataExchange& dx, QCheckBox* box, int& value)
{
    if (!dx.Active())
        return;
    // A value of 5 loads as ticked and is saved as 1.
    if (dx.IsSaving())
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

namespace {

// The font's style name; for a font that has none, the name its weight and slant give ("Bold",
// "Italic", "Bold Italic", "Regular"), since the painters look for "Bold" and "Italic" in it.
std::string StyleNameOf(const QFont& font)
{
    if (!font.styleName().isEmpty())
        return font.styleName().toStdString();
    const bool bold = font.bold();
    const bool italic = font.italic();
    if (bold && italic)
        return "Bold Italic";
    if (bold)
        return "Bold";
    return italic ? "Italic" : "Regular";
}

}  // namespace

bool ChooseColour(QWidget* parent, std::uint32_t& colour)
{
    const QColor chosen = QColorDialog::getColor(ColorRefToQColor(colour), parent);
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid())
        return false;
    colour = QColorToColorRef(chosen);
    return true;
}

bool ChooseTextFont(QWidget* parent, std::string& face, int& points, std::uint32_t& colour,
                    std::string* style)
{
    QFont start(QString::fromStdString(face));
    // Qt accepts only sizes above 0; otherwise the font keeps its default size.
    if (points > 0)
        start.setPointSize(points);
    if (style != nullptr && !style->empty())
        start.setStyleName(QString::fromStdString(*style));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent, QStringLiteral("Font"));
    if (!ok)
        return false;
    face = chosen.family().toStdString();
    // The cast drops a fraction, so 10.5 points become 10.
    points = static_cast<int>(chosen.pointSizeF());
    if (style != nullptr)
        *style = StyleNameOf(chosen);
    // The result is ignored on purpose: the font is already taken, so a cancelled colour still
    // counts as success.
    ChooseColour(parent, colour);
    return true;
}

}  // namespace qm
