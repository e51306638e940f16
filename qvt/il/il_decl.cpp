// Declared entities: their allocators (every field written, since region memory is not cleared)
// and the inline flag of a routine with its checks.
#include "qvt/il/il_decl.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "support/ice.h"
#include "support/pending.h"

// A new entry with the default header.
template <typename T>
static T* with_default_header(T* e)
{
    init_source_corresp(&e->source_corresp);
    return e;
}

void clear_variable(a_variable* v)
{
    *v = a_variable{};
    init_source_corresp(&v->source_corresp);
    v->flags = vf_initial_flags;
}

a_variable* alloc_variable(unsigned char storage_class)
{
    // Automatic and other local storage dies with the function's region.
    void* mem = storage_class <= 2 ? alloc_il(sizeof(a_variable)) : alloc_cil(sizeof(a_variable));
    auto* v = new (mem) a_variable{};
    clear_variable(v);
    v->storage_class = storage_class;
    return v;
}

a_field* alloc_field()
{
    return with_default_header(new_fs_entry<a_field>());
}

a_routine* alloc_routine()
{
    auto* r = with_default_header(new_fs_entry<a_routine>());
    r->u16_14 = 0xFFFF;
    return r;
}

void set_routine_special_kind(a_routine* r, unsigned char special_kind)
{
    VYQ_CHECK(special_kind < 8, "set_routine_special_kind: bad kind");
    r->special_kind = special_kind;
    switch (special_kind) {
    case 0:
        r->special.word = 0;
        break;
    case 1:
    case 2:
        r->special.entity = nullptr;
        r->special_word = 0;
        break;
    case 5:
        r->special.operator_kind = 0;
        break;
    case 6:
    case 7:
        r->special.entity = nullptr;
        break;
    default: // 3, 4
        break;
    }
}

a_label* alloc_label()
{
    VYQ_CHECK(curr_il_region_number != file_scope_region_number, "alloc_label: at file scope");
    auto* l = with_default_header(new_current_entry<a_label>());
    l->source_corresp.flags |= scf_function_scope;
    l->flags = 1u << 31;
    return l;
}

void clear_namespace(a_namespace* ns, int is_alias)
{
    *ns = a_namespace{};
    init_source_corresp(&ns->source_corresp);
    ns->flags = is_alias ? nsf_alias : 0;
}

a_namespace* alloc_namespace(int is_alias)
{
    auto* ns = new_fs_entry<a_namespace>();
    clear_namespace(ns, is_alias);
    return ns;
}

a_using_decl* alloc_using_decl()
{
    auto* u = new_current_entry<a_using_decl>();
    u->position = null_source_position;
    return u;
}

a_template* alloc_template()
{
    return with_default_header(new_fs_entry<a_template>());
}

a_template_decl* alloc_template_decl()
{
    return new_fs_entry<a_template_decl>();
}

a_template_param* alloc_template_parameter()
{
    return with_default_header(new_fs_entry<a_template_param>());
}

a_requires_clause* alloc_requires_clause()
{
    auto* rc = new_fs_entry<a_requires_clause>();
    rc->position = null_source_position;
    return rc;
}

a_macro* alloc_macro()
{
    auto* m = with_default_header(new_fs_entry<a_macro>());
    m->bytes[3] = 1;
    return m;
}

a_name_qualifier* alloc_name_qualifier()
{
    return new_fs_entry<a_name_qualifier>();
}

void clear_name_reference(a_name_reference* ref)
{
    *ref = a_name_reference{};
    ref->s64 = -1;
}

a_name_reference* alloc_name_reference()
{
    auto* ref = new_fs_entry<a_name_reference>();
    ref->s64 = -1;
    return ref;
}

// Whether the routine's attributes include the noinline attribute of a class member.
static int has_member_noinline_attribute(const a_routine* r)
{
    if (r->source_corresp.attributes != nullptr)
        VYQ_PENDING("attribute entries");
    return 0;
}

void set_inline_flag(a_routine* r, int is_inline)
{
    if (!is_inline) {
        r->flags[2] &= ~(1u << 30 | 1u << 31);
        r->flags[0] &= ~rf_inline;
        return;
    }
    int cpp11 = C_dialect == C_dialect_cplusplus && (std_version >= 201103 || implicit_microsoft_cpp11_mode);
    if (cpp11 && strict_ansi_mode && (r->flags[0] & (rf_defined | rf_inline | rf_exempt_from_late_inline)) == rf_defined) {
        // The symbol table is not built: the routine's own position stands for its symbol's.
        pos2_sy_diagnostic(es_error, ec_first_inline_after_definition, &error_position,
                           &r->source_corresp.position, r->source_corresp.symbol);
        return;
    }
    if (gnu_mode && (r->flags[1] & rf2_noinline)) {
        int member = (r->source_corresp.flags & scf_class_member) != 0;
        if (!member || (r->flags[1] & rf2_extra_noinline_condition) || has_member_noinline_attribute(r))
            pos_warning(ec_inline_gnu_noinline_conflict, &error_position);
    }
    r->flags[0] |= rf_inline;
}
