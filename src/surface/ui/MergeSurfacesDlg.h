#pragma once

#include <QDialog>

#include <cstdint>

namespace qm {

class CQm1Doc;
class SurfaceCombo;

// "Merge Surfaces": the base, overlay and merged surfaces of the job chosen, each by the number kept
// with its row. OK merges (SurfaceMerge.h) and closes only when the merge was done; the caller then
// forms the merged surface's model.
class CMergeSurfacesDlg final : public QDialog {
public:
    explicit CMergeSurfacesDlg(CQm1Doc& document, QWidget* parent = nullptr);

    void accept() override;

    std::int16_t m_base = 0;
    std::int16_t m_overlay = 0;
    std::int16_t m_merged = 0;

private:
    CQm1Doc& document_;
    SurfaceCombo* base_ = nullptr;
    SurfaceCombo* overlay_ = nullptr;
    SurfaceCombo* merged_ = nullptr;
};

}  // namespace qm
