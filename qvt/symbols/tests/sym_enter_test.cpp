// Tests of entering, linking and removing symbols: the order of header chains across nested
// scopes, name spaces, and the diagnostics of redeclarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/symbols/lookup.h"
#include "qvt/symbols/template_decl_info.h"
#include "qvt/symbols/tests/sym_fixture.h"

namespace {

using sym_test::SymTab;
using ::testing::ExitedWithCode;

// The name of the test's diagnostics: the line and the number.
std::string diag_at(unsigned line, int code, const char* severity = "error")
{
    return "\"a.c\", line " + std::to_string(line) + ": " + severity + " #" + std::to_string(code);
}

// Scope kinds a declaration can be entered in, each pushed by its entry point.
enum a_scope_case : unsigned { sc_namespace, sc_block, sc_function, sc_prototype, sc_condition, sc_for_init };

class Linking : public SymTab {
protected:
    void push_case(a_scope_case c)
    {
        switch (c) {
        case sc_namespace: {
            auto* ns = new_fs_entry<a_namespace>();
            a_symbol_locator l = name("ns");
            a_symbol* s = enter_symbol(sk_namespace, &l, depth_scope_stack, 0);
            s->entity = ns;
            ns->source_corresp.symbol = s;
            push_namespace_scope(skind_namespace, ns);
            break;
        }
        case sc_block:
            push_block_scope(nullptr);
            break;
        case sc_function:
            push_function();
            break;
        case sc_prototype:
            push_scope(skind_function_prototype, -1, nullptr, nullptr);
            break;
        case sc_condition:
            push_scope(skind_condition, -1, nullptr, nullptr);
            break;
        case sc_for_init:
            push_for_init_scope(nullptr);
            break;
        }
    }
};

// The kinds a declaration can enter in a scope, each under a spelling of its own.
std::vector<a_symbol_kind_t> scoped_kinds()
{
    std::vector<a_symbol_kind_t> kinds;
    for (unsigned k = sk_constant; k < sk_last; k++) {
        if (k != sk_extern_variable && k != sk_extern_routine)
            kinds.push_back((a_symbol_kind_t)k);
    }
    return kinds;
}

TEST_F(Linking, InnermostDeclarationIsFoundFirstAndOuterOnesAgainAfterThePop)
{
    for (unsigned dialect : {C_dialect_c, C_dialect_cplusplus}) {
        begin(dialect);
        // A block right inside a condition is the condition's body, where its names may not be
        // redeclared: the condition comes last.
        std::vector<a_scope_case> nest = {sc_function, sc_block, sc_for_init, sc_block, sc_condition,
                                          sc_prototype};
        if (dialect == C_dialect_cplusplus)
            nest.insert(nest.begin(), sc_namespace);
        std::vector<std::vector<a_symbol*>> levels(1);
        for (a_symbol_kind_t k : scoped_kinds())
            levels[0].push_back(declare(k, ("s" + std::to_string(k)).c_str()));
        for (a_scope_case c : nest) {
            push_case(c);
            levels.emplace_back();
            for (a_symbol_kind_t k : scoped_kinds()) {
                std::string text = "s" + std::to_string(k);
                a_symbol* s = declare(k, text.c_str());
                levels.back().push_back(s);
                EXPECT_EQ(active(text.c_str()).front(), s) << c << " " << k;
                EXPECT_EQ(s->scope_number, scope_stack[depth_scope_stack].number);
            }
            a_symbol_locator l = name("s7");
            EXPECT_EQ(normal_id_lookup(&l, 0), levels.back()[sk_variable - sk_constant]) << c;
        }
        EXPECT_EQ(output(), "");
        while (levels.size() > 1) {
            pop_scope();
            levels.pop_back();
            std::vector<a_symbol_kind_t> kinds = scoped_kinds();
            for (size_t i = 0; i < kinds.size(); i++) {
                std::string text = "s" + std::to_string(kinds[i]);
                EXPECT_EQ(active(text.c_str()).front(), levels.back()[i]) << kinds[i];
            }
        }
        EXPECT_EQ(depth_scope_stack, 0);
        if (dialect == C_dialect_c) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Linking, RedeclarationInOneScopeIsReportedAndLinkedInFront)
{
    for (unsigned dialect : {C_dialect_c, C_dialect_cplusplus}) {
        begin(dialect);
        push_function();
        push_block_scope(nullptr);
        a_symbol* first = declare(sk_variable, "v", 2);
        a_symbol* second = declare(sk_variable, "v", 3);
        EXPECT_NE(output().find(diag_at(3, 101) + ": \"v\" has already been declared in the current scope"),
                  std::string::npos);
        EXPECT_EQ(active("v"), (std::vector<a_symbol*>{second, first}));
        // With diagnostics off only the linking happens.
        a_symbol_locator l = name("v", 4);
        a_symbol* third = enter_symbol(sk_variable, &l, depth_scope_stack, 1);
        EXPECT_EQ(output(), "");
        EXPECT_EQ(active("v").front(), third);
        if (dialect == C_dialect_c) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(Linking, TagsHaveTheirOwnNameSpaceOnlyInC)
{
    begin(C_dialect_c);
    EXPECT_EQ(name_space_for_symbol_kind[sk_class_or_struct_tag], nsp_tags);
    EXPECT_EQ(name_space_for_symbol_kind[sk_field], nsp_members);
    a_symbol* tag = declare(sk_class_or_struct_tag, "s", 2, 0);
    a_symbol* var = declare(sk_variable, "s", 3, 0);
    declare(sk_class_or_struct_tag, "s", 4, 0);
    std::string out = output();
    EXPECT_EQ(out.find(diag_at(3, 101)), std::string::npos);
    EXPECT_NE(out.find(diag_at(4, 101)), std::string::npos); // two tags collide
    EXPECT_EQ(active("s")[1], var);
    EXPECT_EQ(active("s")[2], tag);
    TearDown();
    SetUp();
    begin(C_dialect_cplusplus);
    EXPECT_EQ(name_space_for_symbol_kind[sk_class_or_struct_tag], nsp_ordinary);
    // One name space: the tag is hidden behind the non-type whichever came first.
    a_symbol* t1 = declare(sk_class_or_struct_tag, "s", 2, 0);
    a_symbol* f1 = declare(sk_routine, "s", 3, 0);
    a_symbol* f2 = declare(sk_routine, "u", 4, 0);
    a_symbol* t2 = declare(sk_class_or_struct_tag, "u", 5, 0);
    EXPECT_EQ(active("s"), (std::vector<a_symbol*>{f1, t1}));
    EXPECT_EQ(active("u"), (std::vector<a_symbol*>{f2, t2}));
    // A typedef and a variable of one name collide in both languages.
    declare(sk_type, "w", 6, 0);
    declare(sk_variable, "w", 7, 0);
    out = output();
    EXPECT_EQ(out.find(diag_at(3, 101)), std::string::npos);
    EXPECT_EQ(out.find(diag_at(5, 101)), std::string::npos);
    EXPECT_NE(out.find(diag_at(7, 101)), std::string::npos);
}

TEST_F(Linking, TypeNameRedeclarationNamesTheFirst)
{
    begin(C_dialect_c);
    declare(sk_type, "t", 2, 0);
    // The fill-in names the first typedef, which the diagnostics render as a symbol summary.
    declare(sk_type, "t", 3, 0);
    std::string text = output();
    EXPECT_NE(text.find("type name \"t\" (declared at line 2)"), std::string::npos) << text;
}

// Old GNU system headers typedef one function pointer type twice: tolerated with a warning
// that names the typedef redeclared, only where all four conditions hold.
TEST_F(Linking, OldGnuFunctionPointerTypedefsInSystemHeadersCoexist)
{
    begin(C_dialect_c);
    fe_diag_test::seq_lines[9].system_header = 1; // line 10
    a_type* array = sym_test::make_pointer_to_function_type();
    a_type* fp = array->part.array.element_type;
    a_symbol* old = declare(sk_type, "fp", 2, 0);
    old->entity = fp;
    fp->source_corresp.name = "fp"; // as its declaration names it
    auto typedef_at = [&](unsigned line, a_type* type) {
        a_symbol_locator l = name("fp", line);
        a_symbol* s = make_symbol(sk_type, &l);
        s->entity = type;
        return s;
    };
    a_symbol* in_system_header = typedef_at(10, fp);
    a_symbol* in_user_code = typedef_at(11, fp);
    a_symbol* array_in_system_header = typedef_at(10, array);
    int saved_gnu_mode = gnu_mode;
    unsigned long long saved_version = gnu_version;
    const struct {
        int gnu;
        unsigned long long version;
        a_symbol* redeclaration;
        int coexist;
    } cases[] = {
        {1, 40500, in_system_header, 1},        {1, 40600, in_system_header, 0}, {0, 40500, in_system_header, 0},
        {1, 40500, in_user_code, 0},            {1, 40500, array_in_system_header, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gnu << " " << c.version << " line " << c.redeclaration->decl_position.seq);
        gnu_mode = c.gnu;
        gnu_version = c.version;
        EXPECT_EQ(symbols_may_coexist_in_curr_scope(old, c.redeclaration, nullptr, 0, 1), c.coexist);
    }
    EXPECT_TRUE(output().empty());
    gnu_mode = 1;
    gnu_version = 40500;
    // Shown only with warnings in system headers; its fill-in is a declaration (rendered as a
    // symbol summary), not a spelling.
    EXPECT_TRUE(symbols_may_coexist_in_curr_scope(old, in_system_header, nullptr, 0, 0));
    EXPECT_TRUE(output().empty());
    tuvo_warnings_in_system_headers = 1;
    symbols_may_coexist_in_curr_scope(old, in_system_header, nullptr, 0, 0);
    std::string text = output();
    EXPECT_NE(text.find("\"fp\""), std::string::npos) << text;
    tuvo_warnings_in_system_headers = 0;
    gnu_mode = saved_gnu_mode;
    gnu_version = saved_version;
}

// In a class of a prototype instantiation, a using-declaration of a dependent base's member
// coexists with the class's functions; overload resolution waits for the instantiation.
TEST_F(Linking, DependentUsingDeclarationsDeferOverloadResolutionInPrototypeInstantiations)
{
    begin(C_dialect_cplusplus);
    a_symbol* cls_symbol = declare(sk_class_or_struct_tag, "K", 1, 0);
    a_type* cls = sym_test::make_class_type(cls_symbol);
    cls_symbol->entity = cls;
    push_scope(skind_class, -1, cls, nullptr);
    int depth = depth_scope_stack;
    auto symbol_of = [&](a_symbol_kind_t kind, void* entity) {
        a_symbol_locator l = name("f", 2);
        a_symbol* s = make_symbol(kind, &l);
        s->entity = entity;
        return s;
    };
    auto using_declaration_of = [&](a_symbol* s) {
        auto* p = new_fs_entry<a_projection_record>();
        p->projected = s;
        a_symbol* projection = symbol_of(sk_projection, p);
        projection->projection_flags = pjf_made_by_using_declaration;
        return projection;
    };
    a_constant* dependent = alloc_constant(ck_template_param);
    a_constant* plain = alloc_constant(ck_integer);
    struct {
        a_symbol *old, *new_symbol;
        bool in_prototype_instantiation;
        int coexist;
        a_symbol* deferred; // the one whose overload resolution waits
        bool inserted_behind_old;
    } cases[] = {
        {using_declaration_of(symbol_of(sk_constant, dependent)), symbol_of(sk_member_function, nullptr), true, 1,
         nullptr, false},
        {using_declaration_of(symbol_of(sk_constant, dependent)), symbol_of(sk_constant, dependent), true, 1, nullptr,
         false},
        {symbol_of(sk_overloaded_function, nullptr), using_declaration_of(symbol_of(sk_constant, dependent)), true, 1,
         nullptr, true},
        {using_declaration_of(symbol_of(sk_constant, plain)), symbol_of(sk_member_function, nullptr), true, 0, nullptr,
         false},
        {symbol_of(sk_variable, nullptr), using_declaration_of(symbol_of(sk_constant, dependent)), true, 0, nullptr,
         false},
        {using_declaration_of(symbol_of(sk_constant, dependent)), symbol_of(sk_member_function, nullptr), false, 0,
         nullptr, false},
    };
    for (auto& c : cases) {
        c.deferred = c.coexist ? (c.inserted_behind_old ? c.old : c.new_symbol) : nullptr;
    }
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(index++);
        if (c.in_prototype_instantiation)
            scope_stack[depth].f1 |= sf1_in_prototype_instantiation;
        else
            scope_stack[depth].f1 &= ~sf1_in_prototype_instantiation;
        a_symbol* insertion = nullptr;
        EXPECT_EQ(symbols_may_coexist_in_curr_scope(c.old, c.new_symbol, &insertion, depth, 0), c.coexist);
        EXPECT_EQ(insertion, c.inserted_behind_old ? c.old : nullptr);
        for (a_symbol* s : {c.old, c.new_symbol})
            EXPECT_EQ((s->flags2 & sf2_defer_overload_resolution) != 0, s == c.deferred);
    }
    EXPECT_TRUE(output().empty());
}

TEST_F(Linking, ConditionAndForInitNamesMayNotBeRedeclared)
{
    begin(C_dialect_cplusplus);
    push_function();
    // if (int c = 0) { int c; struct c; }
    push_scope(skind_condition, -1, nullptr, nullptr);
    declare(sk_variable, "c", 2);
    push_block_scope(nullptr);
    declare(sk_variable, "c", 3);
    declare(sk_class_or_struct_tag, "c", 4);
    std::string out = output();
    EXPECT_NE(out.find(diag_at(3, 704) + ": \"c\", declared in condition, may not be redeclared"), std::string::npos);
    EXPECT_EQ(out.find(diag_at(4, 704)), std::string::npos);
    strict_ansi_mode = 1;
    declare(sk_class_or_struct_tag, "c", 5);
    EXPECT_NE(output().find(diag_at(5, 704)), std::string::npos);
    strict_ansi_mode = 0;
    pop_scope();
    pop_scope();
    // for (int i = 0;;) { int i; }
    push_for_init_scope(nullptr);
    declare(sk_variable, "i", 6);
    push_block_scope(nullptr);
    scope_stack[depth_scope_stack].f1 |= sf1_for_init_in_condition;
    declare(sk_variable, "i", 7);
    EXPECT_NE(output().find(diag_at(7, 779) + ": \"i\", declared in for-loop initialization"), std::string::npos);
    use_nonstandard_for_init_scope = 1;
    declare(sk_variable, "i", 8);
    EXPECT_EQ(output().find("779"), std::string::npos);
    use_nonstandard_for_init_scope = 0;
    pop_scope();
    pop_scope();
    // for (auto r : v) { int r; }: a discretionary error, and r is linked after it.
    push_block_scope(nullptr);
    a_symbol* r = declare_variable("r", 9, vf2_is_range_for_iterator);
    push_block_scope(nullptr);
    scope_stack[depth_scope_stack].f1 |= sf1_for_init_in_condition;
    a_symbol* inner = declare(sk_variable, "r", 10);
    out = output();
    EXPECT_NE(out.find(diag_at(10, 2801) + ": \"r\", declared as the range iterator"), std::string::npos) << out;
    EXPECT_EQ(active("r"), (std::vector<a_symbol*>{inner, r}));
}

TEST_F(Linking, DeclarationsHidingTemplateParameters)
{
    begin(C_dialect_cplusplus);
    // template <class T> void f() { int T; }
    a_symbol_locator tl = name("T", 1);
    a_symbol* t = make_symbol(sk_type, &tl);
    t->is_template_param = 1;
    a_template_decl_info info{};
    info.parameter_symbols = alloc_symbol_list_entry();
    info.parameter_symbols->symbol = t;
    push_scope_full(skind_template_declaration, -1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &info,
                    nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(depth_template_declaration_scope, depth_scope_stack);
    add_symbol_to_symbol_table(t, depth_scope_stack, 0);
    push_function();
    a_symbol* hiding = declare(sk_variable, "T", 3);
    declare(sk_variable, "U", 4);
    std::string out = output();
    EXPECT_NE(out.find(diag_at(3, 496) + ": template parameter \"T\" may not be redeclared"), std::string::npos) << out;
    EXPECT_EQ(out.find(diag_at(4, 496)), std::string::npos);
    EXPECT_EQ(active("T"), (std::vector<a_symbol*>{hiding, t}));
    // A labels' name space is not the parameters'.
    declare(sk_label, "T", 5);
    EXPECT_EQ(output(), "");
    // Where the computed severity is not an error's: a warning, and the same-scope checks
    // still run.
    clang_mode = 1;
    push_block_scope(nullptr);
    declare(sk_variable, "T", 6);
    out = output();
    EXPECT_NE(out.find(diag_at(6, 497, "warning") + ": declaration of \"T\" hides template parameter"),
              std::string::npos)
        << out;
    declare(sk_variable, "T", 7);
    EXPECT_NE(output().find(diag_at(7, 101)), std::string::npos);
    pop_scope();
    pop_scope();
    pop_scope();
    EXPECT_EQ(depth_template_declaration_scope, -1);
}

TEST_F(Linking, HidingRemarks)
{
    begin(C_dialect_c);
    error_threshold = es_remark;
    a_symbol* global = declare_variable("g", 2);
    push_function();
    push_block_scope(nullptr);
    // extern int g; in a block: the same variable, no remark.
    a_symbol_locator l = name("g", 3);
    a_symbol* ext = make_symbol(sk_variable, &l);
    ext->entity = global->entity;
    add_symbol_to_symbol_table(ext, depth_scope_stack, 0);
    EXPECT_EQ(output(), "");
    // A local of an inner block hides it and names it (a symbol fill-in).
    push_block_scope(nullptr);
    declare_variable("g", 4);
    std::string text = output();
    EXPECT_NE(text.find("declaration hides variable \"g\" (declared at line 3)"), std::string::npos) << text;
    // Below the threshold nothing is shown.
    push_block_scope(nullptr);
    error_threshold = es_warning;
    declare_variable("g", 5);
    EXPECT_EQ(output(), "");
}

TEST_F(Linking, MembersNamedLikeTheirClass)
{
    begin(C_dialect_cplusplus);
    a_symbol* cls_symbol = declare(sk_class_or_struct_tag, "K", 1, 0);
    a_type* cls = sym_test::make_class_type(cls_symbol);
    cls_symbol->entity = cls;
    push_scope(skind_class, 5, cls, nullptr);
    EXPECT_NE(scope_stack[depth_scope_stack].number, 5); // a class always gets a fresh number
    a_symbol* f = declare(sk_member_function, "K", 2);
    a_symbol* m = declare(sk_variable, "K", 3);
    a_symbol* ok = declare(sk_field, "k", 4);
    std::string out = output();
    EXPECT_NE(out.find(diag_at(2, 405) + ": member function with the same name as its class"), std::string::npos);
    EXPECT_NE(out.find(diag_at(3, 280) + ": declaration of a member with the same name"), std::string::npos);
    EXPECT_TRUE(f->is_error_symbol && m->is_error_symbol);
    a_scope_pointers_block* block = &static_cast<a_class_symbol_supplement*>(cls_symbol->supplement)->pointers_block;
    EXPECT_EQ(block->first_symbol, ok);
    EXPECT_EQ(block->last_symbol, ok);
    EXPECT_EQ(find_symbol_list_in_table(block, f->header), nullptr);
    EXPECT_EQ(find_symbol_list_in_table(block, ok->header), ok);
    EXPECT_EQ(active("K").front(), cls_symbol);
    // The class's table was sized for a class.
    EXPECT_EQ(block->lookup_table->bucket_count, 41u);
}

TEST_F(Linking, SymbolsWithoutScopeAndRemoval)
{
    begin(C_dialect_c);
    a_symbol_locator l = name("free");
    a_symbol* s = enter_symbol(sk_variable, &l, -1, 0);
    EXPECT_EQ(s->scope_number, -1);
    EXPECT_EQ(symbols_with_no_scope, s);
    EXPECT_EQ(symbols_with_no_scope_tail, s);
    remove_symbol(s);
    EXPECT_EQ(symbols_with_no_scope, nullptr);
    EXPECT_EQ(symbols_with_no_scope_tail, nullptr);
    EXPECT_TRUE(active("free").empty());
    // A file-scope symbol leaves the file scope's list and table.
    a_symbol* a = declare(sk_variable, "a", 1, 0);
    a_symbol* b = declare(sk_variable, "b", 1, 0);
    a_scope_pointers_block* block = entry_pointers_block(&scope_stack[0]);
    EXPECT_EQ(block->lookup_table->bucket_count, 127u);
    remove_symbol(a);
    EXPECT_EQ(block->first_symbol, b);
    EXPECT_EQ(b->prev_in_scope, nullptr);
    EXPECT_EQ(find_symbol_list_in_table(block, a->header), nullptr);
    EXPECT_IL_ICE(unlink_symbol_from_symbol_table(a), "unlink_symbol: cannot find symbol");
    // Error symbols are passed by.
    a_symbol_locator bad = name("bad");
    bad.flags |= slf_is_error_locator;
    a_symbol* e = enter_symbol(sk_variable, &bad, 0, 0);
    EXPECT_TRUE(e->is_error_symbol);
    EXPECT_TRUE(active("bad").empty());
    EXPECT_EQ(block->last_symbol, b);
    EXPECT_IL_ICE(link_symbol_into_symbol_table(alloc_symbol(sk_variable, nullptr, &null_source_position), 0, 0),
                  "link_symbol: NULL or error header");
}

TEST_F(Linking, ExternSymbolsStayOnTheSpecialChain)
{
    begin(C_dialect_c);
    push_function();
    a_symbol_locator l = name("e");
    a_symbol* ext = enter_extern_symbol(sk_extern_variable, &l);
    EXPECT_EQ(ext->scope_number, -1); // no parent in C: no scope
    EXPECT_EQ(l.header->special_symbols, ext);
    EXPECT_TRUE(active("e").empty());
    pop_scope();
    pop_scope(); // the file scope moves its scopeless symbols, but not this one
    EXPECT_EQ(l.header->special_symbols, ext);
    EXPECT_EQ(l.header->inactive_symbols, nullptr);
}

} // namespace

namespace {

using sym_test::SymTab;

TEST_F(SymTab, ReenteringCopyingAndSpecialEntries)
{
    begin(C_dialect_cplusplus);
    push_function();
    // A prototype's parameters are visible again in the function body's scope.
    push_scope(skind_function_prototype, -1, nullptr, nullptr);
    a_symbol* a = declare(sk_variable, "a", 2);
    a_symbol* b = declare(sk_variable, "b", 2);
    pop_scope();
    EXPECT_TRUE(active("a").empty());
    push_block_scope(nullptr);
    reactivate_prototype_scope_symbols(a);
    EXPECT_EQ(active("a").front(), a);
    EXPECT_EQ(active("b").front(), b);
    EXPECT_TRUE(a->is_reactivated_prototype_symbol && b->is_reactivated_prototype_symbol);
    EXPECT_EQ(entry_pointers_block(&scope_stack[depth_scope_stack])->first_symbol, a);
    EXPECT_EQ(a->scope_number, scope_stack[depth_scope_stack].number);
    // A copy shares the entity and is entered on its own.
    a->entity = a;
    a_symbol* copy = enter_copy_of_symbol(a, 0, 0);
    EXPECT_EQ(copy->entity, a);
    EXPECT_EQ(copy->scope_number, file_scope_number);
    EXPECT_EQ(active("a"), (std::vector<a_symbol*>{a, copy}));
    // An unnamed tag gets its name in the scope that declares it.
    unnamed_tag_symbol_header = alloc_symbol_header();
    a_symbol* tag = alloc_symbol(sk_class_or_struct_tag, unnamed_tag_symbol_header, &null_source_position);
    int no_diag = 1;
    add_symbol_to_scope_list(tag, decl_scope_level, &no_diag);
    a_symbol_locator named = name("T", 3);
    relink_unnamed_tag_symbol(tag, &named);
    EXPECT_EQ(active("T").front(), tag);
    a_symbol* other = alloc_symbol(sk_class_or_struct_tag, unnamed_tag_symbol_header, &null_source_position);
    EXPECT_IL_ICE(relink_unnamed_tag_symbol(other, &named), "relink_unnamed_tag_symbol: bad scope");
    // One undefined member symbol per spelling, kept inactive.
    a_symbol_locator m = name("m", 4);
    a_symbol* undefined = enter_undefined_member_symbol(&m);
    EXPECT_EQ(enter_undefined_member_symbol(&m), undefined);
    EXPECT_TRUE(undefined->is_error_symbol);
    EXPECT_EQ(m.header->inactive_symbols, undefined);
    EXPECT_TRUE(active("m").empty());
    // A failed lookup's locator designates a fresh undefined error symbol, entered nowhere.
    error_position = a_source_position{5, 0, 0, 0, 0};
    a_symbol_locator failed = name("missing", 5);
    failed.flags |= slf_is_qualified;
    make_specific_symbol_error_locator(&failed);
    ASSERT_NE(failed.symbol, nullptr);
    EXPECT_EQ(failed.symbol->kind, sk_undefined);
    EXPECT_TRUE(failed.symbol->is_error_symbol);
    EXPECT_EQ(failed.flags, slf_is_specific_symbol | slf_is_error_locator);
    EXPECT_EQ(failed.symbol->scope_number, file_scope_number);
    EXPECT_TRUE(active("missing").empty());
    EXPECT_EQ(entry_pointers_block(&scope_stack[0])->last_symbol, copy);
    error_position = null_source_position;
    EXPECT_EQ(output(), "");
    pop_scope();
    pop_scope();
}

TEST_F(SymTab, MembersOfCompletedClassesAreInactive)
{
    begin(C_dialect_cplusplus);
    a_symbol* k = declare(sk_class_or_struct_tag, "C", 1, 0);
    a_type* cls = sym_test::make_class_type(k);
    k->entity = cls;
    a_symbol* member = alloc_symbol(sk_field, k->header, &null_source_position);
    member->header = name("f").header;
    member->parent = cls;
    member->is_class_member = 1;
    enter_symbol_into_completed_class(member);
    auto* block = &static_cast<a_class_symbol_supplement*>(k->supplement)->pointers_block;
    EXPECT_EQ(block->first_symbol, member);
    EXPECT_EQ(find_symbol_list_in_table(block, member->header), member);
    EXPECT_EQ(member->header->inactive_symbols, member);
    EXPECT_TRUE(active("f").empty());
    a_symbol* loose = alloc_symbol(sk_field, member->header, &null_source_position);
    EXPECT_IL_ICE(enter_symbol_into_completed_class(loose), "enter_symbol_into_completed_class");
}

// An enumerator of an enumeration defined late in a completed class joins the class's members:
// beside a nested class of its name, but not beside another member.
TEST_F(SymTab, EnumeratorsEnteredIntoCompletedClasses)
{
    begin(C_dialect_cplusplus);
    a_symbol* k = declare(sk_class_or_struct_tag, "C", 1, 0);
    a_type* cls = sym_test::make_class_type(k);
    k->entity = cls;
    auto member = [&](a_symbol_kind_t kind, const char* text) {
        a_symbol* m = alloc_symbol(kind, name(text).header, &null_source_position);
        m->parent = cls;
        m->is_class_member = 1;
        enter_symbol_into_completed_class(m);
        return m;
    };
    member(sk_field, "f");
    member(sk_class_or_struct_tag, "T");
    auto* block = &static_cast<a_class_symbol_supplement*>(k->supplement)->pointers_block;

    for (const char* text : {"e", "T"}) {
        SCOPED_TRACE(text);
        a_symbol_locator l = name(text, 4);
        l.symbol = k; // a stale result is dropped
        a_symbol* e = enter_enumerator_into_completed_class(&l, cls, 42);
        EXPECT_EQ(l.symbol, e);
        EXPECT_EQ(e->kind, sk_constant);
        EXPECT_EQ(e->scope_number, 42);
        EXPECT_TRUE(e->is_class_member);
        EXPECT_EQ(e->parent, cls);
        EXPECT_EQ(e->header->inactive_symbols, e);
        EXPECT_EQ(find_symbol_list_in_table(block, e->header), e);
        EXPECT_EQ(block->last_symbol, e);
        EXPECT_TRUE(active(text).empty());
    }
    EXPECT_TRUE(output().empty());
    // Error 2774 names the member, rendered as a symbol summary.
    a_symbol_locator f = name("f", 5);
    enter_enumerator_into_completed_class(&f, cls, 42);
    std::string text = output();
    EXPECT_NE(text.find("\"f\""), std::string::npos) << text;
    // A second enumerator of one name is another member too.
    a_symbol_locator e = name("e", 6);
    enter_enumerator_into_completed_class(&e, cls, 42);
    text = output();
    EXPECT_NE(text.find("\"e\""), std::string::npos) << text;
}

} // namespace
