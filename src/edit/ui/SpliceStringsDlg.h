#pragma once

#include "edit/ui/RechainStringDlg.h"
#include "edit/ui/StringNameFields.h"

namespace qm {

// "Splice Strings": the second string chained on from the end of the first, appended to it and
// removed. Picks fill the first and the second string in turn; entering a string's fields makes the
// next pick go to that string.
class CSpliceStringsDlg final : public CRechainStringDlg {
    Q_OBJECT

public:
    explicit CSpliceStringsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool Rechain() override;

private:
    // The string the next pick goes to.
    static constexpr int kFirstString = 1;
    static constexpr int kSecondString = 2;

    StringNameFields first_;
    StringNameFields second_;
};

}  // namespace qm
