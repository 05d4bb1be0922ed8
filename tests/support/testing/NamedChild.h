#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qm::test {

// The child of that object name; the test fails when there is none.
template <typename Widget>
Widget& Child(QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    if (child == nullptr)
        throw std::runtime_error(std::string("no child ") + name);
    return *child;
}

}  // namespace qm::test
