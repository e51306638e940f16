// String sets read from comma-separated options: names are trimmed, empty ones skipped, an
// absent option adds nothing.
#include <gtest/gtest.h>

#include "ipa/ipa_strset.h"
#include "support/scr.h"

namespace {

TEST(IpaStringSet, ParsesCommaSeparatedNames)
{
    struct Row {
        const char* text;
        std::vector<const char*> in;
        std::vector<const char*> out;
    } rows[] = {
        {"f", {"f"}, {"g", ""}},
        {" f , g,,h ", {"f", "g", "h"}, {" f", "", "fg"}},
        {",", {}, {"", ","}},
    };
    for (const Row& r : rows) {
        scr_SetStringOption("ipa_strset_test", r.text);
        hash_Table_r* set = ipa_NewStringSet();
        ipa_ParseExcludeStringOption(set, "ipa_strset_test");
        for (const char* n : r.in)
            EXPECT_TRUE(ipa_IsStringInSet(set, n)) << r.text << ": " << n;
        for (const char* n : r.out)
            EXPECT_FALSE(ipa_IsStringInSet(set, n)) << r.text << ": " << n;
        EXPECT_EQ(set->count, r.in.size()) << r.text;
        hash_DeleteTable(set);
    }
    scr_DeleteOption("ipa_strset_test");
    hash_Table_r* set = ipa_NewStringSet();
    ipa_ParseExcludeStringOption(set, "ipa_strset_test");
    EXPECT_EQ(set->count, 0u);
    hash_DeleteTable(set);
}

} // namespace
