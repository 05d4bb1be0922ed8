#pragma once

#include <QWidget>

namespace qm {

class DataExchange;

// A page of the plot sheet: it moves its values between its controls and the sheet's page values.
class PlotSheetPage : public QWidget {
public:
    using QWidget::QWidget;

    // Loading shows the values, saving takes the controls' values (a refused value fails the pass).
    virtual void Exchange(DataExchange& dx) = 0;
};

}  // namespace qm
