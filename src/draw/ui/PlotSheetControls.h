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

// An edit named for the page's tests.
QLineEdit* MakeEdit(const char* name, QWidget* parent);
// A colour swatch: a small framed field filled with a colour.
QLabel* MakeColourSwatch(const char* name, QWidget* parent);
void PaintColourSwatch(QLabel* swatch, std::uint32_t colour);

// A plain number shown with a fixed number of decimals. Saving refuses "NULL" and any other text
// that is no number with the exchange's message: these values are millimetres and degrees of the
// sheet, where a null value would stand for 1e15.
void DDX_Decimal(DataExchange& dx, QLineEdit* edit, double& value, int decimals);
// A check box as 0 or 1.
void DDX_Check(DataExchange& dx, QCheckBox* box, int& value);

// The font dialog started at the face and size (whole points), then the colour dialog started at
// the colour: the text's face, size and colour as a font dialog with effects gives them. False,
// with nothing changed, when the font dialog is cancelled; a cancelled colour keeps the colour.
bool ChooseTextFont(QWidget* parent, std::string& face, int& points, std::uint32_t& colour);

}  // namespace qm
