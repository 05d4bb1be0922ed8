#pragma once

#include <QAbstractButton>
#include <QTest>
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

// The child of that object name, or null; the test fails when there is none.
template <typename Widget>
Widget* FindChild(QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A click on the button of that object name, near its left edge (where a check box's box is).
inline void ClickChild(QWidget& parent, const char* name)
{
    if (auto* button = FindChild<QAbstractButton>(parent, name))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace qm::test
