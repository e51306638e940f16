// Helpers on declared entities.
#include "qvt/il/il_decl_util.h"

#include "qvt/il/il_entry.h"
#include "support/ice.h"

// The field flags the filters read.
constexpr unsigned ff_padding = 1u << 29;
constexpr unsigned ff_padding_member = 1u << 27;
constexpr unsigned ff_filtered = 1u << 13;

static bool accepted(const a_field* f, int filter)
{
    bool unnamed = f->source_corresp.name == nullptr;
    if ((filter & naf_skip_unnamed) && unnamed)
        return false;
    if ((filter & naf_skip_flagged) && (f->flags & ff_filtered))
        return false;
    if ((filter & naf_skip_padding) && unnamed && (f->flags & ff_padding) && !(f->flags & ff_padding_member))
        return false;
    return true;
}

a_field* next_applicable_field(a_field* f, int filter)
{
    while (f != nullptr && !accepted(f, filter))
        f = f->next;
    return f;
}

// VYQ_PENDING("remark_routine_definition_needed"): the IL walk and marking note that the
// definition is needed; until they exist nothing is eliminated, so there is nothing to tell.
static void remark_routine_definition_needed(a_routine*) {}

void set_routine_defined(a_routine* r)
{
    if (r->flags[0] & rf_defined)
        return;
    r->flags[0] |= rf_defined;
    remark_routine_definition_needed(r);
}

static bool holds_local_statics(const a_scope* s)
{
    unsigned char kind = scope_kind(s);
    return kind == sck_block || kind == sck_statement || kind == sck_function;
}

void make_local_static_variable_init(a_variable* v, a_scope* scope, unsigned char init_kind, a_constant* constant,
                                     a_dynamic_init* dynamic_init)
{
    // A caller meaning the current declaration scope passes it: the scope stack's entry gives it.
    VYQ_CHECK(scope != nullptr && holds_local_statics(scope), "make_local_static_variable_init: bad scope");
    VYQ_CHECK(curr_il_region_number != file_scope_region_number, "make_local_static_variable_init: file scope");
    VYQ_CHECK(init_kind == vik_constant || init_kind == vik_dynamic_init, "make_local_static_variable_init: bad init kind");
    a_local_static_variable_init* init = alloc_local_static_variable_init();
    init->variable = v;
    init->word_3 = init_kind;
    init->word_4 = init_kind == vik_constant ? reinterpret_cast<unsigned long>(constant)
                                             : reinterpret_cast<unsigned long>(dynamic_init);
    init->next = scope->local_static_inits;
    scope->local_static_inits = init;
    v->init_kind = vik_local_static;
}

a_local_static_variable_init* find_local_static_variable_init(a_variable* v, a_scope* scope)
{
    VYQ_CHECK(scope != nullptr && holds_local_statics(scope), "find_local_static_variable_init: bad scope");
    for (a_scope* s = scope; s != nullptr; s = s->parent)
        for (a_local_static_variable_init* init = s->local_static_inits; init != nullptr; init = init->next)
            if (init->variable == v)
                return init;
    VYQ_ICE("find_local_static_variable_init: none found for specified variable and scope");
}
