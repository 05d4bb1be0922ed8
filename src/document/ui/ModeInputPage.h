#pragma once

#include "document/ModeSettings.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qm {

class DataExchange;

// The Modes sheet's "Modes - Input" page: the job's mode settings. The units of bearings and
// distances, input and output, each choice shown at once in its status bar pane; for the height,
// road number, chainage, offset, design height, code, description and layer of a stored point
// whether the user is asked (Yes), the computed value kept (No) or the constant taken (Constant),
// with the constant (lengths in the job's distance input unit as the sheet opened); and the two
// Grade switches. The page only shows and collects the values.
class CModeInputPage final : public QWidget {
public:
    // distanceUnit: the unit the length constants are shown and typed in.
    CModeInputPage(const ModeSettings& modes, int distanceUnit, QWidget* parent = nullptr);

    // Reads the controls into the settings; false when a constant cannot be read (its message
    // shown, the focus on it).
    bool SaveValues(DataExchange& dx);
    const ModeSettings& Values() const { return values_; }

private:
    struct PromptControls {
        QButtonGroup* mode = nullptr;
        QLineEdit* constant = nullptr;
        QCheckBox* grade = nullptr;
    };

    QWidget* MakeUnits();
    QWidget* MakePrompts();
    void ExchangeConstants(DataExchange& dx);
    // The four units the combos show now, in the status bar's unit panes.
    void ShowChosenUnits();

    ModeSettings values_;
    int distanceUnit_;
    QComboBox* bearingInput_ = nullptr;
    QComboBox* bearingOutput_ = nullptr;
    QComboBox* distanceInput_ = nullptr;
    QComboBox* distanceOutput_ = nullptr;
    std::array<PromptControls, 8> prompts_{};
};

}  // namespace qm
