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
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColorRefToQColor(colour));
    swatch->setPalette(palette);
}

void DDX_Decimal(DataExchange& dx, QLineEdit* edit, double& value, int decimals)
{
    if (dx.IsSaving())
        DDX_Double(dx, edit, value);
    else if (dx.Active())
        SetEditText(edit, FormatC("%.*f", decimals, value));
}

void DDX_Check(DataExchange& dx, QCheckBox* box, int& value)
{
    if (!dx.Active())
        return;
    if (dx.IsSaving())
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

bool ChooseTextFont(QWidget* parent, std::string& face, int& points, std::uint32_t& colour)
{
    QFont start(QString::fromStdString(face));
    if (points > 0)
        start.setPointSize(points);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent, QStringLiteral("Font"));
    if (!ok)
        return false;
    face = chosen.family().toStdString();
    points = static_cast<int>(chosen.pointSizeF());
    const QColor chosenColour = QColorDialog::getColor(ColorRefToQColor(colour), parent);
    if (chosenColour.isValid())
        colour = QColorToColorRef(chosenColour);
    return true;
}

}  // namespace qm
