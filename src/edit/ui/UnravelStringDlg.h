#pragma once

#include "edit/ui/RechainStringDlg.h"
#include "edit/ui/StringNameFields.h"

namespace qm {

// "Unravel String": the named string chained again from its first vertex. A picked string fills the
// fields.
class CUnravelStringDlg : public CRechainStringDlg {
    Q_OBJECT

public:
    explicit CUnravelStringDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    CUnravelStringDlg(const CalculationSetting& setting, const char* title, QWidget* parent);
    bool Rechain() override;

    StringNameFields string_;
};

}  // namespace qm
