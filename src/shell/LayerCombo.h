#pragma once

#include <QComboBox>

#include <string>

namespace qm {

class CMainFrame;

// The layer combo of the main toolbar: dropping it down lists the active job's layers (sorted);
// choosing one makes it the job's current layer, which new points get when they are given none.
class CLayerCombo final : public QComboBox {
    Q_OBJECT

public:
    explicit CLayerCombo(CMainFrame& frame, QWidget* parent = nullptr);

    // Fills the list from the main frame's layer walk.
    void FillLayerNames();
    // Empties the list and gives it the one layer name (Windows-1252), chosen.
    void ShowOnly(const std::string& layerName);
    void showPopup() override;

private:
    void OnLayerChosen(int index);

    CMainFrame& frame_;
};

}  // namespace qm
