// The answers of the feature-test macros: which attributes, features and builtins the front end
// supports, as __has_attribute and its relatives report them.
#ifndef VYQ_QVT_PREPROC_MACRO_FEATURE_TESTS_H
#define VYQ_QVT_PREPROC_MACRO_FEATURE_TESTS_H

struct a_symbol;

// Whether the attribute of the family (2: GNU, 5: standard C++) is supported.
int attribute_is_supported(const char* name, const char* attr_namespace, int family);
// The text a feature test gives for the identifier: "1", "0" or a value.
const char* feature_test_value(a_symbol* macro, const char* id, const char* attr_namespace);

#endif
