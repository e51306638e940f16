// Declared entities: where each one is allocated, its initial values, the routine's special
// kinds and the checks of the inline flag.
#include "qvt/il/tests/il_fixture.h"

#include <cstdio>
#include <sys/wait.h>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

using namespace il_test;

TEST_F(IlCore, AVariableGoesToTheFileScopeByItsStorageClass)
{
    enter_function_region();
    struct {
        unsigned char storage_class;
        bool file_scope;
    } const cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.storage_class));
        a_variable* v = alloc_variable(c.storage_class);
        EXPECT_EQ(il_entry_is_file_scope(v) != 0, c.file_scope);
        EXPECT_EQ(v->storage_class, c.storage_class);
        EXPECT_EQ(v->flags, vf_initial_flags);
        EXPECT_EQ(v->init_kind, 0);
        EXPECT_EQ(v->initializer, nullptr);
        EXPECT_EQ(v->source_corresp.flags, scf_referenced);
        EXPECT_EQ(v->word_24, 0u);
    }
    a_variable* v = alloc_variable(2);
    v->flags = 7;
    v->next = v;
    clear_variable(v);
    EXPECT_EQ(v->storage_class, 0);
    EXPECT_EQ(v->flags, vf_initial_flags);
    EXPECT_EQ(v->next, nullptr);
}

TEST_F(IlCore, EntitiesStartWithThePartsInitialValues)
{
    a_routine* r = alloc_routine();
    EXPECT_EQ(r->function_def_number, 0);
    EXPECT_EQ(r->u16_14, 0xFFFF);
    EXPECT_EQ(r->flags[0] | r->flags[1] | r->flags[2] | r->flags4, 0u);
    EXPECT_EQ(r->using_decl, nullptr);
    EXPECT_EQ(alloc_macro()->bytes[3], 1);
    EXPECT_EQ(alloc_name_reference()->s64, -1);
    EXPECT_EQ(alloc_namespace(1)->flags, nsf_alias);
    EXPECT_EQ(alloc_namespace(0)->flags, 0u);
    EXPECT_EQ(alloc_requires_clause()->position.seq, 0u);
    EXPECT_EQ(alloc_template()->decl, nullptr);
    EXPECT_EQ(alloc_template_parameter()->kind, 0);
    EXPECT_EQ(alloc_field()->flags, 0u);

    enter_function_region();
    a_label* l = alloc_label();
    EXPECT_FALSE(il_entry_is_file_scope(l));
    EXPECT_EQ(l->source_corresp.flags, scf_referenced | scf_function_scope);
    EXPECT_EQ(l->flags, 1u << 31);
    a_using_decl* u = alloc_using_decl();
    EXPECT_FALSE(il_entry_is_file_scope(u));
    EXPECT_EQ(u->entity_kind, 0u);
    // Entities that other units may see stay at file scope.
    EXPECT_TRUE(il_entry_is_file_scope(alloc_routine()));
    EXPECT_TRUE(il_entry_is_file_scope(alloc_name_qualifier()));
}

TEST_F(IlCore, SpecialKindsPrepareTheirPartAndLabelsNeedAFunction)
{
    a_routine* r = alloc_routine();
    r->special.word = ~0ul;
    r->special_word = ~0ul;
    set_routine_special_kind(r, 1);
    EXPECT_EQ(r->special.entity, nullptr);
    EXPECT_EQ(r->special_word, 0u);
    r->special.word = ~0ul;
    set_routine_special_kind(r, 5);
    EXPECT_EQ(r->special.operator_kind, 0);
    EXPECT_EQ(r->special_kind, 5);
    EXPECT_IL_ICE(set_routine_special_kind(r, 8), "set_routine_special_kind: bad kind");
    EXPECT_IL_ICE(alloc_label(), "alloc_label: at file scope");
}

class InlineFlag : public IlCore {
protected:
    void SetUp() override
    {
        IlCore::SetUp();
        error_early_init();
        error_init();
        error_trans_unit_init();
        tuvo_set_lang_eng();
        f_error = tmpfile();
    }
    void TearDown() override
    {
        fclose(f_error);
        f_error = nullptr;
        error_cleanup();
        gnu_mode = 0;
        std_version = 0;
        strict_ansi_mode = 0;
        IlCore::TearDown();
    }
    long written()
    {
        fflush(f_error);
        return ftell(f_error);
    }
};

TEST_F(InlineFlag, InlineAfterTheDefinitionIsAnErrorOnlyInStrictCpp11)
{
    a_routine* r = alloc_routine();
    r->flags[0] = rf_defined;
    std_version = 199711;
    strict_ansi_mode = 1;
    set_inline_flag(r, 1);
    EXPECT_NE(r->flags[0] & rf_inline, 0u);
    EXPECT_EQ(written(), 0);

    r->flags[2] = 0xffffffffu;
    set_inline_flag(r, 0);
    EXPECT_EQ(r->flags[0] & rf_inline, 0u);
    EXPECT_EQ(r->flags[2], 0x3fffffffu);

    // Strict C++11 reports the routine, named in the report by its symbol.
    a_symbol_header header{};
    header.identifier = "f";
    a_symbol symbol{};
    symbol.header = &header;
    symbol.kind = sk_routine;
    symbol.entity = r;
    r->source_corresp.symbol = &symbol;
    r->source_corresp.name = "f";
    r->type = make_routine_type(integer_type(ik_int));
    r->flags[0] = rf_defined;
    std_version = 201103;
    set_inline_flag(r, 1);
    fflush(f_error);
    rewind(f_error);
    std::string text;
    for (int c; (c = getc(f_error)) != EOF;)
        text += char(c);
    EXPECT_NE(text.find("\"f\""), std::string::npos) << text;
    fclose(f_error);
    f_error = tmpfile();
    std_version = 199711;

    // Exempt routines are not checked.
    r->flags[0] = rf_defined | rf_exempt_from_late_inline;
    std_version = 201103;
    set_inline_flag(r, 1);
    EXPECT_NE(r->flags[0] & rf_inline, 0u);
    EXPECT_EQ(written(), 0);
}

TEST_F(InlineFlag, InlineOnANoinlineRoutineWarnsInGnuModeAndStillInlines)
{
    struct {
        bool member;
        unsigned flags2;
        bool warns;
    } const cases[] = {
        {false, rf2_noinline, true},
        {true, rf2_noinline, false},
        {true, rf2_noinline | rf2_extra_noinline_condition, true},
        {false, 0, false},
    };
    gnu_mode = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        a_routine* r = alloc_routine();
        if (c.member)
            r->source_corresp.flags |= scf_class_member;
        r->flags[1] = c.flags2;
        long before = written();
        set_inline_flag(r, 1);
        EXPECT_NE(r->flags[0] & rf_inline, 0u);
        EXPECT_EQ(written() > before, c.warns);
    }
}

} // namespace
