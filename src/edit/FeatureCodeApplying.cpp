#include "edit/FeatureCodeApplying.h"

#include "common/NumberText.h"
#include "common/TextBlanks.h"
#include "document/FeatureCodeMatching.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/AsciiCase.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace qm {

namespace {

constexpr const char* kDoingLineStatus = "Doing line %d";
constexpr const char* kAppliedMessage = "Code library has been applied";
constexpr const char* kTreePrefix = "TREE=";
constexpr std::uint8_t kNotContourable = 0x10;
constexpr double kUnrotated = 90.0;
// The tree symbols' scales a unit of the two digits of the point's text that give them.
constexpr double kTrunkScaleUnit = 0.02;
constexpr double kSpreadScaleUnit = 0.2;
constexpr std::size_t kLeastTreeText = 6;

char UpperFirst(std::string_view text)
{
    return text.empty() ? '\0' : UpperAsciiChar(text.front());
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && EqualIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// The text's characters from..from+count (counted from 0) read as a number; 0 beyond the text.
double NumberAt(std::string_view text, std::size_t from, std::size_t count)
{
    return from < text.size() ? ReadLeadingDouble(text.substr(from, count)) : 0.0;
}

// The symbol and its placing that a Point row's S action gives.
struct SymbolAction {
    std::string name;
    double scale = 1.0;
    double rotation = kUnrotated;
};

// S=NAME-M2R45: the name up to the first Attribute Character, then M (or MU) and R with numbers in
// any order. None when the action is shorter than three characters.
std::optional<SymbolAction> ReadSymbolAction(std::string_view action, std::string_view attribute)
{
    if (action.size() < 3)
        return std::nullopt;
    SymbolAction symbol;
    const std::size_t end = attribute.empty() ? std::string_view::npos : action.find(attribute, 2);
    symbol.name =
        std::string(action.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2));
    if (end == std::string_view::npos)
        return symbol;
    for (std::size_t at = end + attribute.size(); at < action.size(); ++at) {
        const char letter = UpperAsciiChar(action[at]);
        if (letter == 'M') {
            std::size_t number = at + 1;
            if (number < action.size() && UpperAsciiChar(action[number]) == 'U')
                ++number;
            symbol.scale = ReadLeadingDouble(action.substr(std::min(number, action.size())));
        } else if (letter == 'R') {
            symbol.rotation = ReadLeadingDouble(action.substr(at + 1));
        }
    }
    return symbol;
}

// TREE=TRUNK+SPREAD: the two symbol names, when the action has them.
struct TreeAction {
    std::string trunk;
    std::string spread;
};

std::optional<TreeAction> ReadTreeAction(std::string_view action)
{
    const std::size_t plus = action.find('+');
    const std::size_t equals = action.find('=');
    if (action.size() < kLeastTreeText || plus == std::string_view::npos || plus + 1 == action.size() ||
        equals == std::string_view::npos || equals > plus)
        return std::nullopt;
    return TreeAction{std::string(action.substr(equals + 1, plus - equals - 1)),
                      std::string(action.substr(plus + 1))};
}

// A Control row's line type and pen: L and P with numbers after the first Attribute Character.
struct StringLook {
    int lineType = 1;
    std::uint32_t penColour = 0x000000;
};

StringLook ReadStringLook(std::string_view action, std::string_view attribute)
{
    StringLook look;
    const std::size_t start = attribute.empty() ? std::string_view::npos : action.find(attribute);
    if (start == std::string_view::npos)
        return look;
    for (std::size_t at = start; at < action.size(); ++at) {
        const char letter = UpperAsciiChar(action[at]);
        if (letter == 'L')
            look.lineType =
                static_cast<int>(std::clamp(ReadLeadingLong(action.substr(at + 1)), -32768L, 32767L));
        else if (letter == 'P')
            look.penColour = FeatureCodePenColour(ReadLeadingLong(action.substr(at + 1)));
    }
    return look;
}

// Appends the text to the description unless it holds it already.
std::string DescriptionWith(const std::string& description, const std::string& text)
{
    if (description.find(text) != std::string::npos)
        return description;
    return description.empty() ? text : description + " " + text;
}

std::string RowRefusedText(int row, const std::string& code, const std::string& name)
{
    return FormatC("Row %d (code %s) was not applied: \"%s\" cannot be the name of a file of its own.",
                   row + 1, Cp1252ToUtf8(code).c_str(), Cp1252ToUtf8(name).c_str());
}

std::string IdRefusedText(int row, const std::string& code, const std::string& id, const std::string& problem)
{
    return FormatC("Row %d (code %s): the points of \"%s\" were put into no string. %s", row + 1,
                   Cp1252ToUtf8(code).c_str(), Cp1252ToUtf8(id).c_str(), problem.c_str());
}

// One row applied to the collected points.
class RowApplier {
public:
    // The symbols the row places are added to symbols, which the job takes at the end.
    RowApplier(CQm1Doc& document, int rowIndex, const FeatureCodeRecord& row,
               const FeatureCodeApplyOptions& options, std::vector<SymbolUse>& symbols)
        : document_(document), store_(document.m_pointStore), options_(options), symbols_(symbols),
          rowIndex_(rowIndex), type_(UpperFirst(row.type)), code_(UpperAscii(row.code)), action_(row.action),
          layer_(TrimBlanks(row.layer))
    {
        if (type_ == 'C')
            folderName_ = TrimBlanks(row.folder).empty()
                              ? (layer_.empty() ? CStringFolder::kDefaultName : layer_)
                              : std::string(TrimBlanks(row.folder));
    }

    // The first name the row would make a file name of that cannot be one; none when all can.
    std::optional<std::string> UnusableName() const
    {
        if (type_ == 'C') {
            const std::string name = LowerAscii(folderName_);
            if (!IsPlainFileName(name) || !CStringFolder::IsValidName(name))
                return folderName_;
            return std::nullopt;
        }
        if (type_ != 'P')
            return std::nullopt;
        const char letter = UpperFirst(action_);
        if (letter == 'S') {
            if (const auto symbol = ReadSymbolAction(action_, options_.attributeCharacter);
                symbol && !IsPlainFileName(symbol->name))
                return symbol->name;
        } else if (letter == 'T') {
            if (const auto tree = ReadTreeAction(action_)) {
                for (const std::string* name : {&tree->trunk, &tree->spread})
                    if (!IsPlainFileName(*name))
                        return *name;
            }
        }
        return std::nullopt;
    }

    // Applies the row to the point of the record, whose text (code or description) is in upper case;
    // true when the point's text changed.
    bool Apply(std::uint16_t record, const std::string& text)
    {
        parts_.clear();
        if ((type_ == 'P' || type_ == 'D') && StartsWithIgnoringCase(action_, kTreePrefix) &&
            EqualIgnoringAsciiCase(std::string_view(code_).substr(0, 2), std::string_view(text).substr(0, 2)))
            parts_.push_back(text);
        else if (!MatchUpperFeatureCode(code_, text, tag_, parts_))
            return false;
        bool changed = false;
        for (const std::string& part : parts_)
            changed = ApplyPart(record, part) || changed;
        return changed;
    }

    // Closes the strings and hands the folder to the job when a point went into a string.
    void Finish()
    {
        if (!folder_ || folder_->GetStore().GetStringCount() == 0)
            return;
        if (UpperFirst(action_) == 'C') {
            CStringStore& strings = folder_->GetStore();
            for (int s = 0; s < strings.GetStringCount(); ++s) {
                if (strings.GetVertexCount(s) > 2)
                    folder_->InsertVertex(s, -1, strings.GetVertexPoint(s, 0), 0);
            }
        }
        document_.FindOrCreateStringFolder(std::move(folder_), options_.overwriteStrings ? 1 : 0, 1);
    }

private:
    bool ApplyPart(std::uint16_t record, const std::string& part)
    {
        switch (type_) {
        case 'P': ApplyPoint(record, part); return options_.applyToDescriptions;
        case 'C': ApplyControl(record, part); return false;
        case 'D': ApplyDescription(record); return options_.applyToDescriptions;
        case 'R': ApplyReplace(record); return true;
        default: return false;
        }
    }

    void PlaceSymbol(int number, const std::string& name, double scale, double rotation)
    {
        symbols_.push_back({name, 0.0, 0.0, number, scale, rotation});
    }

    void AssignLayer(std::uint16_t record)
    {
        if (layer_.empty() || layerRefused_)
            return;
        // A full layer table refuses the layer once for the row, not once a point.
        if (store_.SetLayerByName(record, layer_) == kLayerTableFull)
            layerRefused_ = true;
    }

    void ApplyPoint(std::uint16_t record, const std::string& part)
    {
        AssignLayer(record);
        const int number = store_.GetNumber(record);
        switch (UpperFirst(action_)) {
        case 'N': store_.SetAttribute(record, store_.GetAttribute(record) | kNotContourable); break;
        case 'S':
            if (const auto symbol = ReadSymbolAction(action_, options_.attributeCharacter)) {
                PlaceSymbol(number, symbol->name, symbol->scale, symbol->rotation);
                AssignLayer(record);
            }
            break;
        case 'T': {
            const auto tree = ReadTreeAction(action_);
            if (!tree || part.size() < kLeastTreeText)
                break;
            PlaceSymbol(number, tree->trunk, NumberAt(part, 2, 2) * kTrunkScaleUnit, kUnrotated);
            PlaceSymbol(number, tree->spread, NumberAt(part, 4, 2) * kSpreadScaleUnit, kUnrotated);
            AssignLayer(record);
            if (part.size() > kLeastTreeText) {
                const std::string spread = FormatC("%.1fm", NumberAt(part, 6, 2));
                store_.SetDescription(record, DescriptionWith(store_.GetDescription(record), spread));
            }
            break;
        }
        default: break;
        }
    }

    void ApplyControl(std::uint16_t record, const std::string& part)
    {
        AssignLayer(record);
        if (action_.size() < 2)
            return;
        if (!folder_) {
            folder_ = std::make_unique<CStringFolder>(document_.GetJobDrive() + document_.GetJobFolder() +
                                                      folderName_ + "." + document_.GetJobName());
            folder_->SetPointStore(&store_);
        }
        std::string problem;
        if (!IsStorableStringId(part, &problem)) {
            // A string that its folder's text file could not hold would make every save of the job
            // fail: the part goes into no string, which is said once for the row.
            if (!idRefused_)
                UiServices::Current().Message(IdRefusedText(rowIndex_, code_, part, problem),
                                              MessageIcon::Warning);
            idRefused_ = true;
            return;
        }
        const std::string id = LowerAscii(part);
        auto found = stringsById_.find(id);
        if (found == stringsById_.end()) {
            const StringLook look = ReadStringLook(action_, options_.attributeCharacter);
            found = stringsById_.emplace(id, folder_->AddString(part, look.penColour, look.lineType)).first;
        }
        folder_->InsertVertex(found->second, -1, store_.GetNumber(record), 0);
        folder_->SetCurrentString(found->second);
    }

    void ApplyDescription(std::uint16_t record)
    {
        // The first point of the row that takes the description drops a leading "TREE=" from it, so
        // that later points no longer take the tree shortcut.
        if (action_.starts_with(kTreePrefix))
            action_.erase(0, std::string_view(kTreePrefix).size());
        store_.SetDescription(record, DescriptionWith(store_.GetDescription(record), action_));
        AssignLayer(record);
    }

    void ApplyReplace(std::uint16_t record)
    {
        if (options_.applyToDescriptions)
            store_.SetDescription(record, action_);
        else
            store_.SetCode(record, action_);
        AssignLayer(record);
    }

    CQm1Doc& document_;
    CPointStore& store_;
    const FeatureCodeApplyOptions& options_;
    std::vector<SymbolUse>& symbols_;
    const int rowIndex_;
    const char type_;
    const std::string code_;
    const std::string tag_ = UpperAscii(options_.tagCharacter);
    std::string action_;
    const std::string layer_;
    std::string folderName_;
    bool layerRefused_ = false;
    bool idRefused_ = false;
    std::unique_ptr<CStringFolder> folder_;
    // The folder's strings by their IDs in lower case.
    std::unordered_map<std::string, int> stringsById_;
    std::vector<std::string> parts_;
};

// The records of the live points the library is applied to (numbers do not change while it is).
std::vector<std::uint16_t> CollectPoints(CQm1Doc& document, bool selectedOnly)
{
    CPointStore& store = document.m_pointStore;
    std::vector<std::uint16_t> records;
    if (selectedOnly) {
        document.SortPointSelection(0, false);
        for (const std::int32_t number : document.GetSelectedPoints()) {
            if (const std::uint16_t record = store.FindByNumber(number); record != kNotFound)
                records.push_back(record);
        }
    } else {
        const int count = store.GetCount();
        records.reserve(static_cast<std::size_t>(count));
        for (int record = 0; record < count; ++record)
            records.push_back(static_cast<std::uint16_t>(record));
    }
    std::erase_if(records, [&store](std::uint16_t record) { return store.GetNumber(record) <= 0; });
    return records;
}

}  // namespace

std::uint32_t FeatureCodePenColour(long pen)
{
    switch (pen) {
    case 0: return 0xFFFFFF;
    case 2: return 0xFF0000;
    case 3: return 0x00FF00;
    case 4: return 0xFFFF00;
    case 5: return 0x0000FF;
    case 6: return 0xFF00FF;
    case 7: return 0x00FFFF;
    default: return 0x000000;
    }
}

FeatureCodeApplyResult ApplyFeatureCodeLibrary(CQm1Doc& document, const std::vector<FeatureCodeRecord>& rows,
                                               const FeatureCodeApplyOptions& options)
{
    UiServices& ui = UiServices::Current();
    CPointStore& store = document.m_pointStore;
    const std::vector<std::uint16_t> records = CollectPoints(document, options.selectedOnly);
    // The points' texts in upper case, kept up to date as rows change them.
    auto textOf = [&](std::uint16_t record) {
        return UpperAscii(options.applyToDescriptions ? store.GetDescription(record) : store.GetCode(record));
    };
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const std::uint16_t record : records)
        texts.push_back(textOf(record));

    // The symbols placed, in order, for the job to take at once: placing them one by one would cost
    // time in the square of their number.
    std::vector<SymbolUse> symbols;
    FeatureCodeApplyResult result = FeatureCodeApplyResult::Applied;
    for (std::size_t row = 0; row < rows.size() && result == FeatureCodeApplyResult::Applied; ++row) {
        if (rows[row].code.empty())
            continue;
        const int rowIndex = static_cast<int>(row);
        ui.Status(FormatC(kDoingLineStatus, rowIndex));
        RowApplier applier(document, rowIndex, rows[row], options, symbols);
        if (const auto name = applier.UnusableName()) {
            ui.Message(RowRefusedText(rowIndex, rows[row].code, *name), MessageIcon::Warning);
        } else {
            for (std::size_t at = 0; at < records.size(); ++at) {
                if (applier.Apply(records[at], texts[at]))
                    texts[at] = textOf(records[at]);
            }
        }
        document.ClearPointSelection();
        applier.Finish();
        if (ui.EscapePressed())
            result = FeatureCodeApplyResult::Stopped;
    }
    document.AddSymbolsUsed(symbols);
    ui.Status("");
    if (result == FeatureCodeApplyResult::Applied)
        ui.Message(kAppliedMessage);
    return result;
}

}  // namespace qm
