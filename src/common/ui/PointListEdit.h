#pragma once

#include <QLineEdit>

#include <functional>

namespace qm {

class EntryEditHost;

// An edit for a list of point numbers ("12,15-20"): only digits, "+", ",", "-" and "." are typed;
// B picks the point nearest to the view's last mouse position into the view's calculation dialog;
// a comma typed after a number makes the parent dialog show the list.
class CPointListEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CPointListEdit(QWidget* parent = nullptr);

    void Attach(EntryEditHost* host) { host_ = host; }
    // What the parent dialog runs when a number was finished with a comma.
    void SetShowCommand(std::function<void()> show) { show_ = std::move(show); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTextChanged(const QString& text);

    EntryEditHost* host_ = nullptr;
    std::function<void()> show_;
    QString previousText_;
};

}  // namespace qm
