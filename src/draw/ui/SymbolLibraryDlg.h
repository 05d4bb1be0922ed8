#pragma once

#include "draw/SymbolLibrary.h"

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;

namespace qm {

class CSymbolLibraryGrid;

// "Symbol Library": the library of the Variable folder in a table, one symbol a row: its picture,
// name, Scaled tick and the four numbers (width, height, insertion offset east and north), which the
// user edits in place. "Reread" rebuilds the list from the folder's pictures, "Add Symbol" adds one
// picture chosen in a file dialog. The dialog works on a copy: OK writes library.sym (asking first
// when the file there could not be read, and saying so when the write fails, the dialog then staying
// open); Cancel leaves the file and the library as they were.
class CSymbolLibraryDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog over the library of the program's Variable folder.
    explicit CSymbolLibraryDlg(QWidget* parent = nullptr);
    ~CSymbolLibraryDlg() override;

    const std::vector<SymbolDef>& Symbols() const { return symbols_; }

    void OnReread();
    void OnAddSymbol();
    void accept() override;

private:
    std::string variableFolder_;
    bool storedFileUnreadable_ = false;
    std::vector<SymbolDef> symbols_;
    CSymbolLibraryGrid* grid_ = nullptr;
};

// Runs the Symbol Library dialog (the document's command).
void RunSymbolLibrary(QWidget* parent);

}  // namespace qm
