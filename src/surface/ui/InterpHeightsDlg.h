#pragma once

#include "surface/PointHeights.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class CPointStore;
class CQm1Doc;
class CSurfaceList;
class SurfaceCombo;

// "Interpolate Heights for Points Specified": which points of the job get a new height or design
// height, and the surface (of this job or of another chosen with Change...) that gives it.
// Calculate writes the values at once and lists them; the dialog stays open until OK. Enter does
// not close it.
class CInterpHeightsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInterpHeightsDlg(CQm1Doc& document, QWidget* parent = nullptr);

    // The current job: the job text starts as drive + folder + job.
    void SetJobPath(const std::string& drive, const std::string& folder, const std::string& job);
    void SetPointStore(CPointStore* store) { store_ = store; }
    // The surface selected at the opening when it is of the current job.
    void SetPreferredSurface(int number) { preferredSurface_ = number; }
    // True once a height has been written.
    bool HeightsChanged() const { return changed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ListedSurface {
        int number;
        int type;
        std::string name;
    };
    void OnSelectionChanged();
    void OnChangeJob();
    void OnCalculate();
    // Lists the surfaces of the job of the job text.
    void ListSurfaces();
    bool IsCurrentJob(const std::string& drive, const std::string& folder, const std::string& job) const;
    // The job text split at its last separator into folder and job name.
    void SplitJobText(std::string& folder, std::string& job) const;

    CQm1Doc& document_;
    CPointStore* store_ = nullptr;
    std::string drive_;
    std::string folder_;
    std::string job_;
    int preferredSurface_ = 0;
    bool changed_ = false;
    bool opened_ = false;
    std::vector<ListedSurface> surfaces_;

    QButtonGroup* selection_ = nullptr;
    QButtonGroup* save_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QLineEdit* code_ = nullptr;
    QComboBox* layer_ = nullptr;
    SurfaceCombo* surface_ = nullptr;
    QLineEdit* jobText_ = nullptr;
    QListWidget* results_ = nullptr;
};

// Point Heights: the dialog over the job's points, the view's surface preferred; true when a height
// changed, so that the view repaints.
bool InterpolateHeights(CQm1Doc& document, int viewSurface, QWidget* parent);

}  // namespace qm
