#pragma once

#include <QWidget>

#include <cstdint>

class QPushButton;

namespace qm {

class LineStyleServices;

// The colour of strings with its button and swatch: the button opens the colour dialog on the colour
// (a COLORREF, as the string header keeps it), and a colour chosen there that differs becomes the
// colour, is painted in the swatch and is told by ColourChanged; every colour taken with OK, the
// same or not, is told by ColourChosen after it. The button is named "colour".
class StringColourButton final : public QWidget {
    Q_OBJECT

public:
    StringColourButton(const char* caption, QWidget* parent = nullptr);

    std::uint32_t Colour() const { return colour_; }
    // Sets the colour without telling it.
    void SetColour(std::uint32_t colour);
    // Only shows the colour: the button stays but opens nothing.
    void ShowOnly();

signals:
    void ColourChanged();
    void ColourChosen();

private:
    void ChooseColour();

    QPushButton* button_;
    QWidget* swatch_;
    std::uint32_t colour_ = 0;
};

// The line type and line width of strings with their button and swatch: the button opens the
// line-type dialog on them, and a type or width chosen there that differs is taken, the type drawn
// in the swatch, and told by LineStyleChanged; every type and width taken with OK, the same or not,
// are told by LineStyleChosen after it. The button is named "line".
class StringLineButton final : public QWidget {
    Q_OBJECT

public:
    StringLineButton(const char* caption, LineStyleServices& lineStyles, QWidget* parent = nullptr);

    int LineType() const { return lineType_; }
    int LineWidth() const { return lineWidth_; }
    // Sets both without telling it.
    void SetLineStyle(int lineType, int lineWidth);
    // Only shows the line type: the button stays but opens nothing.
    void ShowOnly();

signals:
    void LineStyleChanged();
    void LineStyleChosen();

private:
    void ChooseLineStyle();

    LineStyleServices& lineStyles_;
    QPushButton* button_;
    QWidget* swatch_;
    int lineType_ = 1;
    int lineWidth_ = 1;
};

}  // namespace qm
