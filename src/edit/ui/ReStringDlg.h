#pragma once

#include "edit/ui/UnravelStringDlg.h"

class QLineEdit;

namespace qm {

// "Re-String": the named string chained again so that Last Point ends it. A picked string fills the
// string's fields, a picked point Last Point.
class CReStringDlg final : public CUnravelStringDlg {
    Q_OBJECT

public:
    explicit CReStringDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool Rechain() override;

private:
    QLineEdit* lastPoint_;
};

}  // namespace qm
