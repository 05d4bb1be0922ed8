#pragma once

#include "document/PointAlteration.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/ui/FieldWalkingDialog.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace qm {

class CQm1Doc;

// "Alter Selected Points": constants to add ("Add a constant to") and replacements ("Replace with")
// for the selected points, and the attribute switches with their resets. Lengths are typed in the
// job's distance input unit; the two coordinates follow the coordinate order. OK refuses a height
// constant with a replacement of the same height and, in alter mode, a number constant the job
// cannot take, with the focus on the field; Enter walks the fields.
class CAlterPointsDlg : public CFieldWalkingDialog {
    Q_OBJECT

public:
    CAlterPointsDlg(CQm1Doc& document, AlterPointsPrompt::Mode mode, int coordinateOrder,
                    QWidget* parent = nullptr);

    // What the dialog holds after OK.
    const PointAlteration& Alteration() const { return alteration_; }

protected:
    void OnOK() override;

private:
    struct HeightRow {
        QLineEdit* value = nullptr;
        QCheckBox* null = nullptr;
    };
    QLineEdit* AddEdit(QGridLayout& grid, int row, const char* label, const char* name, int maxLength = 0);
    HeightRow AddHeightRow(QGridLayout& grid, int row, const char* label, const char* name);
    QCheckBox* AddCheck(QGridLayout& grid, int row, int column, const char* text, const char* name);
    void Exchange(class DataExchange& dx);
    QLineEdit* FieldOf(AlterationFault::Field field) const;

    CQm1Doc& document_;
    AlterPointsPrompt::Mode mode_;
    int coordinateOrder_;
    int distanceUnit_;
    PointAlteration alteration_;
    double firstCoordinate_ = 0.0;
    double secondCoordinate_ = 0.0;

    QLineEdit* number_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
    HeightRow heightConstant_;
    QLineEdit* chainage_ = nullptr;
    QLineEdit* offset_ = nullptr;
    HeightRow designHeightConstant_;
    QLineEdit* layer_ = nullptr;
    HeightRow replacementHeight_;
    HeightRow replacementDesignHeight_;
    QLineEdit* code_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLineEdit* road_ = nullptr;
    QCheckBox* fixed_ = nullptr;
    QCheckBox* nonContourable_ = nullptr;
    QCheckBox* notInCombined_ = nullptr;
    QCheckBox* resetFixed_ = nullptr;
    QCheckBox* resetNonContourable_ = nullptr;
    QCheckBox* resetNotInCombined_ = nullptr;
};

// The dialog as the user sees it, run modally over the active window; installed at start-up.
class QtAlterPointsPrompt final : public AlterPointsPrompt {
public:
    bool Ask(CQm1Doc& document, Mode mode, int coordinateOrder, PointAlteration& alteration) override;
};

}  // namespace qm
