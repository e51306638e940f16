// Constant entries: allocation, resetting to a kind, and the scratch constants that keep the
// intermediate values of expression evaluation out of the IL.
#include "qvt/il/il_constant.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_parent.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"

void set_constant_kind(a_constant* c, a_constant_kind kind)
{
    VYQ_CHECK(kind < ck_last, "set_constant_kind: bad kind");
    c->kind = kind;
    auto& v = c->variant;
    switch (kind) {
    case ck_error:
    case ck_void:
        break;
    case ck_integer:
        set_integer_value(&v.integer_value, 0L);
        break;
    case ck_string:
        v.string.length = 0;
        v.string.text = nullptr;
        v.string.variable = nullptr;
        v.string.number = -1;
        break;
    case ck_float:
    case ck_imaginary:
        memset(&v.float_value, 0, sizeof(v.float_value));
        break;
    case ck_complex:
        // Always at file scope, even for a constant of a function region.
        v.complex_value = new (alloc_il(sizeof(an_internal_complex_value))) an_internal_complex_value{};
        break;
    case ck_address:
        v.address.base_kind = abk_variable;
        v.address.base = nullptr;
        v.address.offset = 0;
        v.address.subobject_path = nullptr;
        break;
    case ck_ptr_to_member:
        v.ptr_to_member.base_class = nullptr;
        v.ptr_to_member.qualifier = nullptr;
        v.ptr_to_member.flags = 0;
        v.ptr_to_member.member = nullptr;
        break;
    case ck_label_difference:
        v.label_difference.first = nullptr;
        v.label_difference.second = nullptr;
        break;
    case ck_dynamic_init:
        v.dynamic_init.dynamic_init = nullptr;
        v.dynamic_init.member = nullptr;
        break;
    case ck_aggregate:
        v.aggregate.first = nullptr;
        v.aggregate.last = nullptr;
        v.aggregate.flags = 0;
        v.aggregate.member = nullptr;
        break;
    case ck_init_repeat:
        v.init_repeat.constant = nullptr;
        v.init_repeat.count = 0;
        v.init_repeat.flag = 0;
        break;
    case ck_template_param:
        v.template_param.kind_and_flags = 0;
        v.template_param.unused = 0;
        v.template_param.u.coordinate.depth = 0;
        v.template_param.u.coordinate.position = 0;
        break;
    case ck_designator:
        v.designator.flags = 0;
        v.designator.designated = nullptr;
        break;
    case ck_last:
        break;
    }
}

unsigned template_param_constant_kind(const a_constant* c)
{
    return c->variant.template_param.kind_and_flags >> tpck_sub_kind_shift;
}

void set_template_param_constant_kind(a_constant* c, unsigned sub_kind)
{
    VYQ_CHECK(c->kind == ck_template_param, "set_template_param_constant_kind: not ck_template_param");
    VYQ_CHECK(sub_kind <= 12, "set_template_param_constant_kind: bad kind");
    a_template_param_constant& t = c->variant.template_param;
    unsigned low = t.kind_and_flags & ~(0xffu << tpck_sub_kind_shift) & ~tpck_cleared_flags;
    t.kind_and_flags = sub_kind << tpck_sub_kind_shift | low;
    switch (sub_kind) {
    case 0:
        t.u.coordinate.depth = 0;
        t.u.coordinate.position = 0;
        break;
    case 1:
        t.u.expr = nullptr;
        break;
    case 2:
        break;
    case 3:
        t.u.entity.type = nullptr;
        t.u.entity.fe_only = nullptr;
        t.u.entity.flag = 0;
        break;
    case 4:
    case 11:
        t.u.constant = nullptr;
        break;
    case 10:
        t.u.function.constant = nullptr;
        t.u.function.args = nullptr;
        break;
    case 12:
        t.u.class_bound.type = nullptr;
        t.u.class_bound.flags = 0;
        break;
    default: // 5 to 9
        t.u.sizeof_like.type = nullptr;
        t.u.sizeof_like.expr = nullptr;
        t.u.sizeof_like.flags = 0;
        break;
    }
}

void clear_constant(a_constant* c, a_constant_kind kind)
{
    init_source_corresp(&c->source_corresp);
    c->next = nullptr;
    c->type = nullptr;
    c->type2 = nullptr;
    c->expr = nullptr;
    c->fe_only_1 = nullptr;
    c->fe_only_2 = nullptr;
    c->flags = 0;
    c->flag_byte = 0;
    // The value part is written by kind; the unused rest of it is cleared so that a copy of the
    // whole record never reads memory no one wrote.
    memset(&c->variant, 0, sizeof(c->variant));
    set_constant_kind(c, kind);
}

a_constant* alloc_constant(a_constant_kind kind)
{
    auto* c = static_cast<a_constant*>(alloc_cil(sizeof(a_constant)));
    clear_constant(c, kind);
    return c;
}

a_constant* fs_constant(a_constant_kind kind)
{
    int saved;
    switch_to_file_scope_region(&saved);
    a_constant* c = alloc_constant(kind);
    switch_back_to_original_region(saved);
    return c;
}

// ---- Scratch constants ---------------------------------------------------------------------

a_constant* local_constant()
{
    a_constant* c = available_local_constants;
    if (c != nullptr) {
        available_local_constants = c->next;
        // A reused entry may come from another translation unit or lowering state.
        an_il_prefix_flag_slot* slot = il_entry_flag_slot(c);
        slot->flags = (slot->flags & ~ilpf_allocation_bits) | il_entry_allocation_flags(1);
    } else {
        c = static_cast<a_constant*>(alloc_il(sizeof(a_constant)));
    }
    ++local_constants_in_use;
    return c;
}

void release_local_constant(a_constant** c)
{
    VYQ_CHECK(*c != nullptr, "release_local_constant: null constant");
    VYQ_CHECK(il_entry_is_file_scope(*c), "release_local_constant: not file scope");
    (*c)->next = available_local_constants;
    available_local_constants = *c;
    --local_constants_in_use;
    *c = nullptr;
}

a_constant* move_local_constant_to_il(a_constant** c)
{
    a_constant* result;
    if (curr_il_region_number == file_scope_region_number) {
        if (has_non_file_scope_ref(*c)) {
            a_constant* scratch = *c;
            release_local_constant(c);
            // The released entry is intact until the next local_constant.
            result = copy_constant_full(scratch, nullptr, 0);
        } else {
            result = *c;
            *c = nullptr;
            --local_constants_in_use;
        }
    } else {
        result = static_cast<a_constant*>(alloc_cil(sizeof(a_constant)));
        copy_constant(*c, result);
        release_local_constant(c);
    }
    break_constant_source_corresp(result);
    return fix_memory_region_problems_in_copied_constant(result);
}

void check_local_constant_use()
{
    error_position = null_source_position;
    VYQ_CHECK(local_constants_in_use == 0, "local constants still in use");
}
