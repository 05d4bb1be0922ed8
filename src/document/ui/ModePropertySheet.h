#pragma once

#include "document/ModeSheetOrder.h"
#include "document/ModeSheetValues.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QTabWidget;

namespace qm {

class CLayersPage;
class CModeDisplayPage;
class CModeInputPage;
class CQm1Doc;
class DataExchange;
class JobView;
class ModeSheetSurfacePageSet;

// The modal sheet "Layers, Modes, Surface Parameters" of a view: its pages (CLayersPage,
// CModeDisplayPage, CModeInputPage and the surface pages that the surface subsystem gives through
// ModeSheetSurfacePages) live and die with it. OK takes the pages' values (a value that cannot be
// read keeps the sheet open at its page) and lets the surface pages apply theirs; the caller then
// applies the values (ApplyModeSheet). Cancel asks whether to keep the surface list's unsaved
// changes ("No" drops its changes mark) and shows the job's units in the status bar again.
class CModePropertySheet final : public QDialog {
public:
    CModePropertySheet(CQm1Doc& document, JobView& view, const ModeSheetValues& values, ModeSheetOrder order,
                       QWidget* parent = nullptr);
    ~CModePropertySheet() override;

    // The values after OK: the Display and Input pages', the sheet's surface number and the
    // Interpolate choice of the surface pages.
    const ModeSheetValues& Values() const { return values_; }
    // Whether the Layers page changed the layer table (OK or Cancel: it changes the table at once).
    bool LayersChanged() const;

    void accept() override;
    void reject() override;

private:
    // A page's value that could not be read (its message shown): the sheet shows the page with the
    // focus on the field.
    void ShowRefusedValue(QWidget& page, const DataExchange& dx);

    CQm1Doc& document_;
    ModeSheetValues values_;
    std::int16_t surfaceNumber_;
    std::unique_ptr<ModeSheetSurfacePageSet> surfacePages_;
    QTabWidget* tabs_ = nullptr;
    CLayersPage* layersPage_ = nullptr;
    CModeDisplayPage* displayPage_ = nullptr;
    CModeInputPage* inputPage_ = nullptr;
};

}  // namespace qm
