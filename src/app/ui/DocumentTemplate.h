#pragma once

#include <QString>

#include <functional>

namespace qm {

class CQm1Doc;
class CQmSuperView;

// The kinds of view a job can be shown in.
enum class ViewKind { Plan, ThreeD, Profile, Section };

// How the application makes one kind of view of a job document: the view's class name, the title
// of its window and the function that builds the view.
struct DocumentTemplate {
    ViewKind kind;
    const char* viewClassName;
    QString title;
    std::function<CQmSuperView*(CQm1Doc& document)> createView;
};

}  // namespace qm
