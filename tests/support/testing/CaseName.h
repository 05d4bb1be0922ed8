#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qm::test {

// Names each instance of a parameterised test after the `name` of its case.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& instance) const
    {
        return std::string(instance.param.name);
    }
};

}  // namespace qm::test
