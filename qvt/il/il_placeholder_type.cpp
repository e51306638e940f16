// Placeholder types: a template-parameter type standing for auto, decltype(auto) or a class
// template whose arguments are deduced, and typedef layers marking a placeholder.
#include "qvt/il/il_routine_type.h"

#include "qvt/symbols/symbol_tbl.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

// The template a symbol names, by the symbol's kind.
static a_symbol* template_symbol_of(a_symbol* symbol)
{
    switch (symbol->kind) {
    case sk_class_template:
    case sk_function_template:
    case sk_variable_template:
    case sk_concept:
        return symbol;
    case sk_class_or_struct_tag:
    case sk_union_tag: {
        auto* cs = static_cast<a_class_symbol_supplement*>(symbol->supplement);
        VYQ_CHECK(cs != nullptr && cs->class_template != nullptr, "make_class_template_placeholder: no template");
        return cs->class_template;
    }
    default:
        // Enumerations and members keep their templates in supplements of their own.
        VYQ_PENDING("template supplements of templated entities");
    }
}

a_type* make_class_template_placeholder(a_symbol* symbol, const a_source_position* position)
{
    a_symbol* templ = template_symbol_of(symbol);
    a_type* t = alloc_type(tk_template_param);
    a_symbol* type_symbol = alloc_symbol(sk_type, symbol->header, position);
    type_symbol->entity = t;
    set_source_corresp(&t->source_corresp, type_symbol);
    t->part.template_param.word = (t->part.template_param.word & ~(0xffu << tpk_shift)) |
                                  tpk_class_template_placeholder << tpk_shift;
    t->part.template_param.template_symbol = templ;
    set_type_size(t);
    // The placeholder belongs where its template does.
    if (templ->parent != nullptr)
        set_membership_in_source_corresp(&t->source_corresp, templ);
    return t;
}

a_type* make_auto_type(const a_source_position* position, int second_form)
{
    a_type* t = alloc_type(tk_template_param);
    a_symbol* type_symbol = make_unnamed_symbol(sk_type, position);
    type_symbol->entity = t;
    t->source_corresp.symbol = type_symbol;
    unsigned form = second_form ? tpk_decltype_auto : tpk_auto;
    t->part.template_param.word = (t->part.template_param.word & ~(0xffu << tpk_shift)) | form << tpk_shift;
    t->part.template_param.flags = ~0u;
    set_type_size(t);
    return t;
}

a_type* add_placeholder_typeref(a_type* t, int second_form)
{
    a_type* layer = alloc_type(tk_typeref);
    layer->part.typeref.type = t;
    layer->part.typeref.flags4a |= second_form ? trf_placeholder_second_form : trf_placeholder;
    return layer;
}
