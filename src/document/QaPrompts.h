#pragma once

#include "platform/ServiceSlot.h"

#include <optional>
#include <string>

namespace qm {

class CQm1Doc;

// How Filter Duplicate Coordinates chooses the point of a pair to delete.
enum class DuplicateMethod {
    Random = 0,         // the earlier record
    UserSelection = 1,  // the user is asked
    DeleteHigher = 2,   // the higher numbered one
    DeleteLower = 3,    // the lower numbered one
};

// What the "QA Filter Duplicate Coordinates" dialog holds after OK; lengths in metres.
struct DuplicateFilterSettings {
    double coordinateTolerance = 0.001;
    double heightTolerance = 0.001;
    double designHeightTolerance = 0.001;
    double chainageTolerance = 0.001;
    bool considerHeights = false;
    bool considerDesignHeights = false;
    bool considerCodes = false;
    bool considerChainages = false;
    bool keepStringPoints = true;
    DuplicateMethod method = DuplicateMethod::UserSelection;
};

// The choice of the duplicate pair dialog.
enum class DuplicatePairChoice { Neither = 0, PointA = 1, PointB = 2 };

// What the "QA Check String Points" dialog holds after OK.
struct StringPointsCheck {
    bool removeMissing = false;  // "Remove points not in job from strings."
    bool report = true;          // "Create a Report"
    bool listSingles = false;    // "List Single Point Strings"
};

// What the "QA Check for Steps" dialog holds after OK; lengths in metres.
struct StepCheckSettings {
    double radius = 0.0;
    double heightDifference = 0.0;
};

// The dialogs of the QA checks; none on Cancel. The editing subsystem
// installs them; while none is installed the commands are disabled (their fallbacks answer Cancel).
class QaDuplicatesPrompt : public ServiceSlot<QaDuplicatesPrompt> {
public:
    virtual ~QaDuplicatesPrompt() = default;
    virtual std::optional<DuplicateFilterSettings> Ask() = 0;

    static QaDuplicatesPrompt& Fallback();
};

// The pair dialog: Point A and Point B by record index; bothInStrings shows "WARNING: Both points
// used in Strings".
class QaDuplicatePairPrompt : public ServiceSlot<QaDuplicatePairPrompt> {
public:
    virtual ~QaDuplicatePairPrompt() = default;
    virtual std::optional<DuplicatePairChoice> Ask(CQm1Doc& document, int recordA, int recordB,
                                                   bool bothInStrings) = 0;

    static QaDuplicatePairPrompt& Fallback();
};

class QaStringPointsPrompt : public ServiceSlot<QaStringPointsPrompt> {
public:
    virtual ~QaStringPointsPrompt() = default;
    virtual std::optional<StringPointsCheck> Ask() = 0;

    static QaStringPointsPrompt& Fallback();
};

class QaStepsPrompt : public ServiceSlot<QaStepsPrompt> {
public:
    virtual ~QaStepsPrompt() = default;
    virtual std::optional<StepCheckSettings> Ask() = 0;

    static QaStepsPrompt& Fallback();
};

// "QA Codes not in Code Library": the name of the library chosen, as the user typed or chose it.
class QaCodeLibraryPrompt : public ServiceSlot<QaCodeLibraryPrompt> {
public:
    virtual ~QaCodeLibraryPrompt() = default;
    virtual std::optional<std::string> Ask() = 0;

    static QaCodeLibraryPrompt& Fallback();
};

}  // namespace qm
