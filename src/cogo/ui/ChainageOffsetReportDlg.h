#pragma once

#include "cogo/ChainageOffset.h"
#include "document/ui/CalculationDialog.h"

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CBearingEdit;

// "Chainage and Offset Report": the chainage along and offset from a straight (a point and a
// bearing), a line (two points) or a left or right circular curve (tangent point and centre) of
// each point of the point selection, listed in the dialog (Output) or written as the report
// "lotlist.rtf" in the job folder and opened (Formatted Output). A pick goes into the field that
// last had the focus; into the point selection it replaces the whole list.
class CChainageOffsetReportDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    enum Element { kStraight = 0, kLine = 1, kLeftCurve = 2, kRightCurve = 3 };

    explicit CChainageOffsetReportDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    std::string ReportPath() const;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    // One point's line, with its number.
    struct ReportedPoint {
        int number;
        ChainageOffset found;
    };

    void BuildControls();
    bool ExchangeData(bool saving);
    void OnElementChosen();
    Element ChosenElement() const;
    // The points of the selection measured from the element; none after a missing element point's
    // message.
    std::optional<std::vector<ReportedPoint>> Measure();
    std::string ElementHeading() const;
    // The lines of the points measured, after the fields are read and the output emptied; none
    // after a message.
    std::optional<std::vector<std::string>> ReportedLines();
    void OnOutput();
    void OnFormattedOutput();

    int point_ = 0;
    int secondPoint_ = 0;
    int tangentPoint_ = 0;
    int centrePoint_ = 0;
    double bearingDms_ = 0.0;
    std::string selection_;

    QRadioButton* elements_[4] = {};
    QLineEdit* pointField_ = nullptr;
    CBearingEdit* bearingField_ = nullptr;
    QLineEdit* secondField_ = nullptr;
    QLineEdit* tangentField_ = nullptr;
    QLineEdit* centreField_ = nullptr;
    QLineEdit* selectionField_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* outputButton_ = nullptr;
    QPushButton* formatted_ = nullptr;
};

}  // namespace qm
