#pragma once

#include "surface/ProfilePoints.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace qm {

class CPointStore;
class CQm1Doc;
class ProfileGraph;

// "Calculated Profile": the profile points a caller calculated, listed and drawn as a long section
// and, one at a time, as cross sections. OK + Save stores them as job points numbered up from the
// Point Number, as one cross section when Store as Xsection is on, and re-indexes the store.
class CCalcProfileDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCalcProfileDlg(CQm1Doc& document, QWidget* parent = nullptr);
    ~CCalcProfileDlg() override;

    // The points (not owned, left unchanged while the dialog is open) and the store that receives
    // them; without a store the job's own is opened from jobPath (its db.<job>) and closed with the
    // dialog.
    void SetSections(const ProfilePointList* list, CPointStore* store, const std::string& jobPath);
    // Disables the cross-section part, for a profile of the long section alone.
    void SetProfileOnly(bool profileOnly) { profileOnly_ = profileOnly; }

    // What a caller may preset before the dialog opens; -1 as the point number takes the highest
    // number of the store + 1.
    int m_pointNumber = -1;
    int m_road = 1;
    std::string m_pointCode;
    std::string m_layer;
    std::string m_description;

    // The cross section drawn, from 0.
    int CrossSectionIndex() const { return crossSection_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnStoreAsCrossSection();
    void OnNext();
    void OnPrevious();
    void OnSave();
    // The cross section the index picks, with its chainage shown; none past the last, the index
    // then back at 0.
    std::vector<GraphPoint> CurrentCrossSection(int width, int height);

    CQm1Doc& document_;
    const ProfilePointList* list_ = nullptr;
    // The chainages of the list's cross sections, in the list's order.
    std::vector<double> crossChainages_;
    CPointStore* store_ = nullptr;
    std::unique_ptr<CPointStore> ownStore_;
    bool profileOnly_ = false;
    bool opened_ = false;
    int crossSection_ = 0;

    QLineEdit* number_ = nullptr;
    QLineEdit* roadEdit_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* layerEdit_ = nullptr;
    QListWidget* points_ = nullptr;
    ProfileGraph* longSection_ = nullptr;
    ProfileGraph* crossSectionGraph_ = nullptr;
    QLabel* crossChainage_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* deleteSection_ = nullptr;
    QCheckBox* asCrossSection_ = nullptr;
    QLineEdit* chain_ = nullptr;
    QLineEdit* startOffset_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressText_ = nullptr;
};

}  // namespace qm
