#pragma once

#include <QLineEdit>

#include <optional>
#include <string>

namespace qm {

class EntryEditHost;

// The common part of the dialog edits for angles, bearings, distances and grades: the host that
// gives the job's units, pick modes and status-bar prompts, the prompt shown on gaining the
// focus, and the check or completion of the typed text on losing it. Keys reach the box unchanged
// unless an edit takes them as its commands.
class CEntryEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CEntryEdit(QWidget* parent = nullptr);

    // The plan view the edit works for; none: degrees and metres, no picks.
    void Attach(EntryEditHost* host) { host_ = host; }
    EntryEditHost* Host() const { return host_; }

protected:
    // The status-bar prompt shown when the edit gains the focus.
    virtual std::string Prompt() const = 0;
    // Checks or completes the text when the edit loses the focus.
    virtual void CheckOnLeave() = 0;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The box's text as Windows-1252 bytes, and a new text for it.
    std::string BoxText() const;
    void SetBoxText(const std::string& text);
    // The job's input units; none without a host or a job.
    std::optional<int> BearingUnit() const;
    std::optional<int> DistanceUnit() const;
    // Shows a range error of the typed text and resets the box to 0.0000.
    void ReportRangeError(const std::string& message);

private:
    EntryEditHost* host_ = nullptr;
};

}  // namespace qm
