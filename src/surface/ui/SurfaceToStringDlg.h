#pragma once

#include <QDialog>

#include <cstdint>

namespace qm {

class CSurfaceList;
class SurfaceCombo;

// "Select surface to string": the surface whose outer edge is turned into a string. After OK the
// caller reads the chosen surface's number and type.
class CSurfaceToStringDlg final : public QDialog {
public:
    explicit CSurfaceToStringDlg(QWidget* parent = nullptr);

    // The list to choose from, the surface of that number shown first (and made the list's current
    // surface).
    void SetSurfaceList(CSurfaceList* surfaces, int number);

    std::int16_t m_number = 0;
    std::int16_t m_type = 0;

private:
    void OnSurfaceChosen();

    CSurfaceList* surfaces_ = nullptr;
    SurfaceCombo* combo_ = nullptr;
};

}  // namespace qm
