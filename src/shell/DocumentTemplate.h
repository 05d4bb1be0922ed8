#pragma once

#include "document/ViewKind.h"

#include <QString>

#include <functional>

namespace qm {

class CQm1Doc;
class CQmSuperView;

// How the application makes one kind of view of a job document: the title of its window and the
// function that builds the view (which names its own class).
struct DocumentTemplate {
    ViewKind kind;
    QString title;
    std::function<CQmSuperView*(CQm1Doc& document)> createView;
};

}  // namespace qm
