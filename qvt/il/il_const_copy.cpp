// Copying constants and keeping file-scope copies free of pointers into function memory.
#include "qvt/il/il_const_copy.h"

#include <cstring>

#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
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
    case ck_dynamic_init: {
        const a_dynamic_init* d = v.dynamic_init.dynamic_init;
        if (d == nullptr)
            return 0;
        switch (dynamic_init_kind(d)) {
        case dik_none:
        case dik_zero:
            return 0;
        case dik_constant:
            return d->value != nullptr && has_non_file_scope_ref(static_cast<const a_constant*>(d->value));
        case dik_expression:
        case dik_class_result_via_ctor:
        case dik_constructor:
        case dik_bitwise_copy:
            return outside_file_scope(d->value);
        default:
            VYQ_ICE("has_non_file_scope_ref: bad dynamic init kind");
        }
    }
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

// ---- Deep copies ---------------------------------------------------------------------------

// What one deep copy copied, so that a constant referenced twice is copied once.
struct a_copy_remap_entry {
    a_copy_remap_entry* next;
    const a_constant* source;
    a_constant* copy;
};
struct a_tree_copy_control_block {
    a_copy_remap_entry* remaps;
};
static a_copy_remap_entry* avail_copy_remap_entries;

static a_constant* i_copy_constant_full(const a_constant* src, a_constant* dst, unsigned flags,
                                        a_tree_copy_control_block* block);

// Nested copies of owned elements and of operands.
constexpr unsigned element_flags_removed = ccpf_shared | ccpf_not_new | ccpf_keep_lowering_bit;
constexpr unsigned operand_flags_removed = ccpf_not_new | ccpf_keep_lowering_bit;

static a_constant* copy_base_once(const a_constant* base, unsigned flags, a_tree_copy_control_block* block)
{
    for (a_copy_remap_entry* r = block->remaps; r != nullptr; r = r->next)
        if (r->source == base)
            return r->copy;
    a_constant* copy = i_copy_constant_full(base, nullptr, flags & ~operand_flags_removed, block);
    a_copy_remap_entry* r = avail_copy_remap_entries;
    if (r != nullptr)
        avail_copy_remap_entries = r->next;
    else
        r = static_cast<a_copy_remap_entry*>(alloc_fe(sizeof(a_copy_remap_entry)));
    *r = a_copy_remap_entry{block->remaps, base, copy};
    block->remaps = r;
    return copy;
}

static void set_lowering_bit_from(a_constant* c, const a_constant* src)
{
    an_il_prefix_flag_slot* slot = il_entry_flag_slot(c);
    slot->flags = (slot->flags & ~ilpf_lowering) | (il_entry_flags(src) & ilpf_lowering);
}

static a_constant* i_copy_constant_full(const a_constant* src, a_constant* dst, unsigned flags,
                                        a_tree_copy_control_block* block)
{
    int forced = (flags & ccpf_force) || (src->flags & cf_copied_with_trees);
    a_constant* result;
    bool is_new;
    if (dst != nullptr) {
        if (dst != src)
            copy_constant(src, dst);
        result = dst;
        is_new = !(flags & ccpf_not_new);
    } else if (flags & ccpf_shared) {
        result = local_constant();
        copy_constant(src, result);
        is_new = false;
    } else {
        result = alloc_constant(src->kind);
        copy_constant(src, result);
        is_new = true;
    }
    auto& v = result->variant;
    switch (src->kind) {
    case ck_aggregate: {
        v.aggregate.first = v.aggregate.last = nullptr;
        for (const a_constant* e = src->variant.aggregate.first; e != nullptr; e = e->next) {
            a_constant* copy = i_copy_constant_full(e, nullptr, flags & ~element_flags_removed, block);
            if (v.aggregate.last == nullptr)
                v.aggregate.first = copy;
            else
                v.aggregate.last->next = copy;
            v.aggregate.last = copy;
        }
        break;
    }
    case ck_init_repeat:
        if (src->variant.init_repeat.constant != nullptr)
            v.init_repeat.constant =
                i_copy_constant_full(src->variant.init_repeat.constant, nullptr, flags & ~element_flags_removed, block);
        break;
    case ck_dynamic_init:
        v.dynamic_init.dynamic_init =
            i_copy_dynamic_init(src->variant.dynamic_init.dynamic_init, flags & ~element_flags_removed, block);
        break;
    case ck_address: {
        auto base_kind = src->variant.address.base_kind;
        auto* base = static_cast<const a_constant*>(src->variant.address.base);
        if ((base_kind == abk_constant || base_kind == abk_temporary) && base != nullptr) {
            bool copy = forced || (base->flags & cf_copied_with_trees) ||
                        (!il_entry_is_file_scope(base) &&
                         (curr_il_region_number == file_scope_region_number ||
                          (flags & (ccpf_drop_expr | ccpf_drop_expr_2))));
            if (copy) {
                if ((flags & ccpf_string_as_variable) && base->kind == ck_string && base->variant.string.variable)
                    VYQ_PENDING("rewrite_address_of_string_as_address_of_variable");
                v.address.base = copy_base_once(base, flags, block);
            }
        }
        v.address.subobject_path = copy_subobject_path(src->variant.address.subobject_path);
        break;
    }
    case ck_template_param: {
        unsigned sub_kind = template_param_constant_kind(src);
        VYQ_CHECK(sub_kind <= 12, "i_copy_constant_full: bad templ param kind");
        auto& t = v.template_param;
        unsigned nested = flags & ~operand_flags_removed;
        if (sub_kind == 4 || sub_kind == 11) {
            if (t.u.constant != nullptr)
                t.u.constant = i_copy_constant_full(t.u.constant, nullptr, nested, block);
        } else if (sub_kind == 10) {
            if (t.u.function.constant != nullptr)
                t.u.function.constant = i_copy_constant_full(t.u.function.constant, nullptr, nested, block);
            t.u.function.args = copy_template_arg_list(t.u.function.args);
        } else if (sub_kind == 1 || (sub_kind >= 5 && sub_kind <= 9)) {
            // The expression may be held by the routine's local references: the copy holds it.
            an_expr_node* e = sub_kind == 1 ? expr_node_from_tpck_expression(src) : generic_sizeof_arg_expr(src);
            t.kind_and_flags &= ~tpck_expr_in_local_refs;
            if (e != nullptr && (forced || il_entry_is_file_scope(e) || curr_il_region_number != file_scope_region_number))
                e = i_copy_expr_tree(e, nested, block);
            (sub_kind == 1 ? t.u.expr : t.u.sizeof_like.expr) = e;
        }
        break;
    }
    default:
        break;
    }
    if (src->expr != nullptr &&
        ((flags & (ccpf_drop_expr | ccpf_drop_expr_2)) || forced ||
         (!(flags & ccpf_keep_lowering_bit) && is_new && il_entry_is_file_scope(src) && !il_entry_is_file_scope(result))))
        result->expr = nullptr;
    if (flags & ccpf_force)
        result->flags |= cf_copied_with_trees;
    if (flags & ccpf_shared) {
        a_constant* scratch = result;
        result = alloc_shareable_constant(scratch);
        release_local_constant(&scratch);
    } else if (is_new) {
        fix_memory_region_problems_in_copied_constant(result);
    }
    if (!(flags & ccpf_keep_lowering_bit) && (is_new || (flags & ccpf_shared)))
        set_lowering_bit_from(result, src);
    return result;
}

// ---- Expression trees and dynamic initialisations ------------------------------------------

static an_expr_node* copy_expr_list(an_expr_node* list, unsigned flags, a_tree_copy_control_block* block)
{
    an_expr_node* head = nullptr;
    an_expr_node** tail = &head;
    for (; list != nullptr; list = list->next) {
        *tail = i_copy_expr_tree(list, flags, block);
        tail = &(*tail)->next;
    }
    return head;
}

// A constant operand: shared file-scope constants stay shared; one that lives in a function's
// memory, or any under the force flag, is copied once per deep copy.
static a_constant* copy_constant_operand(a_constant* c, unsigned flags, a_tree_copy_control_block* block)
{
    if (c == nullptr || (!(flags & ccpf_force) && !(c->flags & cf_copied_with_trees) && il_entry_is_file_scope(c)))
        return c;
    return copy_base_once(c, flags, block);
}

static an_expr_node* copy_operand(void* e, unsigned flags, a_tree_copy_control_block* block)
{
    return e == nullptr ? nullptr : i_copy_expr_tree(static_cast<an_expr_node*>(e), flags, block);
}

an_expr_node* i_copy_expr_tree(an_expr_node* e, unsigned copy_flags, a_tree_copy_control_block* block)
{
    if (e == nullptr)
        return nullptr;
    unsigned char kind = expr_node_kind(e);
    an_expr_node* copy = kind == enk_lowered_eh_construct ? alloc_lowered_eh_construct_node(e->operand.parts.byte_1)
                                                          : alloc_expr_node(kind);
    an_il_word own_operand = copy->operand; // a supplement the node kind brings along
    an_il_word own_operand_2 = copy->operand_2;
    copy->type = e->type;
    copy->type_2 = e->type_2;
    copy->next = nullptr;
    copy->kind_and_flags = e->kind_and_flags;
    copy->position = e->position;
    copy->operand = e->operand;
    copy->operand_2 = e->operand_2;
    copy->fe_only = e->fe_only;
    unsigned nested = copy_flags & ~element_flags_removed;
    switch (kind) {
    case enk_operation:
        copy->operand_2.pointer = copy_expr_list(static_cast<an_expr_node*>(e->operand_2.pointer), nested, block);
        break;
    case enk_constant:
        copy->operand.pointer = copy_constant_operand(static_cast<a_constant*>(e->operand.pointer), nested, block);
        break;
    case 5:
    case 6:
    case 17:
        copy->operand.pointer = i_copy_dynamic_init(static_cast<a_dynamic_init*>(e->operand.pointer), nested, block);
        break;
    case 7: {
        auto* from = static_cast<a_new_delete_supplement*>(e->operand.pointer);
        auto* to = static_cast<a_new_delete_supplement*>(own_operand.pointer);
        *to = *from;
        auto word = [&](unsigned i) { return reinterpret_cast<void*>(from->words[i]); };
        to->words[nds_args] = reinterpret_cast<unsigned long>(
            copy_expr_list(static_cast<an_expr_node*>(word(nds_args)), nested, block));
        to->words[nds_init] = reinterpret_cast<unsigned long>(
            i_copy_dynamic_init(static_cast<a_dynamic_init*>(word(nds_init)), nested, block));
        to->words[nds_dealloc] = reinterpret_cast<unsigned long>(
            i_copy_dynamic_init(static_cast<a_dynamic_init*>(word(nds_dealloc)), nested, block));
        to->words[nds_count] = reinterpret_cast<unsigned long>(copy_operand(word(nds_count), nested, block));
        copy->operand = own_operand;
        break;
    }
    case 8: {
        auto* from = static_cast<an_init_expr_supplement*>(e->operand.pointer);
        if (from != nullptr) {
            auto* to = static_cast<an_init_expr_supplement*>(own_operand.pointer);
            *to = *from;
            to->words[1] = i_copy_dynamic_init(static_cast<a_dynamic_init*>(from->words[1]), nested, block);
        }
        copy->operand.pointer = from != nullptr ? own_operand.pointer : nullptr;
        break;
    }
    case 9: {
        auto* to = static_cast<a_scoped_expr_supplement*>(own_operand.pointer);
        *to = *static_cast<a_scoped_expr_supplement*>(e->operand.pointer);
        copy->operand = own_operand;
        break;
    }
    case enk_lowered_eh_construct:
        if (e->operand.parts.byte_1 == 4) {
            auto* to = static_cast<a_lowered_eh_supplement*>(own_operand_2.pointer);
            *to = *static_cast<a_lowered_eh_supplement*>(e->operand_2.pointer);
            copy->operand_2 = own_operand_2;
        } else if (e->operand.parts.byte_1 == 2 || e->operand.parts.byte_1 == 3 || e->operand.parts.byte_1 == 10) {
            copy->operand_2.pointer =
                i_copy_dynamic_init(static_cast<a_dynamic_init*>(e->operand_2.pointer), nested, block);
        } else if (e->operand.parts.byte_1 == 11) {
            copy->operand_2.pointer = copy_expr_list(static_cast<an_expr_node*>(e->operand_2.pointer), nested, block);
        }
        break;
    case enk_object_lifetime:
    case 36:
        copy->operand.pointer = copy_operand(e->operand.pointer, nested, block);
        break;
    case enk_typeid:
        copy->operand_2.pointer = copy_operand(e->operand_2.pointer, nested, block);
        break;
    case 12:
    case 13:
    case 14:
        // A sub-kind of zero holds an expression, any other a type (or 13 a template).
        if (e->operand.parts.byte_1 == 0 && !(kind == 13 && e->operand.parts.byte_2 != 0))
            copy->operand_2.pointer = copy_operand(e->operand_2.pointer, nested, block);
        break;
    case 24:
        copy->operand_2.pointer = copy_expr_list(static_cast<an_expr_node*>(e->operand_2.pointer), nested, block);
        break;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 35:
        copy->operand.pointer = copy_expr_list(static_cast<an_expr_node*>(e->operand.pointer), nested, block);
        break;
    default: // entities, types, statements and words are referred to, not owned
        break;
    }
    return copy;
}

a_dynamic_init* i_copy_dynamic_init(a_dynamic_init* d, unsigned copy_flags, a_tree_copy_control_block* block)
{
    if (d == nullptr)
        return nullptr;
    a_dynamic_init* copy = alloc_dynamic_init(dynamic_init_kind(d));
    *copy = *d;
    copy->next = nullptr;
    unsigned nested = copy_flags & ~element_flags_removed;
    switch (dynamic_init_kind(d)) {
    case dik_constant:
    case dik_nonconstant_aggregate:
    case dik_lambda:
        copy->value = copy_constant_operand(static_cast<a_constant*>(d->value), nested, block);
        break;
    case dik_expression:
    case dik_class_result_via_ctor:
    case dik_bitwise_copy:
        copy->value = copy_operand(d->value, nested, block);
        break;
    case dik_constructor:
        copy->next_word = reinterpret_cast<unsigned long>(
            copy_expr_list(reinterpret_cast<an_expr_node*>(d->next_word), nested, block));
        break;
    default:
        break;
    }
    return copy;
}

a_constant* copy_constant_full(const a_constant* src, a_constant* dst, unsigned copy_flags)
{
    a_tree_copy_control_block block = {nullptr};
    a_constant* result = i_copy_constant_full(src, dst, copy_flags, &block);
    // The remap entries go back to their free list as a whole.
    if (block.remaps != nullptr) {
        a_copy_remap_entry* last = block.remaps;
        while (last->next != nullptr)
            last = last->next;
        last->next = avail_copy_remap_entries;
        avail_copy_remap_entries = block.remaps;
    }
    return result;
}

a_constant* copy_unshared_constant(const a_constant* c)
{
    return copy_constant_full(c, nullptr, 0);
}

a_subobject_path* copy_subobject_path(const a_subobject_path* path)
{
    a_subobject_path* head = nullptr;
    a_subobject_path** tail = &head;
    for (; path != nullptr; path = path->next) {
        a_subobject_path* copy = alloc_subobject_path();
        copy->flags = path->flags;
        copy->member = path->member;
        *tail = copy;
        tail = &copy->next;
    }
    return head;
}

a_constant* alloc_unshared_constant_full(const a_constant* c, int keep_lowering_bit, int shallow_only)
{
    a_constant* result;
    if (!shallow_only && curr_il_region_number == file_scope_region_number && has_non_file_scope_ref(c)) {
        result = copy_constant_full(c, nullptr, keep_lowering_bit ? 0u : unsigned(ccpf_keep_lowering_bit));
    } else {
        result = alloc_constant(c->kind);
        copy_constant(c, result);
        if (keep_lowering_bit)
            set_lowering_bit_from(result, c);
    }
    break_constant_source_corresp(result);
    result->source_corresp.name_qualifier = nullptr;
    return fix_memory_region_problems_in_copied_constant(result);
}

a_constant* alloc_unshared_constant(const a_constant* c)
{
    return alloc_unshared_constant_full(c, 0, 0);
}

a_constant* alloc_unshared_constant_in_region(const a_constant* c, int in_file_scope)
{
    if (!in_file_scope || curr_il_region_number == file_scope_region_number)
        return alloc_unshared_constant_full(c, 0, 0);
    int saved = curr_il_region_number;
    curr_il_region_number = file_scope_region_number;
    a_constant* result = alloc_unshared_constant_full(c, 0, 0);
    curr_il_region_number = saved;
    return result;
}

// ---- Sharing -------------------------------------------------------------------------------

a_constant** shareable_constants_table;

void il_const_copy_one_time_init()
{
    f_register_trans_unit_variable(&shareable_constants_table, sizeof(shareable_constants_table), 0);
}

void il_const_copy_trans_unit_init()
{
    shareable_constants_table =
        static_cast<a_constant**>(alloc_fe(shareable_constants_table_size * sizeof(a_constant*)));
    for (unsigned i = 0; i < shareable_constants_table_size; ++i)
        shareable_constants_table[i] = nullptr;
}

void il_const_copy_init()
{
    avail_copy_remap_entries = nullptr;
}

// The constant a constant symbol stands for.
static const a_constant* symbol_constant(const a_symbol* sym)
{
    VYQ_CHECK(sym->kind == sk_constant, "constant_is_shareable: not a constant");
    return static_cast<const a_constant*>(sym->entity);
}

// A constant naming a constant symbol may be shared with that symbol's own constant.
static int named_constant_is_shareable(const a_constant* c)
{
    const a_symbol* sym = c->source_corresp.symbol;
    const a_constant* own = symbol_constant(sym);
    int shareable;
    if ((sym->flags2 & sf2_has_value_set) != 0)
        shareable = own != nullptr && compare_constants(c, own, 1);
    else
        shareable = c->source_corresp.name == nullptr || c->kind == ck_template_param ||
                    (c->flags & cf_declared_constant) != 0;
    if (shareable && own != nullptr)
        VYQ_CHECK(((c->flags ^ own->flags) & cf_converted) == 0,
                  "constant_is_shareable: implicitly-cast const has assoc_info");
    return shareable;
}

int constant_is_shareable(const a_constant* c)
{
    VYQ_CHECK(in_front_end, "constant_is_shareable: not in front end");
    if (c->source_corresp.symbol != nullptr)
        return named_constant_is_shareable(c);
    if (c->expr != nullptr || c->source_corresp.position.seq != 0)
        return 0;
    switch (c->kind) {
    case ck_string:
        return string_literals_shared;
    case ck_address:
        return c->variant.address.subobject_path == nullptr &&
               !(c->variant.address.base_kind == abk_uuidof && c->variant.address.base != nullptr);
    case ck_ptr_to_member:
        return c->variant.ptr_to_member.qualifier == nullptr;
    case ck_aggregate:
    case ck_template_param:
        return 0;
    default:
        return 1;
    }
}

static int is_string_or_its_address(const a_constant* c)
{
    if (c->kind == ck_string)
        return 1;
    return c->kind == ck_address && c->variant.address.base_kind == abk_constant && c->variant.address.base != nullptr &&
           static_cast<const a_constant*>(c->variant.address.base)->kind == ck_string;
}

// The chain c belongs to, or null when it is not looked up.
static a_constant** chain_for(const a_constant* c, bool* in_function_table)
{
    *in_function_table = false;
    if (!string_literals_shared && is_string_or_its_address(c))
        return nullptr;
    if (curr_il_region_number != file_scope_region_number && has_non_file_scope_ref(c)) {
        int depth = depth_innermost_function_scope;
        if (depth < 0)
            return nullptr;
        a_function_shareable_constants_table*& table = scope_stack[depth].shareable_constants;
        if (table == nullptr) {
            table = static_cast<a_function_shareable_constants_table*>(alloc_fe(sizeof(*table)));
            *table = a_function_shareable_constants_table{};
        }
        *in_function_table = true;
        return &table->chains[hash_constant(c) % function_shareable_constants_table_size];
    }
    return &shareable_constants_table[hash_constant(c) % shareable_constants_table_size];
}

// The entry of the chain equal to c, moved to the head (most recently used first), or null.
static a_constant* find_in_chain(a_constant** chain, const a_constant* c)
{
    for (a_constant **link = chain, *e; (e = *link) != nullptr; link = &e->next) {
        if (!compare_constants(e, c, ccf_strict))
            continue;
        *link = e->next;
        e->next = *chain;
        *chain = e;
        return e;
    }
    return nullptr;
}

a_constant* alloc_shareable_constant(const a_constant* c)
{
    if (!in_front_end)
        return alloc_unshared_constant_full(c, 0, 0);
    if (!constant_is_shareable(c))
        return alloc_unshared_constant_full(c, 0, 0);
    if (c->source_corresp.symbol != nullptr)
        return const_cast<a_constant*>(symbol_constant(c->source_corresp.symbol));
    bool in_function_table;
    a_constant** chain = chain_for(c, &in_function_table);
    if (chain != nullptr) {
        if (a_constant* e = find_in_chain(chain, c))
            return e;
    }
    a_constant* result;
    if (in_function_table || chain == nullptr) {
        result = static_cast<a_constant*>(alloc_cil(sizeof(a_constant)));
    } else {
        int saved;
        switch_to_file_scope_region(&saved);
        result = static_cast<a_constant*>(alloc_cil(sizeof(a_constant)));
        switch_back_to_original_region(saved);
    }
    copy_constant(c, result);
    if (result->kind == ck_string && result->variant.string.variable != nullptr)
        result->expr = nullptr;
    fix_memory_region_problems_in_copied_constant(result);
    if (chain != nullptr) {
        result->next = *chain;
        *chain = result;
    }
    return result;
}

a_constant* shareable_fs_string_constant(const char* text)
{
    unsigned long length = strlen(text) + 1;
    a_constant* scratch = local_constant();
    clear_constant(scratch, ck_string);
    int saved;
    switch_to_file_scope_region(&saved);
    scratch->type = string_literal_type(0, length);
    scratch->variant.string.text = text;
    scratch->variant.string.length = length;
    // Looked up whatever string_literals_shared says: internal strings are always one entry.
    a_constant** chain = &shareable_constants_table[hash_constant(scratch) % shareable_constants_table_size];
    a_constant* result = find_in_chain(chain, scratch);
    if (result == nullptr) {
        result = static_cast<a_constant*>(alloc_cil(sizeof(a_constant)));
        copy_constant(scratch, result);
        char* copy = static_cast<char*>(alloc_text_of_string_literal(length));
        memcpy(copy, text, length);
        result->variant.string.text = copy;
        fix_memory_region_problems_in_copied_constant(result);
        result->next = *chain;
        *chain = result;
    }
    switch_back_to_original_region(saved);
    release_local_constant(&scratch);
    return result;
}

void add_backing_expression_for_named_constant(a_constant* c)
{
    if (c->source_corresp.name != nullptr && c->expr == nullptr)
        c->expr = alloc_node_for_constant(c);
}

static void empty_chains(a_constant** chains, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        for (a_constant* e = chains[i]; e != nullptr;) {
            a_constant* next = e->next;
            e->next = nullptr;
            e = next;
        }
        chains[i] = nullptr;
    }
}

void empty_shareable_constants_table()
{
    if (shareable_constants_table != nullptr)
        empty_chains(shareable_constants_table, shareable_constants_table_size);
}

void empty_func_shareable_constants_table()
{
    int depth = depth_innermost_function_scope;
    VYQ_CHECK(depth >= 0, "empty_func_shareable_constants_table: no function");
    a_function_shareable_constants_table*& table = scope_stack[depth].shareable_constants;
    if (table == nullptr)
        return;
    empty_chains(table->chains, function_shareable_constants_table_size);
    free_fe(table, sizeof(*table));
    table = nullptr;
}

// A file-scope constant whose expression lives in a function's memory reaches it through a
// local reference of the function's body scope, so that nothing in file-scope memory points
// into the region when the function's memory goes.
static void hold_expr_in_local_ref(a_constant* c, an_expr_node** operand, unsigned long operand_code)
{
    VYQ_CHECK(il_entry_is_file_scope(c) && !il_entry_is_file_scope(*operand),
              "fix_memory_region_problems: bad regions");
    a_routine* routine = c->source_corresp.enclosing_routine;
    a_scope* scope = routine != nullptr ? scope_for_routine_or_null(routine) : nullptr;
    if (scope == nullptr && depth_innermost_function_scope >= 0)
        scope = scope_stack[depth_innermost_function_scope].il_scope;
    if (scope == nullptr) {
        *operand = nullptr;
        return;
    }
    VYQ_CHECK(scope_kind(scope) == sck_function, "fix_memory_region_problems: not a function");
    c->source_corresp.enclosing_routine = static_cast<a_routine*>(scope->assoc);
    int saved = curr_il_region_number;
    curr_il_region_number = c->source_corresp.enclosing_routine->region_number;
    a_local_expr_node_ref* ref = alloc_local_expr_node_ref();
    curr_il_region_number = saved;
    ref->expr = *operand;
    ref->words[0] = operand_code;
    ref->words[1] = 2;
    ref->entity = c;
    ref->next = scope->local_expr_node_refs;
    scope->local_expr_node_refs = ref;
    VYQ_CHECK(!(c->variant.template_param.kind_and_flags & tpck_expr_in_local_refs),
              "fix_memory_region_problems: already local");
    c->variant.template_param.kind_and_flags |= tpck_expr_in_local_refs;
    *operand = nullptr;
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
        unsigned sub_kind = template_param_constant_kind(c);
        a_template_param_constant& t = c->variant.template_param;
        if (sub_kind == 1 && outside_file_scope(t.u.expr))
            hold_expr_in_local_ref(c, &t.u.expr, 3);
        else if (sub_kind >= 5 && sub_kind <= 9 && outside_file_scope(t.u.sizeof_like.expr))
            hold_expr_in_local_ref(c, &t.u.sizeof_like.expr, 2);
    }
    return c;
}
