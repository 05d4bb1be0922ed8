#pragma once

#include "edit/StringListing.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qm {

// "Select String List Format": the full listing, points only or ID's only, the 3D surface area
// (its Surface field enabled with it) and the misclose report.
class CStringListFormatDlg : public QDialog {
    Q_OBJECT

public:
    explicit CStringListFormatDlg(QWidget* parent = nullptr);

    StringListOptions Options() const;

private:
    QRadioButton* full_ = nullptr;
    QRadioButton* pointsOnly_ = nullptr;
    QRadioButton* idsOnly_ = nullptr;
    QCheckBox* surfaceArea_ = nullptr;
    QLineEdit* surface_ = nullptr;
    QCheckBox* misclose_ = nullptr;
};

}  // namespace qm
