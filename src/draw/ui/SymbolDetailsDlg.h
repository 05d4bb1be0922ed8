#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;

namespace qm {

// "Symbol Details" (Insert a Symbol): a symbol of the library chosen by name, with its scale and
// rotation. The list of names is filled from the library when it drops down, each name once. OK
// refuses a scale outside 0.001 to 99999999, a rotation outside 0 to 360 and a name the library does
// not hold (compared as typed), and otherwise sets the results below.
class CSymbolDetailsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSymbolDetailsDlg(QWidget* parent = nullptr);

    // The chosen entry's width and height times the scale times 10, its scaled flag and its width.
    double m_scaledWidth = 0.0;
    double m_scaledHeight = 0.0;
    int m_isScaled = 0;
    double m_symbolSize = 0.0;
    // Degrees, and the placement scale: 90 and 1 when the dialog opens.
    double m_rotation = 0.0;
    double m_scaleFactor = 0.0;
    std::string m_symbolName;

    void OnDropDownSymbolName();
    void accept() override;

private:
    // Reads the fields into the members; false (the message shown, the focus in the field) when one
    // is no number or out of its range.
    bool ReadFields();

    QComboBox* name_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* rotation_ = nullptr;
};

}  // namespace qm
