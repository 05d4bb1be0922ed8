#pragma once

#include "edit/DataUtilities.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace qm {

class CQm1Doc;

// "Convert Height Units": the existing and the new unit and whether heights and design heights are
// converted, opening with the choices the profile keeps. OK refuses equal units and a choice of
// neither height, and keeps the choice in the profile.
class CHeightUnitsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CHeightUnitsDlg(QWidget* parent = nullptr);

    HeightUnitsChoice Choice() const;

private:
    void OnOK();

    QComboBox* existing_ = nullptr;
    QComboBox* new_ = nullptr;
    QCheckBox* heights_ = nullptr;
    QCheckBox* designHeights_ = nullptr;
};

// Convert Height Units (command 33150): the dialog over the active window, then the conversion of
// the job's heights; the views are told.
void ConvertJobHeightUnits(CQm1Doc& document);

}  // namespace qm
