// The values of the feature tests __has_attribute, __has_cpp_attribute, __has_feature,
// __has_extension and __has_builtin for one identifier.
#include "qvt/preproc/macro_feature_tests.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_settings.h"
#include "qvt/preproc/macro_invocation.h"

// The standard attributes __has_cpp_attribute knows, sorted by name, with their values.
struct an_attribute_support_row {
    const char* name;
    const char* value;
};
static const an_attribute_support_row attribute_support_list[] = {
    {"carries_dependency", "200809L"}, {"deprecated", "201309L"}, {"fallthrough", "201603L"},
    {"likely", "201803L"},             {"maybe_unused", "201603L"}, {"no_unique_address", "201803L"},
    {"nodiscard", "201907L"},          {"noreturn", "200809L"},     {"unlikely", "201803L"},
};

static int compare_attribute_names(const void* key, const void* row)
{
    return strcmp(static_cast<const char*>(key), static_cast<const an_attribute_support_row*>(row)->name);
}

int attribute_is_supported(const char* name, const char* attr_namespace, int family)
{
    // VYQ_PENDING("attribute_is_supported"): the attribute tables come with declaration
    // parsing; until then no attribute is reported as supported, which only makes sources
    // take their portable branch.
    (void)name;
    (void)attr_namespace;
    (void)family;
    return 0;
}

const char* feature_test_value(a_symbol* macro, const char* id, const char* attr_namespace)
{
    if (macro == has_attribute_symbol) {
        return attribute_is_supported(id, nullptr, 2) ? "1" : "0";
    }
    if (macro == has_cpp_attribute_symbol) {
        if (!attribute_is_supported(id, attr_namespace, 5)) {
            return "0";
        }
        const void* row = attr_namespace != nullptr
                              ? nullptr
                              : bsearch(id, attribute_support_list,
                                        sizeof attribute_support_list / sizeof attribute_support_list[0],
                                        sizeof attribute_support_list[0], compare_attribute_names);
        return row != nullptr ? static_cast<const an_attribute_support_row*>(row)->value : "1";
    }
    // VYQ_PENDING("feature_support_list"): __has_feature, __has_extension and __has_builtin
    // exist only in clang mode, which no driver of this compiler selects; they answer 0.
    return "0";
}
