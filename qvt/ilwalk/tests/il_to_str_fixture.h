// A C or C++ unit for the IL-to-text tests: a block whose output is collected as a string, and
// makers of the types and constants the golden texts are written for.
#ifndef VYQ_QVT_ILWALK_TESTS_IL_TO_STR_FIXTURE_H
#define VYQ_QVT_ILWALK_TESTS_IL_TO_STR_FIXTURE_H

#include "qvt/il/tests/il_fixture.h"
#include "qvt/il/tests/il_expr_builders.h"

#include <cstring>
#include <string>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/types/type_queries.h"

namespace il_test {

class IlToStr : public IlFrontEnd {
protected:
    an_il_to_str_output_control_block block{};
    std::string text;
    int saved_gnu_mode = 0;

    static void collect(const char* piece, an_il_to_str_output_control_block* b)
    {
        *static_cast<std::string*>(b->client_data) += piece;
    }

    void SetUp() override
    {
        IlFrontEnd::SetUp();
        saved_gnu_mode = gnu_mode;
        gnu_mode = 0;
        set_c();
        fresh_block();
    }
    void TearDown() override
    {
        gnu_mode = saved_gnu_mode;
        il_header.il_is_c_level = 0;
        C_dialect = C_dialect_cplusplus;
        IlFrontEnd::TearDown();
    }

    void set_c() { il_header.il_is_c_level = 1, C_dialect = C_dialect_c; }
    void set_cplusplus() { il_header.il_is_c_level = 0, C_dialect = C_dialect_cplusplus; }
    void fresh_block()
    {
        clear_il_to_str_output_control_block(&block);
        block.output_str = collect;
        block.client_data = &text;
    }
    // The text one rendering writes.
    template <typename F>
    std::string render(F f)
    {
        text.clear();
        f();
        return text;
    }
    std::string type_text(a_type* t)
    {
        return render([&] { form_type(t, &block); });
    }
    std::string const_text(a_constant* c, int parenthesise = 0)
    {
        return render([&] { form_constant(c, parenthesise, &block); });
    }

    // ---- Types ----
    a_type* i(an_integer_kind kind = ik_int) { return integer_type(kind); }
    a_type* ptr(a_type* t)
    {
        a_type* p = alloc_type(tk_pointer);
        p->part.pointer.type = t;
        return p;
    }
    a_type* ref(a_type* t, bool rvalue = false)
    {
        a_type* p = ptr(t);
        p->part.pointer.flags |= ptf_reference | (rvalue ? ptf_rvalue_reference : 0u);
        return p;
    }
    a_type* array(a_type* element, long count)
    {
        a_type* a = alloc_type(tk_array);
        a->part.array.element_type = element;
        if (count < 0)
            a->part.array.flags |= atf_unknown_bound;
        else
            a->part.array.bound = int_constant(count);
        return a;
    }
    a_type* vla(a_type* element, an_expr_node* bound)
    {
        a_type* a = alloc_type(tk_array);
        a->part.array.element_type = element;
        a->part.array.flags |= atf_expression_bound;
        a->part.array.bound = bound;
        return a;
    }
    a_type* fn(a_type* ret, std::initializer_list<a_type*> params, bool variadic = false, bool prototyped = true)
    {
        a_type* f = make_routine_type(ret);
        for (a_type* p : params)
            add_param_type(f, p);
        if (variadic)
            f->part.routine.supplement->flags |= rtsf_has_ellipsis;
        if (!prototyped)
            f->part.routine.supplement->flags &= ~rtsf_prototyped;
        return f;
    }
    a_type* qual(a_type* t, unsigned q)
    {
        a_type* l = alloc_type(tk_typeref);
        l->part.typeref.type = t;
        l->part.typeref.flags4a |= q;
        return l;
    }
    a_type* named_typedef(const char* name, a_type* t)
    {
        a_type* l = alloc_type(tk_typeref);
        l->source_corresp.name = name;
        l->part.typeref.type = t;
        return l;
    }
    a_type* tag(a_type_kind kind, const char* name)
    {
        a_type* t = alloc_type(kind);
        t->source_corresp.name = name;
        return t;
    }
    // The scope of a namespace of that name (null: unnamed) inside the parent scope.
    a_scope* namespace_scope(const char* name, a_scope* parent = nullptr)
    {
        a_namespace* ns = alloc_namespace(0);
        ns->source_corresp.name = name;
        ns->source_corresp.parent_scope = parent;
        a_scope* scope = alloc_scope(sck_namespace, 1, nullptr);
        scope->assoc = ns;
        return scope;
    }
    a_type* enum_type(const char* name)
    {
        a_type* t = alloc_type(tk_integer);
        t->part.integer.word = unsigned(ik_unsigned_int) << itf_kind_shift | itf_enum;
        t->source_corresp.name = name;
        return t;
    }

    // ---- Constants ----
    a_constant* int_of(an_integer_kind kind, long value)
    {
        a_constant* c = alloc_constant(ck_integer);
        c->type = integer_type(kind);
        set_integer_value(&c->variant.integer_value, value);
        return c;
    }
    a_constant* string_of(const std::string& bytes, int char_kind = 0)
    {
        a_constant* c = alloc_constant(ck_string);
        unsigned long size = char_kind == 0 ? 1 : character_size(char_kind);
        char* copy = static_cast<char*>(alloc_il(bytes.size() + size));
        memcpy(copy, bytes.data(), bytes.size());
        memset(copy + bytes.size(), 0, size);
        c->variant.string.text = copy;
        c->variant.string.length = bytes.size() + size;
        c->type = array(i(ik_char), long((bytes.size() + size) / size));
        c->flags |= unsigned(char_kind) << cf_string_char_kind_shift;
        return c;
    }
    a_constant* float_of(a_float_kind kind, const char* decimal)
    {
        a_constant* c = alloc_constant(ck_float);
        c->type = float_type(kind);
        int error = 0;
        fp_string_to_float(kind, decimal, &c->variant.float_value, &error);
        return c;
    }
};

} // namespace il_test

#endif
