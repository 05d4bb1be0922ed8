#pragma once

#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace qm {

class DataExchange;

// The controls and exchanges the plot sheet's pages share.

// The longest layer name the pages take.
inline constexpr int kPlotSheetLayerLength = 32;

// An edit named for the page's tests.
QLineEdit* MakeEdit(const char* name, QWidget* parent);
// The same for a number, no wider than a number needs.
QLineEdit* MakeNumberEdit(const char* name, QWidget* parent);
// A colour swatch: a small framed field filled with a colour.
QLabel* MakeColourSwatch(const char* name, QWidget* parent);
void PaintColourSwatch(QLabel* swatch, std::uint32_t colour);

// A plain number shown with a fixed number of decimals. Saving refuses "NULL" and any other text
// that is no number with the exchange's message: these values are millimetres and degrees of the
// sheet, where a null value would stand for 1e15.
void DDX_Decimal(DataExchange& dx, QLineEdit* edit, double& value, int decimals);
// A check box as 0 or 1.
void DDX_Check(DataExchange& dx, QCheckBox* box, int& value);

// The colour dialog started at the colour; OK takes the chosen one (true), Cancel keeps it.
bool ChooseColour(QWidget* parent, std::uint32_t& colour);

// The font dialog started at the face, size (whole points) and, when given, style name, then the
// colour dialog started at the colour: the text's face, size, style and colour as a font dialog
// with effects gives them. False, with nothing changed, when the font dialog is cancelled; a
// cancelled colour keeps the colour.
bool ChooseTextFont(QWidget* parent, std::string& face, int& points, std::uint32_t& colour,
                    std::string* style = nullptr);

}  // namespace qm
