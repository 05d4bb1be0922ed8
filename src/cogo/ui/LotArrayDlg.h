#pragma once

#include "document/ui/CalculationDialog.h"

#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CLotArrayGrid;
class LineStyleServices;
class StringColourButton;
class StringLineButton;

// "Lot Array": rows of lots laid out along a road frontage from a start point, their corners stored
// as new points and each lot a closed string of the named folder (the job's folder of that name in
// any case, added when the job has none), numbered on from the first ID. It takes no picks. OK runs
// the table down to its first row without a Pt and closes the dialog; a row that cannot be run
// stops it there with a message, the rows before kept, and the dialog stays open.
class CLotArrayDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    CLotArrayDlg(const CalculationSetting& setting, LineStyleServices& lineStyles, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls(LineStyleServices& lineStyles);
    bool ExchangeData(bool saving);
    void OnOK();

    std::string folderName_;
    int firstId_ = 1;
    std::string stringClass_ = "0";
    int dpNumber_ = 0;
    int nextPoint_ = 0;

    QLineEdit* folderField_ = nullptr;
    QLineEdit* firstIdField_ = nullptr;
    QRadioButton* staggered_ = nullptr;
    QRadioButton* straight_ = nullptr;
    QLineEdit* classField_ = nullptr;
    QLineEdit* dpField_ = nullptr;
    StringColourButton* colour_ = nullptr;
    StringLineButton* line_ = nullptr;
    CLotArrayGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
