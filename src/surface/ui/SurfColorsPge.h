#pragma once

#include "surface/SurfaceColourDefaults.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;

namespace qm {

class CSurface;
class CSurfaceList;
class DataExchange;

// The Modes sheet's "Surface Colors" page: the eight height bands (heights in the job's distance
// input unit, each with its colour) in which the plan view colours a surface, and its legend. The
// page edits the surface that was active in the view when the sheet opened, whichever surface the
// other pages show later.
class CSurfColorsPge final : public QWidget {
public:
    CSurfColorsPge(CSurfaceList* surfaces, std::int16_t surfaceNumber, int distanceInputUnit,
                   QWidget* parent = nullptr);

    // The sheet's OK: the values into the surface; false when a value cannot be read (said).
    bool ApplyToSurface();

private:
    void BuildControls();
    void Exchange(DataExchange& dx);
    void ExchangeBands(DataExchange& dx);
    // The band heights into the controls, the swatches repainted.
    void ShowBands();
    // The level range of the surface now (kept when it is gone).
    void TakeLevelRange();
    void OnColour(std::size_t band);
    void OnDefaults();
    void OnCutFillDefaults();
    CSurface* Surface() const;

    CSurfaceList* surfaces_;
    std::int16_t surfaceNumber_;
    int unitCode_;
    double minLevel_ = 0.0;
    double maxLevel_ = 100.0;
    SurfaceColourValues values_;

    QCheckBox* useColours_ = nullptr;
    QCheckBox* showLegend_ = nullptr;
    QLineEdit* legendEasting_ = nullptr;
    QLineEdit* legendNorthing_ = nullptr;
    std::array<QLineEdit*, SurfaceColourBands::kCount> heights_{};
    std::array<QWidget*, SurfaceColourBands::kCount> swatches_{};
};

}  // namespace qm
