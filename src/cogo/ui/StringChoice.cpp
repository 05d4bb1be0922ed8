#include "cogo/ui/StringChoice.h"

#include "common/CompareNatural.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolderItem.h"
#include "platform/Cp1252.h"

#include <QComboBox>

namespace qm {

std::string ComboText(const QComboBox* combo)
{
    return Utf8ToCp1252(combo->currentText().toStdString());
}

CStringFolder* FolderNamed(const CQm1Doc& document, const std::string& name)
{
    for (const auto& item : document.GetStringFolders())
        if (CompareNatural(false, item->GetName(), name) == 0)
            return const_cast<CStringFolderItem&>(*item).GetFolder();
    return nullptr;
}

}  // namespace qm
