// Names of the cases of value-parameterised tests. Without them a case is named by its index and
// the test list prints its raw bytes, which differ from build to build; these names are short
// and stable, so that a failing case can be named and run on its own.
#ifndef VYQ_TESTS_PARAM_NAME_H
#define VYQ_TESTS_PARAM_NAME_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A case's description as a test name: letters and digits kept, every other run of characters
// one underscore.
inline std::string test_ParamName(const char* text)
{
    std::string name;
    bool gap = false;
    for (const char* p = text; *p != '\0'; p++) {
        if (!std::isalnum((unsigned char)*p)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        name += *p;
        gap = false;
    }
    return name;
}

// The name generator of a suite whose cases are described by their field `what`.
struct test_NameByWhat {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return test_ParamName(info.param.what);
    }
};

#endif
