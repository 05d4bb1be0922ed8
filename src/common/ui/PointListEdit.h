#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace qm {

class EntryEditHost;

// An edit for a list of point numbers ("12,15-20"), on as many lines as the list needs: only digits,
// "+", ",", "-" and "." are typed; B picks the point nearest to the view's last mouse position into
// the view's calculation dialog; a comma typed after a number makes the parent dialog show the list.
// Tab and Enter go to the dialog, which moves on to its next field.
class CPointListEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CPointListEdit(QWidget* parent = nullptr);

    void Attach(EntryEditHost* host) { host_ = host; }
    // What the parent dialog runs when a number was finished with a comma.
    void SetShowCommand(std::function<void()> show) { show_ = std::move(show); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTextChanged();

    EntryEditHost* host_ = nullptr;
    std::function<void()> show_;
    QString previousText_;
};

}  // namespace qm
