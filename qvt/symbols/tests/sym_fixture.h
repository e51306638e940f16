// A primary translation unit with its file scope pushed, the symbol table and scope stack
// initialised for C or C++, and the diagnostics written to a stream the test reads.
#ifndef VYQ_QVT_SYMBOLS_TESTS_SYM_FIXTURE_H
#define VYQ_QVT_SYMBOLS_TESTS_SYM_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/tests/il_fixture.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_pop.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/symbols/tests/sym_unit_start.h"
#include "qvt/transunit/trans_units.h"

namespace sym_test {

// A new class type declared by the symbol (sym_fixture_types.cpp).
a_type* make_class_type(a_symbol* symbol);
// An array of pointers to a function type, the function type, and a scope for a class.
a_type* make_pointer_to_function_type();
a_type* pointed_to_type(a_type* t);
void give_class_a_scope(a_type* t, a_scope* scope);

class SymTab : public il_test::IlCore {
protected:
    a_translation_unit unit{};
    a_source_file file_a = fe_diag_test::named_file("a.c", "a.c");

    void SetUp() override { IlCore::SetUp(); }

    // The compilation starts in the dialect: one-time, per compilation and per unit set-up,
    // then the file scope.
    void begin(unsigned dialect)
    {
        C_dialect = dialect;
        error_early_init();
        error_init();
        error_trans_unit_init();
        f_error = tmpfile();
        display_error_number = 1;
        do_not_wrap_diagnostics = 1;
        fe_diag_test::seq_lines.clear();
        for (unsigned long line = 1; line <= 40; line++)
            fe_diag_test::seq_lines.push_back({&file_a, line, 0, 0});
        seq_services = &fe_diag_test::stand_in;
        start_primary_unit(&unit);
    }

    void TearDown() override
    {
        symbol_tbl_cleanup();
        // An empty scope stack: the IL reads its function depth, and the array goes with memory.
        scope_stk_trans_unit_init();
        if (f_error != nullptr && f_error != stderr)
            fclose(f_error);
        f_error = stderr;
        seq_services = nullptr;
        display_error_number = 0;
        do_not_wrap_diagnostics = 0;
        curr_translation_unit = nullptr;
        in_front_end = 0;
        strict_ansi_mode = 0;
        gpp_mode = 0;
        clang_mode = 0;
        use_nonstandard_for_init_scope = 0;
        error_threshold = es_warning;
        error_position = {};
        error_cleanup();
        IlCore::TearDown();
    }

    // Everything the diagnostics wrote so far; the stream is emptied.
    std::string output()
    {
        fflush(f_error);
        rewind(f_error);
        std::string text;
        for (int c; (c = getc(f_error)) != EOF;)
            text += (char)c;
        fclose(f_error);
        f_error = tmpfile();
        return text;
    }

    // A locator for the name at the line.
    a_symbol_locator name(const char* text, unsigned line = 1)
    {
        a_symbol_locator l = cleared_locator;
        find_symbol(text, strlen(text), &l);
        l.position = a_source_position{line, 0, 0, 0, 0};
        return l;
    }

    // A symbol of the kind entered at the depth (the top scope unless given).
    a_symbol* declare(a_symbol_kind_t kind, const char* text, unsigned line = 1, int depth = -2)
    {
        a_symbol_locator l = name(text, line);
        return enter_symbol(kind, &l, depth == -2 ? depth_scope_stack : depth, 0);
    }

    // A namespace declared in the top scope by its symbol.
    a_namespace* make_namespace(const char* text)
    {
        auto* ns = new_fs_entry<a_namespace>();
        a_symbol_locator l = name(text);
        a_symbol* s = enter_symbol(sk_namespace, &l, depth_scope_stack, 0);
        s->entity = ns;
        ns->source_corresp.symbol = s;
        ns->source_corresp.name = s->header->identifier;
        return ns;
    }

    // A variable whose record says which scope it belongs to.
    a_symbol* declare_variable(const char* text, unsigned line = 1, unsigned flags2 = 0)
    {
        a_symbol_locator l = name(text, line);
        a_symbol* s = make_symbol(sk_variable, &l);
        auto* v = new_fs_entry<a_variable>();
        v->source_corresp.parent_scope = scope_stack[depth_scope_stack].il_scope;
        if (depth_innermost_function_scope != -1)
            v->source_corresp.flags |= scf_function_scope;
        v->flags2 = flags2;
        v->source_corresp.name = s->header->identifier;
        s->entity = v;
        add_symbol_to_symbol_table(s, depth_scope_stack, 0);
        return s;
    }

    // The symbols of the spelling's active chain, first to last.
    std::vector<a_symbol*> active(const char* text)
    {
        std::vector<a_symbol*> v;
        a_symbol_locator l = cleared_locator;
        for (a_symbol* s = find_symbol(text, strlen(text), &l); s != nullptr; s = s->next)
            v.push_back(s);
        return v;
    }

    // A routine with a function scope pushed for it.
    void push_function()
    {
        auto* r = new_fs_entry<a_routine>();
        r->function_def_number = -1;
        push_scope(skind_function, -1, nullptr, r);
    }
};

} // namespace sym_test

#endif
