#pragma once

#include <QComboBox>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CStringFolderItem;

// Lists the IDs of the strings of one named folder. In the index form every entry carries the
// string's index after a marker, so the entry still names its string when the list is sorted and
// when several strings share an ID.
class CStringIdCombo : public QComboBox {
    Q_OBJECT

public:
    using Folders = std::vector<std::unique_ptr<CStringFolderItem>>;

    // The marker before the string index in the index form.
    static constexpr const char* kIndexMarker = "#@#@";

    explicit CStringIdCombo(QWidget* parent = nullptr);

    // Binds the combo to the job document's folder list (CQm1Doc::GetStringFolders()); the
    // document itself lives in a library above this one, so the combo sees only its folders.
    // nullptr unbinds it.
    void SetDocument(const Folders* folders);

    // Empties the list, finds the first folder whose name equals folderName (Windows-1252) without
    // case and adds the ID of each of its strings in string order, lower case. withIndex gives the
    // entries the form ID + 32 blanks + "#@#@" + string index. An unbound combo, or a name that
    // matches no folder, leaves the list empty.
    void Fill(const std::string& folderName, bool withIndex);

    // The string index an entry of the index form carries; none when the text holds no marker.
    static std::optional<int> StringIndexOfEntry(const QString& entry);

private:
    const Folders* folders_ = nullptr;
};

}  // namespace qm
