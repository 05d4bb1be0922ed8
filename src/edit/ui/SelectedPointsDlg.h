#pragma once

#include "document/SelectedPointsPrompt.h"

#include <QDialog>

class QRadioButton;

namespace qm {

// "Selected Points": how a new point selection meets the points already selected. Opens on
// "Replace previous selection".
class CSelectedPointsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSelectedPointsDlg(QWidget* parent = nullptr);

    SelectionCombine Choice() const;

private:
    QRadioButton* replace_ = nullptr;
    QRadioButton* orSelections_ = nullptr;
    QRadioButton* andSelections_ = nullptr;
};

}  // namespace qm
