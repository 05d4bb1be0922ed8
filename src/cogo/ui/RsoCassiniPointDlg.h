#pragma once

#include "cogo/MalaysianTransformation.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace qm {

// Typed coordinates converted one pair at a time between a state's Cassini grid and the RSO grid,
// titled by the direction; each Calculate adds its line to the report. Enter in the second input
// calculates, elsewhere it moves to the next control.
class CRsoCassiniPointDlg final : public QDialog {
    Q_OBJECT

public:
    CRsoCassiniPointDlg(const MalaysianTransformationSettings& settings, CReportLines& lines,
                        QWidget* parent = nullptr);

    void Calculate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MalaysianTransformationSettings settings_;
    CReportLines& lines_;
    QLineEdit* input1_ = nullptr;
    QLineEdit* input2_ = nullptr;
    QLineEdit* output1_ = nullptr;
    QLineEdit* output2_ = nullptr;
};

}  // namespace qm
