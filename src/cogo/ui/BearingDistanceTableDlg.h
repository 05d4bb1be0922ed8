#pragma once

#include "cogo/BearingDistanceLegs.h"
#include "document/ui/CalculationDialog.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class CCalculationTableGrid;

// "Bearing Distance via Table": a traverse of up to 1000 legs from the From point, each a bearing
// and a distance (and with Grade ticked an angle from the vertical), turned by the Azimuth. OK saves
// the table to the job's "<job>.simpstad1", stores one new point per filled row, each leg starting
// at the point of the one before, and closes. Picks fill From. The table is read back when the
// dialog opens.
class CBearingDistanceTableDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    enum Column { kBearingColumn = 0, kDistanceColumn = 1, kGradeColumn = 2 };

    explicit CBearingDistanceTableDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // The job's table file.
    std::string TablePath() const;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnGradeClicked();
    void OnClear();
    // Saves the table; false after the message when the write failed.
    bool SaveTable();
    void LoadTable();
    std::vector<BearingDistanceCells> TableCells() const;
    void OnOk();

    int fromPoint_ = 0;
    int newPoint_ = 0;
    double azimuthDms_ = 0.0;

    QCheckBox* grade_ = nullptr;
    QLineEdit* fromField_ = nullptr;
    CCalculationTableGrid* table_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* save_ = nullptr;
    CBearingEdit* azimuthField_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
