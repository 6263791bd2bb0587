#pragma once

// Names for the cases of parameterised tests. A case type derives from
// NamedCase, and its table passes CaseName() to INSTANTIATE_TEST_SUITE_P:
//
//   struct LoadCase : NamedCase {
//       int width;
//   };
//   INSTANTIATE_TEST_SUITE_P(Cases, RawImageLoadTest,
//                            ::testing::Values(LoadCase{"exact_size", 5}), CaseName());
//
// The case then shows as "Cases/RawImageLoadTest.TestName/exact_size" in test
// names, and by its name wherever gtest prints the parameter.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    // Not explicit, so that the name opens a case's braces like any other field.
    NamedCase(const char* caseName) : name(caseName) {}

    std::string name;  // snake_case, unique within the table
};

// gtest finds this through the case type's base and prints the name in place
// of the case's bytes.
inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
    return out << c.name;
}

// Names each case of a parameterised test after its name.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
