// The floating tests' set-up and their values made from text or bits, and the values
// sparc64-linux-gnu-gcc recorded in data/float_reference.txt.
#ifndef VYQ_QVT_CONSTFOLD_TESTS_FLOAT_TEST_SUPPORT_H
#define VYQ_QVT_CONSTFOLD_TESTS_FLOAT_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/constfold/float_pt.h"

// The target, the integer limits and the floating module initialised; GNU mode off.
class FloatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The value of a decimal text in kind, range errors ignored.
an_internal_float_value float_value(a_float_kind kind, const char* text);
// The value whose stored bytes are hex (most significant first, as fp_to_hex_string writes).
an_internal_float_value float_from_hex(a_float_kind kind, const std::string& hex);
std::string hex_of(a_float_kind kind, const an_internal_float_value& v);
bool all_zero(const an_internal_float_value& v);

struct a_reference_r {
    std::string what, text, value;
};
// Every recorded line whose first word is what.
std::vector<a_reference_r> reference_values(const std::string& what);

#endif
