// The object-level symbol table: predefined and user sections with their categories and groups,
// symbol creation and the declaration rule, data blocks with relocations and bit fields, the data
// kinds, aliases, and frimo64's global-register usage.
#include "target/symtab_syms.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "target/tests/target_test.h"

namespace {

class SymtabTest : public ::testing::Test {
protected:
    void SetUp() override { symtab_Init(); }
    void TearDown() override { symtab_Finish(); }
};

TEST_F(SymtabTest, PredefinedSectionsAndRawList)
{
    struct Case {
        int sec;
        const char* name;
        unsigned type, flags;
        bool raw;
    };
    const Case cases[] = {
        {symtab_SecUNDEF, "<.undef>", 4, 0, false},   {symtab_SecBSS, ".bss", 1, 3, false},
        {symtab_SecTEXT, ".text", 2, 6, false},       {symtab_SecRODATA, ".rodata", 2, 2, false},
        {symtab_SecTBSS, ".tbss", 1, 19, false},      {symtab_SecTDATA, ".tdata", 2, 19, false},
        {symtab_SecDebugLine, ".debug_line", 2, 0, true},
        {symtab_SecGCCExceptTable, ".gcc_except_table", 2, 2, false},
        {symtab_SecPackMixedWUQ, ".pack_mixed_wuq", 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(symtab_GetSectionName(c.sec), c.name);
        EXPECT_EQ(symtab_GetSectionType(c.sec), c.type);
        EXPECT_EQ(symtab_GetSectionFlags(c.sec), c.flags);
        EXPECT_EQ(symtab_GetSecData(c.sec) != nullptr, c.raw);
        EXPECT_TRUE(symtab_IsSectionPredefined(c.sec));
    }
    size_t n = 0;
    const int* raw = symtab_GetRawSectionsList(&n);
    const char* order[] = {".debug_info", ".debug_abbrev", ".debug_line", ".debug_pubnames",
                           ".debug_aranges", ".pack_pure_wuq", ".pack_mixed_wuq"};
    ASSERT_EQ(n, 7u);
    for (size_t i = 0; i < n; i++)
        EXPECT_STREQ(symtab_GetSectionName(raw[i]), order[i]);
    EXPECT_EQ(symtab_GetSectionAlign(symtab_SecPackPureWUQ), 4u);
    EXPECT_FALSE(symtab_IsSectionAllowData(symtab_SecBSS));
    EXPECT_TRUE(symtab_IsSectionAllowData(symtab_SecDATA));
    EXPECT_FALSE(symtab_IsSectionAllowData(symtab_SecUNDEF));
}

TEST_F(SymtabTest, UserUniqueAndRawSections)
{
    // A predefined name accepts every category and stays unchanged.
    EXPECT_TRUE(symtab_IsPossibleToCreateUserSectionByCat(5, ".data", nullptr));
    EXPECT_EQ(symtab_CreateUserSectionByCat(5, ".data", nullptr), symtab_SecDATA);
    EXPECT_EQ(symtab_GetSectionFlags(symtab_SecDATA), 3u);

    EXPECT_TRUE(symtab_IsPossibleToCreateUserSectionByCat(8, "mine", nullptr));
    int mine = symtab_CreateUserSectionByCat(8, "mine", nullptr);
    EXPECT_EQ(symtab_GetSectionType(mine), 3u);
    EXPECT_FALSE(symtab_IsPossibleToCreateUserSectionByCat(9, "mine", nullptr));
    EXPECT_TRUE(symtab_IsPossibleToCreateUserSectionByCat(8, "mine", nullptr));
    EXPECT_EQ(symtab_CreateUserSectionByCat(8, "mine", nullptr), mine);
    EXPECT_FALSE(symtab_IsSectionPredefined(mine));

    int grouped = symtab_CreateUniqueSectionByCat(4, "x", "x");
    int plain = symtab_CreateUniqueSectionByCat(4, "x", nullptr);
    EXPECT_NE(grouped, plain);
    EXPECT_STREQ(symtab_GetSectionName(grouped), ".data.x");
    EXPECT_STREQ(symtab_GetSectionName(plain), ".data.x");
    EXPECT_EQ(symtab_GetSectionFlags(grouped), 11u);
    EXPECT_STREQ(symtab_GetSectionGroupName(grouped), "x");
    EXPECT_EQ(symtab_GetSectionGroupName(plain), nullptr);
    // Names and groups are keyed with their lengths: "a|b" alone differs from "a" in group "b".
    EXPECT_NE(symtab_CreateUserSectionByCat(4, "a|1|b", nullptr),
              symtab_CreateUserSectionByCat(4, "a", "b"));

    int ctors = symtab_CreateRawSectionByCat(4, ".ctors", "g", 8);
    EXPECT_EQ(symtab_GetSectionFlags(ctors), 11u);
    size_t n = 0;
    const int* raw = symtab_GetRawSectionsList(&n);
    EXPECT_EQ(raw[n - 1], ctors);

    EXPECT_DEATH(symtab_GetBaseSectionByCat(8), "section category out of range");
    EXPECT_DEATH(symtab_CreateUniqueSectionByCat(9, "y", nullptr), "section category out of range");
    EXPECT_DEATH(symtab_CreateUserSectionByCat(8, "z", "g"), "grouped section of unspecified type");
    EXPECT_DEATH(symtab_CreateRawSectionByCat(3, "r", nullptr, 1), "raw section without program bits");
    EXPECT_DEATH(symtab_IsPossibleToCreateUserSectionByCat(8, "mine", "g"),
                 "group for an existing user section");
}

TEST_F(SymtabTest, SymbolsAndDeclarationRule)
{
    EXPECT_EQ(symtab_FindSymByName("f"), 0);
    int f = symtab_CreateSymFunc("f", symtab_SecUNDEF, 1, 0);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(symtab_CreateSymFunc("f", symtab_SecUNDEF, 1, 0), f);
    EXPECT_EQ(symtab_CreateSymFunc("f", symtab_SecTEXT, 1, 0), f);
    EXPECT_EQ(symtab_GetSymSection(f), symtab_SecTEXT);
    EXPECT_EQ(symtab_GetSymType(f), (unsigned)SYMTAB_TYPE_FUNC);

    int o = symtab_CreateSymObj("o", symtab_SecUNDEF, 1, 0, 8, 8);
    EXPECT_EQ(symtab_CreateSymObj("o", symtab_SecUNDEF, 1, 2, 8, 8), o);
    EXPECT_EQ(symtab_GetSymVisibility(o), 2u);
    int o2 = symtab_CreateSymObj("o", symtab_SecDATA, 1, 0, 8, 8);
    EXPECT_NE(o2, o);
    EXPECT_EQ(symtab_FindSymByName("o"), o2); // the newest symbol of the name
    EXPECT_EQ(symtab_GetSymUseless(o2), 1u);

    int l1 = symtab_CreateSymLabel(".L1"), l2 = symtab_CreateSymLabel(".L1");
    EXPECT_NE(l1, l2);
    EXPECT_EQ(symtab_GetSymKind(l1), SYMTAB_SYM_LABEL);
    EXPECT_EQ(symtab_GetSymSection(l1), symtab_SecUnknown);

    int abs = symtab_CreateSymABS("ident", 0);
    EXPECT_EQ(symtab_GetSymBind(abs), (unsigned)SYMTAB_WEAK);
    EXPECT_DEATH(symtab_CreateSymABS("bad", 1), "absolute symbol with a value");

    int fake = symtab_CreateSymFake("vso", 16, 8);
    EXPECT_EQ(symtab_GetSymVisibility(fake), (unsigned)SYMTAB_VIS_INTERNAL);
    EXPECT_EQ(symtab_GetSymSize(fake), 16);

    symtab_DeleteSym(o2);
    EXPECT_TRUE(symtab_IsSymDeleted(o2));
    EXPECT_EQ(symtab_GetSymName(o2), std::string("o"));

    // Aliases: of an alias of a function is a function; TLS only one step; cycles end.
    symtab_CreateAliasByName("a1", "f", 1, 0, 0);
    int a2 = symtab_CreateAliasByName("a2", "a1", 1, 0, 1);
    EXPECT_TRUE(symtab_IsSymFuncOrAliasFunc(a2));
    EXPECT_EQ(symtab_GetSymUseless(a2), 1u);
    int t = symtab_CreateSymTLS("t", symtab_SecTBSS, 1, 0, 4, 4, 4);
    EXPECT_EQ(symtab_GetSymTlsModel(t), 4u);
    int ta1 = symtab_CreateAliasByName("ta1", "t", 1, 0, 0);
    int ta2 = symtab_CreateAliasByName("ta2", "ta1", 1, 0, 0);
    EXPECT_TRUE(symtab_IsSymTLSOrAliasTLS(ta1));
    EXPECT_FALSE(symtab_IsSymTLSOrAliasTLS(ta2));
    symtab_CreateAliasByName("c1", "c2", 1, 0, 0);
    int c2 = symtab_CreateAliasByName("c2", "c1", 1, 0, 0);
    EXPECT_FALSE(symtab_IsSymFuncOrAliasFunc(c2));
    int ifunc = symtab_CreateIFuncByName("ifn", "resolver", 1, 0);
    EXPECT_STREQ(symtab_GetTargetNameForAlias(ifunc), "resolver");
}

TEST_F(SymtabTest, SymbolArrayGrowsKeepingNumbers)
{
    int first = symtab_CreateSymLabel("first");
    for (int i = 2; i <= 1023; i++)
        symtab_CreateSymLabel("x");
    int s1024 = symtab_CreateSymLabel("at1024");
    EXPECT_EQ(s1024, 1024);
    int s1025 = symtab_CreateSymLabel("at1025");
    EXPECT_EQ(s1025, 1025);
    EXPECT_STREQ(symtab_GetSymName(first), "first");
    size_t n = 0;
    const int* list = symtab_GetSymsList(&n);
    EXPECT_EQ(n, 1025u);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1024], 1025);
}

TEST_F(SymtabTest, DataBlocksRelocationsAndBitFields)
{
    int zero = symtab_CreateSymObj("zero", symtab_SecDATA, 1, 0, 8, 8);
    const uint8_t zeros[8] = {};
    symtab_PutSymArrayValue(zero, 0, zeros, 8);
    uint8_t got[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    symtab_GetSymArrayValue(zero, 0, got, 8);
    EXPECT_EQ(std::memcmp(got, zeros, 8), 0);
    EXPECT_EQ(symtab_GetSymDataKind(zero, 0, 8), 1u);

    int bf = symtab_CreateSymObj("bf", symtab_SecDATA, 1, 0, 4, 4);
    symtab_PutSymBitField(bf, 0, 3, 5, 0x1F);
    uint8_t b[2];
    symtab_GetSymScalarValue(bf, 0, b, 2);
    EXPECT_EQ(b[0], 0x1F);
    int bf2 = symtab_CreateSymObj("bf2", symtab_SecDATA, 1, 0, 4, 4);
    symtab_PutSymBitField(bf2, 0, 6, 4, 0xF);
    symtab_GetSymScalarValue(bf2, 0, b, 2);
    EXPECT_EQ(b[0], 0x03);
    EXPECT_EQ(b[1], 0xC0);

    symtab_Data_r* d = symtab_NewData(-1);
    const uint8_t bytes[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    symtab_PutDataValue(d, 0, bytes, 11);
    int target = symtab_CreateSymObj("target", symtab_SecUNDEF, 1, 0, 0, 0);
    EXPECT_EQ(symtab_GetSymUseless(target), 1u);
    symtab_PutDataReloc(d, 16, target, 0, 2);
    EXPECT_EQ(symtab_GetDataSize(d), 24u);
    symtab_AppendDataValue(d, bytes, 2);
    EXPECT_EQ(symtab_GetDataSize(d), 26u);
    uint8_t tail[3];
    symtab_GetDataValue(d, 24, tail, 3);
    EXPECT_EQ(tail[0], 1);
    EXPECT_EQ(tail[1], 2);
    EXPECT_EQ(tail[2], 0);
    int sym = -1;
    uint64_t at = 1;
    unsigned kind = 9;
    int64_t addend = 5;
    EXPECT_TRUE(symtab_FindFirstRelocInData(d, 10, 20, &sym, &at, &kind, &addend));
    EXPECT_EQ(sym, target);
    EXPECT_EQ(at, 16u);
    EXPECT_FALSE(symtab_FindFirstRelocInData(d, 17, 40, &sym, &at, &kind, &addend));
    EXPECT_EQ(sym, 0);

    int table = symtab_CreateSymObj("table", symtab_SecRODATA, 0, 0, 24, 8);
    symtab_PutSymReloc(table, 8, target, 0, 2);
    EXPECT_EQ(symtab_GetSymUseless(target), 0u);
    const uint8_t one = 1;
    symtab_PutSymScalarValue(table, 20, &one, 1);
    struct Kind {
        uint64_t offset, length;
        unsigned want;
    };
    for (const Kind& k : {Kind{8, 8, 2}, Kind{0, 8, 1}, Kind{4, 8, 3}, Kind{12, 4, 3},
                          Kind{16, 8, 1}, Kind{9, 4, 3}, Kind{20, 4, 1}, Kind{8, 4, 3}})
        EXPECT_EQ(symtab_GetSymDataKind(table, k.offset, k.length), k.want) << k.offset;
    int bss = symtab_CreateSymObj("b", symtab_SecBSS, 0, 0, 16, 8);
    EXPECT_EQ(symtab_GetSymData(bss), nullptr);
    EXPECT_EQ(symtab_GetSymDataKind(bss, 0, 8), 0u);
    // An undefined object's contents are unknown, never zero.
    EXPECT_EQ(symtab_GetSymDataKind(target, 0, 8), 3u);
    EXPECT_TRUE(symtab_IsCorrectParamsForGetSymData(table, 16, 8));
    EXPECT_FALSE(symtab_IsCorrectParamsForGetSymData(table, 20, 8));
    EXPECT_FALSE(symtab_IsCorrectParamsForGetSymData(table, -1, 1));

    EXPECT_EQ(symtab_GetRelocSize(5), 4u);
    EXPECT_EQ(symtab_GetRelocSize(8), 8u);
    EXPECT_DEATH(symtab_GetRelocSize(0), "invalid relocation kind");
    EXPECT_DEATH(symtab_GetRelocSize(9), "invalid relocation kind");
    EXPECT_DEATH(symtab_PutSymScalarValue(table, 20, bytes, 8), "write past a data block");

    int raw = symtab_CreateRawSectionByCat(10, ".comment.x", nullptr, 1);
    symtab_AppendRawSectionValue(raw, bytes, 3);
    symtab_AppendRawSectionReloc(raw, target, 0, 1);
    symtab_InsRawSectionValue(raw, 0, bytes + 5, 1);
    EXPECT_EQ(symtab_GetRawSectionSize(raw), 7u);
    ASSERT_EQ(symtab_GetRawSectionRelocs(raw).size(), 1u);
    EXPECT_EQ(symtab_GetRawSectionRelocs(raw)[0].offset, 3u);
}

TEST_F(SymtabTest, GlobalRegisterUsage)
{
    symtab_SetRegUsageForGReg(2, 16, SYMTAB_REG_VARIABLE, "var");
    symtab_SetRegUsageForGReg(3, 8, SYMTAB_REG_SCRATCH, nullptr);
    symtab_SetRegUsageForGReg(7, 8, SYMTAB_REG_SCRATCH, nullptr);
    symtab_SetRegUsageForGReg(6, 8, SYMTAB_REG_SCRATCH, nullptr);
    symtab_SetRegUsageForGReg(6, 8, SYMTAB_REG_IGNORE, nullptr);
    symtab_SetRegUsageForGReg(4, 8, SYMTAB_REG_SCRATCH, nullptr);
    if (kFrimo32) {
        for (unsigned r = 0; r < 8; r++)
            EXPECT_EQ(symtab_GetRegUsageForGReg(r), 0u);
        return;
    }
    EXPECT_EQ(symtab_GetRegUsageForGReg(2), 2u);
    EXPECT_STREQ(symtab_GetSymNameForGReg(2), "var");
    EXPECT_EQ(symtab_GetRegUsageForGReg(3), 2u);
    EXPECT_STREQ(symtab_GetSymNameForGReg(3), ".gnu.part1.var");
    EXPECT_EQ(symtab_GetRegUsageForGReg(7), 3u);
    EXPECT_EQ(symtab_GetRegUsageForGReg(6), 1u);
    EXPECT_EQ(symtab_GetRegUsageForGReg(4), 0u);
}

} // namespace
