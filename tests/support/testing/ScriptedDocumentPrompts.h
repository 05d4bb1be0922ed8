#pragma once

#include "document/JoinStringsPrompt.h"
#include "document/PointAlteration.h"
#include "document/QaPrompts.h"
#include "document/SelectedPointsPrompt.h"
#include "document/StringFolderPrompts.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// The dialogs of the editing subsystem that the document's selections, clipboard and utilities ask,
// as a user answers them. Each installs itself for its lifetime and keeps what it was asked.

// Answers with the queued choices, then Cancel.
class ScriptedSelectedPointsPrompt final : public SelectedPointsPrompt {
public:
    std::optional<SelectionCombine> Ask() override
    {
        ++asked;
        if (answers.empty())
            return std::nullopt;
        const std::optional<SelectionCombine> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<SelectionCombine>> answers;
    int asked = 0;

private:
    ScopedInstall<SelectedPointsPrompt> install_{*this};
};

// Answers OK with the alteration, or Cancel.
class ScriptedAlterPointsPrompt final : public AlterPointsPrompt {
public:
    bool Ask(CQm1Doc&, Mode mode, int, PointAlteration& given) override
    {
        modes.push_back(mode);
        if (cancels)
            return false;
        given = alteration;
        return true;
    }

    PointAlteration alteration;
    bool cancels = false;
    std::vector<Mode> modes;

private:
    ScopedInstall<AlterPointsPrompt> install_{*this};
};

// Maps source folders to the targets given; others keep their names.
class ScriptedChangeStringFolderPrompt final : public ChangeStringFolderPrompt {
public:
    std::string Ask(const StringFolderItems&, const std::string& fromFolder) override
    {
        asked.push_back(fromFolder);
        const auto found = targets.find(fromFolder);
        return found != targets.end() ? found->second : fromFolder;
    }

    std::map<std::string, std::string> targets;
    std::vector<std::string> asked;

private:
    ScopedInstall<ChangeStringFolderPrompt> install_{*this};
};

class ScriptedStringFilePrompt final : public StringFilePrompt {
public:
    std::optional<std::string> Ask(const StringFolderItems&) override { return folder; }

    std::optional<std::string> folder;

private:
    ScopedInstall<StringFilePrompt> install_{*this};
};

class ScriptedQaDuplicatesPrompt final : public QaDuplicatesPrompt {
public:
    std::optional<DuplicateFilterSettings> Ask() override { return settings; }

    std::optional<DuplicateFilterSettings> settings = DuplicateFilterSettings();

private:
    ScopedInstall<QaDuplicatesPrompt> install_{*this};
};

// Answers with the queued choices, then Cancel; keeps the pairs asked about (record indexes) and
// their both-in-strings flags.
class ScriptedQaDuplicatePairPrompt final : public QaDuplicatePairPrompt {
public:
    std::optional<DuplicatePairChoice> Ask(CQm1Doc&, int recordA, int recordB, bool bothInStrings) override
    {
        asked.push_back({recordA, recordB});
        bothFlags.push_back(bothInStrings);
        if (choices.empty())
            return std::nullopt;
        const DuplicatePairChoice choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<DuplicatePairChoice> choices;
    std::vector<std::pair<int, int>> asked;
    std::vector<bool> bothFlags;

private:
    ScopedInstall<QaDuplicatePairPrompt> install_{*this};
};

class ScriptedQaStringPointsPrompt final : public QaStringPointsPrompt {
public:
    std::optional<StringPointsCheck> Ask() override { return check; }

    std::optional<StringPointsCheck> check = StringPointsCheck();

private:
    ScopedInstall<QaStringPointsPrompt> install_{*this};
};

// Answers with the defaults it is given, changed as told; Cancel when cancels is set.
class ScriptedJoinStringsPrompt final : public JoinStringsPrompt {
public:
    std::optional<JoinStringsAnswer> Ask(const std::vector<SelectedString>&, JoinStringsAnswer given) override
    {
        defaults = given;
        if (cancels)
            return std::nullopt;
        if (!reverse.empty())
            given.reverse = reverse;
        if (id)
            given.id = *id;
        given.deleteOriginals = deleteOriginals;
        return given;
    }

    bool cancels = false;
    std::vector<std::uint8_t> reverse;
    std::optional<std::string> id;
    bool deleteOriginals = false;
    std::optional<JoinStringsAnswer> defaults;

private:
    ScopedInstall<JoinStringsPrompt> install_{*this};
};

}  // namespace qm::test
