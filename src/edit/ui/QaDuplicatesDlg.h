#pragma once

#include "document/QaPrompts.h"
#include "edit/ui/QaDialog.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qm {

class DataExchange;

// "QA Filter Duplicate Coordinates": the coordinate tolerance, the considerations with their
// tolerances (each enabled only while its switch is ticked), "Keep points used in strings" and the
// method of choosing the point to delete; centred on the screen.
class CQaDuplicatesDlg : public CQaDialog {
    Q_OBJECT

public:
    explicit CQaDuplicatesDlg(QWidget* parent = nullptr);

    const DuplicateFilterSettings& Settings() const { return settings_; }
    QLineEdit* CoordinateToleranceEdit() const { return coordinateTolerance_; }
    QLineEdit* HeightToleranceEdit() const { return heightTolerance_; }
    QLineEdit* DesignHeightToleranceEdit() const { return designHeightTolerance_; }
    QLineEdit* ChainageToleranceEdit() const { return chainageTolerance_; }
    QCheckBox* HeightsCheck() const { return heights_; }
    QCheckBox* DesignHeightsCheck() const { return designHeights_; }
    QCheckBox* CodesCheck() const { return codes_; }
    QCheckBox* ChainagesCheck() const { return chainages_; }
    QCheckBox* KeepStringPointsCheck() const { return keepStringPoints_; }
    QRadioButton* MethodRadio(DuplicateMethod method) const
    {
        return methods_[static_cast<std::size_t>(method)];
    }

protected:
    bool Save() override;

private:
    void Exchange(DataExchange& dx);
    void EnableTolerances();

    DuplicateFilterSettings settings_;
    QLineEdit* coordinateTolerance_ = nullptr;
    QLineEdit* heightTolerance_ = nullptr;
    QLineEdit* designHeightTolerance_ = nullptr;
    QLineEdit* chainageTolerance_ = nullptr;
    QCheckBox* heights_ = nullptr;
    QCheckBox* designHeights_ = nullptr;
    QCheckBox* codes_ = nullptr;
    QCheckBox* chainages_ = nullptr;
    QCheckBox* keepStringPoints_ = nullptr;
    std::array<QRadioButton*, 4> methods_{};
};

}  // namespace qm
