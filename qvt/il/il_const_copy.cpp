// Copying constants and keeping file-scope copies free of pointers into function memory.
#include "qvt/il/il_const_copy.h"

#include <cstring>

#include "support/ice.h"
#include "support/pending.h"

// The upper correspondence bit that marks an entry as listed in a scope.
constexpr unsigned scf_listed = 1u << 10;

void copy_constant(const a_constant* src, a_constant* dst)
{
    memcpy(static_cast<void*>(dst), src, sizeof(a_constant));
    dst->next = nullptr;
    dst->source_corresp.flags &= ~scf_listed;
    dst->flag_byte &= 0x7f;
}

static int outside_file_scope(const void* entry)
{
    return entry != nullptr && !il_entry_is_file_scope(entry);
}

int has_non_file_scope_ref(const a_constant* c)
{
    const auto& v = c->variant;
    if (outside_file_scope(c->expr))
        return 1;
    switch (c->kind) {
    case ck_error:
    case ck_integer:
    case ck_float:
    case ck_complex:
    case ck_imaginary:
    case ck_ptr_to_member:
    case ck_designator:
    case ck_void:
        return 0;
    case ck_string:
        return outside_file_scope(v.string.variable);
    case ck_address:
        VYQ_CHECK(v.address.base_kind <= abk_label, "has_non_file_scope_ref: bad addr constant kind");
        if (v.address.base_kind == abk_label)
            return 1;
        if (v.address.base_kind >= abk_variable && v.address.base_kind <= abk_temporary)
            return outside_file_scope(v.address.base);
        return 0;
    case ck_label_difference:
        return 1;
    case ck_dynamic_init:
        if (v.dynamic_init.dynamic_init != nullptr)
            VYQ_PENDING("dynamic initialisation entries");
        return 0;
    case ck_aggregate:
        return outside_file_scope(v.aggregate.first);
    case ck_init_repeat:
        return outside_file_scope(v.init_repeat.constant);
    case ck_template_param: {
        const a_template_param_constant& t = v.template_param;
        unsigned sub_kind = template_param_constant_kind(c);
        VYQ_CHECK(sub_kind <= 12, "has_non_file_scope_ref: bad template constant kind");
        if (sub_kind == 1)
            return outside_file_scope(t.u.expr);
        if (sub_kind >= 5 && sub_kind <= 9)
            return outside_file_scope(t.u.sizeof_like.expr);
        if ((sub_kind == 4 || sub_kind == 11) && t.u.constant != nullptr)
            return has_non_file_scope_ref(t.u.constant);
        return 0;
    }
    case ck_last:
        break;
    }
    VYQ_ICE("has_non_file_scope_ref: bad constant kind");
}

a_constant* copy_constant_full(const a_constant*, a_constant*, unsigned)
{
    VYQ_PENDING("copy_constant_full");
}

a_constant* fix_memory_region_problems_in_copied_constant(a_constant* c)
{
    if (!il_entry_is_file_scope(c))
        return c;
    if (outside_file_scope(c->expr))
        c->expr = nullptr;
    if (c->kind == ck_string)
        c->variant.string.variable = nullptr;
    if (c->kind == ck_template_param) {
        const a_template_param_constant& t = c->variant.template_param;
        unsigned sub_kind = template_param_constant_kind(c);
        if ((sub_kind == 1 && outside_file_scope(t.u.expr)) ||
            (sub_kind >= 5 && sub_kind <= 9 && outside_file_scope(t.u.sizeof_like.expr)))
            VYQ_PENDING("local expression-node references");
    }
    return c;
}
