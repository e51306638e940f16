// The options store: typed setters and getters, replacement across types, deletion, list
// options and their walks, and the lifetime of the copies the store keeps.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/hash.h"
#include "support/list.h"
#include "support/scr.h"

namespace {

// The store is process-wide and stays open for all tests: every case works on names of its own.
std::string UniqueName(const char* what)
{
    static int counter;
    return std::string("scr_test.") + what + "." + std::to_string(++counter);
}

// The string elements of a list option, walked the way the whole system walks them.
std::vector<std::string> ListStrings(const char* name)
{
    std::vector<std::string> out;
    for (list_Unit_r* u = scr_GetFirstListUnit(name); u; u = u->prev)
        out.push_back(scr_GetListUnitString(u));
    return out;
}

std::vector<long> ListInts(const char* name)
{
    std::vector<long> out;
    for (list_Unit_r* u = scr_GetFirstListUnit(name); u; u = u->prev)
        out.push_back(scr_GetListUnitInt(u));
    return out;
}

std::vector<std::string> TableKeys(hash_Table_r* table)
{
    std::vector<std::string> out;
    for (hash_Entry_r* e = hash_GetFirstEntry(table); e; e = hash_GetNextEntry(e))
        out.push_back(hash_GetEntryString(e));
    return out;
}

} // namespace

TEST(ScrOption, UnsetNameYieldsDefaults)
{
    std::string name = UniqueName("unset");
    const char* n = name.c_str();
    EXPECT_FALSE(scr_IsOptionExists(n));
    EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 7u), 7u);
    EXPECT_EQ(scr_GetIntOptionWithDefault(n, -42), -42);
    EXPECT_EQ(scr_GetFloatOptionWithDefault(n, 2.5), 2.5);
    EXPECT_EQ(scr_GetStringOption(n), nullptr);
    EXPECT_EQ(scr_GetFirstListUnit(n), nullptr);
    // Reading does not create the option.
    EXPECT_FALSE(scr_IsOptionExists(n));
}

TEST(ScrOption, ValuesComeBackExactly)
{
    struct Case {
        const char* what;
        std::function<void(const char*)> set;
        std::function<void(const char*)> check;
    };
    const Case cases[] = {
        {"bool all ones", [](const char* n) { scr_SetBoolOption(n, 0xffffffffu); },
         [](const char* n) { EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 0), 0xffffffffu); }},
        {"bool stored as given", [](const char* n) { scr_SetBoolOption(n, 2); },
         [](const char* n) { EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 0), 2u); }},
        {"explicit false beats the default", [](const char* n) { scr_SetBoolOption(n, 0); },
         [](const char* n) { EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 1), 0u); }},
        {"int min", [](const char* n) { scr_SetIntOption(n, std::numeric_limits<long>::min()); },
         [](const char* n) {
             EXPECT_EQ(scr_GetIntOption(n), std::numeric_limits<long>::min());
             EXPECT_EQ(scr_GetIntOptionWithDefault(n, 0), std::numeric_limits<long>::min());
         }},
        {"int max", [](const char* n) { scr_SetIntOption(n, std::numeric_limits<long>::max()); },
         [](const char* n) { EXPECT_EQ(scr_GetIntOption(n), std::numeric_limits<long>::max()); }},
        {"int zero beats the default", [](const char* n) { scr_SetIntOption(n, 0); },
         [](const char* n) { EXPECT_EQ(scr_GetIntOptionWithDefault(n, 5), 0); }},
        {"float", [](const char* n) { scr_SetFloatOption(n, -1.0e300); },
         [](const char* n) {
             EXPECT_EQ(scr_GetFloatOption(n), -1.0e300);
             EXPECT_EQ(scr_GetFloatOptionWithDefault(n, 0.0), -1.0e300);
         }},
        {"float negative zero", [](const char* n) { scr_SetFloatOption(n, -0.0); },
         [](const char* n) { EXPECT_TRUE(std::signbit(scr_GetFloatOptionWithDefault(n, 1.0))); }},
        {"float nan", [](const char* n) { scr_SetFloatOption(n, std::nan("")); },
         [](const char* n) { EXPECT_TRUE(std::isnan(scr_GetFloatOption(n))); }},
        {"string", [](const char* n) { scr_SetStringOption(n, "out.s"); },
         [](const char* n) { EXPECT_STREQ(scr_GetStringOption(n), "out.s"); }},
        {"empty string", [](const char* n) { scr_SetStringOption(n, ""); },
         [](const char* n) { EXPECT_STREQ(scr_GetStringOption(n), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = UniqueName("value");
        c.set(name.c_str());
        EXPECT_TRUE(scr_IsOptionExists(name.c_str()));
        c.check(name.c_str());
    }
}

TEST(ScrOption, LastSetterWinsAcrossTypes)
{
    struct Case {
        const char* what;
        std::function<void(const char*)> first;
        std::function<void(const char*)> second;
        std::function<void(const char*)> check;
    };
    const Case cases[] = {
        {"bool then string", [](const char* n) { scr_SetBoolOption(n, 1); },
         [](const char* n) { scr_SetStringOption(n, "text"); },
         [](const char* n) { EXPECT_STREQ(scr_GetStringOption(n), "text"); }},
        {"string then int", [](const char* n) { scr_SetStringOption(n, "text"); },
         [](const char* n) { scr_SetIntOption(n, -3); },
         [](const char* n) { EXPECT_EQ(scr_GetIntOption(n), -3); }},
        {"int then float", [](const char* n) { scr_SetIntOption(n, 12); },
         [](const char* n) { scr_SetFloatOption(n, 0.25); },
         [](const char* n) { EXPECT_EQ(scr_GetFloatOption(n), 0.25); }},
        {"float then bool", [](const char* n) { scr_SetFloatOption(n, 3.5); },
         [](const char* n) { scr_SetBoolOption(n, 0); },
         [](const char* n) { EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 9), 0u); }},
        {"list then int", [](const char* n) { scr_AddStringToList(n, "a"); },
         [](const char* n) { scr_SetIntOption(n, 4); },
         [](const char* n) {
             EXPECT_EQ(scr_GetIntOption(n), 4);
             EXPECT_EQ(scr_GetFirstListUnit(n), nullptr);
             EXPECT_FALSE(scr_IsStringInList(n, "a"));
         }},
        {"string list then int list", [](const char* n) { scr_AddStringToList(n, "a"); },
         [](const char* n) { scr_AddIntToList(n, 8); },
         // Adding to a list of either element type extends it.
         [](const char* n) {
             list_Unit_r* u = scr_GetFirstListUnit(n);
             ASSERT_NE(u, nullptr);
             EXPECT_STREQ(scr_GetListUnitString(u), "a");
             ASSERT_NE(u->prev, nullptr);
             EXPECT_EQ(scr_GetListUnitInt(u->prev), 8);
         }},
        {"int then string list", [](const char* n) { scr_SetIntOption(n, 99); },
         [](const char* n) { scr_AddStringToList(n, "only"); },
         [](const char* n) {
             EXPECT_EQ(ListStrings(n), std::vector<std::string>{"only"});
             EXPECT_STREQ(scr_GetListUnitStringAsRef(scr_GetFirstListUnit(n)), "only");
         }},
        {"string then int list", [](const char* n) { scr_SetStringOption(n, "s"); },
         [](const char* n) { scr_AddIntToList(n, -5); },
         [](const char* n) { EXPECT_EQ(ListInts(n), std::vector<long>{-5}); }},
        {"same type twice", [](const char* n) { scr_SetIntOption(n, 1); },
         [](const char* n) { scr_SetIntOption(n, 2); },
         [](const char* n) { EXPECT_EQ(scr_GetIntOptionWithDefault(n, 0), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = UniqueName("replace");
        c.first(name.c_str());
        c.second(name.c_str());
        EXPECT_TRUE(scr_IsOptionExists(name.c_str()));
        c.check(name.c_str());
    }
}

TEST(ScrOption, DeletedOptionFallsBackToDefaultAndCanBeSetAgain)
{
    struct Case {
        const char* what;
        std::function<void(const char*)> set;
    };
    const Case cases[] = {
        {"bool", [](const char* n) { scr_SetBoolOption(n, 0); }},
        {"int", [](const char* n) { scr_SetIntOption(n, 3); }},
        {"float", [](const char* n) { scr_SetFloatOption(n, 1.5); }},
        {"string", [](const char* n) { scr_SetStringOption(n, "x"); }},
        {"string list",
         [](const char* n) {
             scr_AddStringToList(n, "a");
             scr_AddStringToList(n, "b");
         }},
        {"int list", [](const char* n) { scr_AddIntToList(n, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = UniqueName("delete");
        const char* n = name.c_str();
        c.set(n);
        scr_DeleteOption(n);
        EXPECT_FALSE(scr_IsOptionExists(n));
        EXPECT_EQ(scr_GetBoolOptionWithDefault(n, 1), 1u);
        EXPECT_EQ(scr_GetStringOption(n), nullptr);
        EXPECT_EQ(scr_GetFirstListUnit(n), nullptr);
        // Deleting again, and deleting a name never set, change nothing.
        scr_DeleteOption(n);
        EXPECT_FALSE(scr_IsOptionExists(n));
        // The name is usable again, as a list too.
        scr_AddStringToList(n, "again");
        EXPECT_EQ(ListStrings(n), std::vector<std::string>{"again"});
    }
    scr_DeleteOption(UniqueName("never").c_str());
}

TEST(ScrOption, NamesAreCopiedAndCaseSensitive)
{
    std::string base = UniqueName("case");
    char name[128];
    snprintf(name, sizeof name, "%s.Opt", base.c_str());
    scr_SetIntOption(name, 1);
    std::string kept = name;
    // The caller's name buffer is not kept.
    memset(name, 'z', strlen(name));
    EXPECT_EQ(scr_GetIntOptionWithDefault(kept.c_str(), 0), 1);
    EXPECT_FALSE(scr_IsOptionExists((base + ".opt").c_str()));
    EXPECT_FALSE(scr_IsOptionExists((base + ".Op").c_str()));
}

TEST(ScrOption, ManyOptionsStayDistinct)
{
    // Enough names to make the table grow several times while options are replaced.
    std::string base = UniqueName("many");
    std::vector<std::string> names;
    for (int i = 0; i < 3000; i++)
        names.push_back(base + "." + std::to_string(i));
    for (int i = 0; i < 3000; i++)
        scr_SetIntOption(names[i].c_str(), i);
    for (int i = 0; i < 3000; i += 3)
        scr_SetStringOption(names[i].c_str(), names[i].c_str());
    for (int i = 1; i < 3000; i += 3)
        scr_DeleteOption(names[i].c_str());
    for (int i = 0; i < 3000; i++) {
        const char* n = names[i].c_str();
        switch (i % 3) {
        case 0:
            ASSERT_STREQ(scr_GetStringOption(n), n);
            break;
        case 1:
            ASSERT_FALSE(scr_IsOptionExists(n));
            break;
        default:
            ASSERT_EQ(scr_GetIntOption(n), i);
            break;
        }
    }
}

TEST(ScrOption, CopiesIgnoreLaterChangesToTheCallersBuffer)
{
    std::string name = UniqueName("buffer");
    std::string list = UniqueName("buffer_list");
    char buf[32];

    strcpy(buf, "first");
    scr_SetStringOption(name.c_str(), buf);
    strcpy(buf, "XXXXXXXXX");
    EXPECT_STREQ(scr_GetStringOption(name.c_str()), "first");

    strcpy(buf, "one");
    scr_AddStringToList(list.c_str(), buf);
    strcpy(buf, "two");
    scr_AddStringToList(list.c_str(), buf);
    strcpy(buf, "three");
    scr_AddStringToListUnit(scr_GetFirstListUnit(list.c_str()), buf);
    strcpy(buf, "XXXXXXXXX");
    EXPECT_EQ(ListStrings(list.c_str()), (std::vector<std::string>{"three", "two"}));
}

TEST(ScrOption, ReturnedStringsOutliveTheirOption)
{
    std::string name = UniqueName("outlive");
    const char* n = name.c_str();
    scr_SetStringOption(n, "old value");
    const char* old = scr_GetStringOption(n);
    ASSERT_NE(old, nullptr);

    scr_SetStringOption(n, "new value");
    scr_SetIntOption(n, 5);
    scr_AddStringToList(n, "list");
    scr_DeleteOption(n);
    // Churn through the recycled variables so that a freed string would be overwritten.
    std::string other = UniqueName("outlive_churn");
    for (int i = 0; i < 200; i++)
        scr_SetStringOption(other.c_str(), "churn churn churn");
    EXPECT_STREQ(old, "old value");

    std::string list = UniqueName("outlive_list");
    scr_AddStringToList(list.c_str(), "element");
    const char* elem = scr_GetListUnitString(scr_GetFirstListUnit(list.c_str()));
    scr_AddStringToListUnit(scr_GetFirstListUnit(list.c_str()), "replaced");
    scr_DeleteOption(list.c_str());
    EXPECT_STREQ(elem, "element");
}

TEST(ScrList, WalkAlongPrevVisitsElementsInOrderOfAdding)
{
    std::string strs = UniqueName("walk_str");
    for (const char* s : {"first", "second", "third"})
        scr_AddStringToList(strs.c_str(), s);
    EXPECT_EQ(ListStrings(strs.c_str()), (std::vector<std::string>{"first", "second", "third"}));

    std::string ints = UniqueName("walk_int");
    for (long v : {3L, -1L, std::numeric_limits<long>::max()})
        scr_AddIntToList(ints.c_str(), v);
    EXPECT_EQ(ListInts(ints.c_str()), (std::vector<long>{3, -1, std::numeric_limits<long>::max()}));

    // The first unit is the list's back end: nothing older behind it.
    list_Unit_r* first = scr_GetFirstListUnit(strs.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(scr_GetListUnitString(nullptr), nullptr);
}

TEST(ScrList, AddStringToListUnitReplacesOneElement)
{
    std::string name = UniqueName("unit");
    for (const char* s : {"a", "b", "c"})
        scr_AddStringToList(name.c_str(), s);
    list_Unit_r* middle = scr_GetFirstListUnit(name.c_str())->prev;
    scr_AddStringToListUnit(middle, "B");
    EXPECT_EQ(ListStrings(name.c_str()), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_TRUE(scr_IsStringInList(name.c_str(), "B"));
    EXPECT_FALSE(scr_IsStringInList(name.c_str(), "b"));
}

TEST(ScrList, ListReadersOnNamesWithoutAList)
{
    struct Case {
        const char* what;
        std::function<void(const char*)> set;
    };
    const Case cases[] = {
        {"not set", [](const char*) {}},
        {"int", [](const char* n) { scr_SetIntOption(n, 1); }},
        {"bool", [](const char* n) { scr_SetBoolOption(n, 1); }},
        {"float", [](const char* n) { scr_SetFloatOption(n, 1.0); }},
        {"string equal to the probe", [](const char* n) { scr_SetStringOption(n, "probe"); }},
        {"deleted list",
         [](const char* n) {
             scr_AddStringToList(n, "probe");
             scr_DeleteOption(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = UniqueName("nolist");
        const char* n = name.c_str();
        c.set(n);
        EXPECT_EQ(scr_GetFirstListUnit(n), nullptr);
        EXPECT_FALSE(scr_IsStringInList(n, "probe"));
        EXPECT_FALSE(scr_IsNotStringInList(n, "probe"));
        // An empty table, still the caller's to delete.
        hash_Table_r* table = scr_TransformListOption(n);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(hash_GetTableCount(table), 0u);
        EXPECT_EQ(hash_GetTableKeyKind(table), HASH_KEY_STRING);
        hash_DeleteTable(table);
    }
}

TEST(ScrList, StringMembership)
{
    std::string name = UniqueName("member");
    const char* n = name.c_str();
    scr_AddStringToList(n, "alpha");
    scr_AddIntToList(n, 7);
    scr_AddStringToList(n, nullptr);
    scr_AddStringToList(n, "");
    scr_AddStringToList(n, "beta");

    struct Case {
        const char* probe;
        bool in;
    };
    const Case cases[] = {
        {"alpha", true}, {"beta", true},    {"", true},
        {"alph", false}, {"alphaa", false}, {"7", false}, // integer elements are not strings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probe);
        EXPECT_EQ(scr_IsStringInList(n, c.probe), c.in);
        EXPECT_EQ(scr_IsNotStringInList(n, c.probe), !c.in);
    }
}

TEST(ScrList, TransformListOptionKeepsNonNullStringsInOrder)
{
    std::string name = UniqueName("transform");
    const char* n = name.c_str();
    scr_AddStringToList(n, "x");
    scr_AddStringToList(n, nullptr);
    scr_AddIntToList(n, 5);
    scr_AddStringToList(n, "y");
    scr_AddStringToList(n, "x");
    scr_AddStringToList(n, "z");

    hash_Table_r* table = scr_TransformListOption(n);
    EXPECT_EQ(TableKeys(table), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_NE(hash_FindString(table, "y"), nullptr);
    EXPECT_EQ(hash_FindString(table, "5"), nullptr);
    // The table is a snapshot: the option may change and the table is deleted without it.
    scr_AddStringToList(n, "w");
    EXPECT_EQ(hash_FindString(table, "w"), nullptr);
    hash_DeleteTable(table);
    EXPECT_TRUE(scr_IsStringInList(n, "w"));
}

TEST(ScrOptionDeathTest, ReadingAnUnsetOptionWithoutDefaultIsAnInternalError)
{
    std::string name = UniqueName("nodefault");
    EXPECT_EXIT(scr_GetIntOption(name.c_str()), testing::ExitedWithCode(1),
                "internal compiler error: unset integer option without default");
    EXPECT_EXIT(scr_GetFloatOption(name.c_str()), testing::ExitedWithCode(1),
                "internal compiler error: unset floating option without default");
}

TEST(ScrOptionDeathTest, CloseReleasesTheStoreAndInitStartsAnEmptyOne)
{
    std::string name = UniqueName("close");
    scr_SetStringOption(name.c_str(), "kept");
    scr_AddStringToList(name.c_str(), "a");
    // In a child process, so that the store of the other tests stays open.
    EXPECT_EXIT(
        {
            scr_Close();
            scr_Init();
            bool ok = !scr_IsOptionExists(name.c_str());
            scr_AddStringToList(name.c_str(), "fresh");
            ok = ok && ListStrings(name.c_str()) == std::vector<std::string>{"fresh"};
            scr_Close();
            std::exit(ok ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}
