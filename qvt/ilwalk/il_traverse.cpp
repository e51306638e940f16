// Expression and statement traversal.
//
// The walk keeps a stack of pending items instead of recursing: entering an entry pushes its
// post step and then its sub-entries in reverse, so they come off in order. An item marked
// "tested" is dropped when the walk has been stopped; the slots the rules walk without a test
// are pushed untested, so their entry protocol still runs. A list is one item that enters its
// current element and leaves the rest of the list behind it, so a wide list costs one slot.
#include "qvt/ilwalk/il_traverse.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

namespace {

enum a_walk_item_kind : unsigned char {
    wik_expr,
    wik_constant,
    wik_dynamic_init,
    wik_statement,
    wik_type,
    wik_expr_list,      // the list from this node on
    wik_constant_list,  // aggregate elements from this constant on
    wik_statement_list, // from this statement on
    wik_template_args,  // from this argument on
    wik_handlers,       // from this handler on
    wik_asm_operands,   // from this operand on
    wik_local_refs,     // local expression references from this one on, never tested
    wik_variable_init,
    wik_template_param_class, // the class of a member template-parameter constant
    wik_post_expr,
    wik_post_constant,
    wik_post_dynamic_init,
    wik_post_statement,
};

struct a_walk_item {
    void* entry;
    a_walk_item_kind kind;
    bool tested;
};

// The pending items of one walk: on the caller's stack up to its inline size, then on the heap.
class a_walk_stack {
public:
    a_walk_stack() = default;
    a_walk_stack(const a_walk_stack&) = delete;
    a_walk_stack& operator=(const a_walk_stack&) = delete;
    ~a_walk_stack()
    {
        if (items_ != inline_items_)
            free(items_);
    }
    void push(void* entry, a_walk_item_kind kind, bool tested = true)
    {
        if (entry == nullptr)
            return;
        if (size_ == capacity_)
            grow();
        items_[size_++] = a_walk_item{entry, kind, tested};
    }
    bool empty() const { return size_ == 0; }
    a_walk_item pop() { return items_[--size_]; }

private:
    void grow()
    {
        size_t capacity = capacity_ * 2;
        auto* items = static_cast<a_walk_item*>(malloc(capacity * sizeof(a_walk_item)));
        VYQ_CHECK(items != nullptr, "traversal: out of memory");
        memcpy(items, items_, size_ * sizeof(a_walk_item));
        if (items_ != inline_items_)
            free(items_);
        items_ = items;
        capacity_ = capacity;
    }

    static constexpr size_t inline_size = 128;
    a_walk_item inline_items_[inline_size];
    a_walk_item* items_ = inline_items_;
    size_t size_ = 0;
    size_t capacity_ = inline_size;
};

// The sub-entries of one entry in walk order, pushed reversed when complete.
class a_children {
public:
    void add(void* entry, a_walk_item_kind kind, bool tested = true)
    {
        if (entry == nullptr)
            return;
        VYQ_CHECK(count_ < max_children, "traversal: too many children");
        items_[count_++] = a_walk_item{entry, kind, tested};
    }
    // The first sub-walk follows the entry's own steps without a test; a test comes after it.
    void push_onto(a_walk_stack* stack) const
    {
        for (int k = count_; k-- > 0;)
            stack->push(items_[k].entry, items_[k].kind, k != 0 && items_[k].tested);
    }

private:
    static constexpr int max_children = 8;
    a_walk_item items_[max_children];
    int count_ = 0;
};

// An "always present" slot: missing is an internal error naming it, not a null dereference.
void* required(void* slot, const char* reason)
{
    VYQ_CHECK(slot != nullptr, reason);
    return slot;
}

an_expr_node* operand_list(const an_expr_node* e)
{
    return static_cast<an_expr_node*>(e->operand_2.pointer);
}

a_type* skipped(a_type* t)
{
    return t == nullptr ? nullptr : skip_typerefs_not_dependent_decltypes(t);
}

bool is_void(a_type* t)
{
    t = skipped(t);
    return t != nullptr && type_kind(t) == tk_void;
}

bool is_any_ptr_or_ref(a_type* t)
{
    t = skipped(t);
    return t != nullptr && type_kind(t) == tk_pointer;
}

// The types two pointers (or references) point to are the same type.
bool same_pointed_to_types(a_type* a, a_type* b)
{
    a_type* x = skipped(type_pointed_to(skipped(a)));
    a_type* y = skipped(type_pointed_to(skipped(b)));
    return x == y || f_identical_types(x, y, 0);
}

bool same_types(a_type* a, a_type* b)
{
    a_type* x = skipped(a);
    a_type* y = skipped(b);
    return x == y || f_identical_types(x, y, 0);
}

// Operators the addressing descent knows by number.
enum : unsigned char {
    op_address_of = 0,
    op_indirection = 3,
    op_cast = 5,
    op_reference_cast = 7,
    op_glvalue_cast = 8,
    op_rvalue_class_adjustment = 9,
    op_12 = 12,
    op_13 = 13,
    op_base_class_selection = 14,
    op_array_to_pointer = 21,
    op_25 = 25,
    op_pointer_plus_integer = 50,
    op_pointer_minus_integer = 51,
    op_gnu_min = 71,
    op_gnu_max = 72,
    op_comma = 91,
    op_subscript = 92,
    op_dot_field = 94,
    op_arrow_field = 95,
    op_dot_member_pointer = 96,
    op_arrow_member_pointer = 97,
    op_comma_like_1 = 100,
    op_comma_like_2 = 101,
    op_conditional = 103,
    op_110 = 110,
};

// The operand that designates the object whose address or identity the expression yields.
void add_addressing_children(an_expr_node* e, const an_expr_or_stmt_traversal_block* b, a_children* out)
{
    unsigned char kind = expr_node_kind(e);
    if (kind == enk_object_lifetime) {
        out->add(required(e->operand.pointer, "traverse_expr: no owned expression"), wik_expr);
        return;
    }
    if (kind != enk_operation)
        return;
    an_expr_node* op1 = operand_list(e);
    an_expr_node* op2 = op1 != nullptr ? op1->next : nullptr;
    an_expr_node* op3 = op2 != nullptr ? op2->next : nullptr;
    unsigned char op = e->operand.parts.byte_1;
    bool reversed = (e->operand.parts.second & eof_reversed_operands) != 0;
    bool glvalue = (e->kind_and_flags & (enf_lvalue | enf_xvalue)) != 0 ||
                   (b->class_prvalue_as_glvalue && e->type != nullptr && is_class_struct_union_type(e->type));
    if (glvalue) {
        switch (op) {
        case op_indirection:
        case op_rvalue_class_adjustment:
        case op_12:
        case op_13:
        case op_base_class_selection:
        case op_25:
        case op_dot_field:
        case op_arrow_field:
        case op_dot_member_pointer:
        case op_arrow_member_pointer:
        case op_110:
            out->add(op1, wik_expr);
            return;
        case op_reference_cast:
        case op_glvalue_cast:
            if (op1 != nullptr && same_types(e->type, op1->type))
                out->add(op1, wik_expr);
            return;
        case op_gnu_min:
        case op_gnu_max:
            out->add(op1, wik_expr);
            out->add(op2, wik_expr);
            return;
        case op_comma:
        case op_comma_like_1:
        case op_comma_like_2:
            out->add(op2, wik_expr);
            return;
        case op_subscript:
            out->add(reversed ? op2 : op1, wik_expr);
            return;
        case op_conditional:
            if (op2 != nullptr && !is_void(op2->type))
                out->add(op2, wik_expr);
            if (op3 != nullptr && !is_void(op3->type))
                out->add(op3, wik_expr);
            return;
        default:
            if (e->operand.parts.second & eof_glvalue_result)
                // Which operators designate their first operand (assignments, increments, ...)
                // is the expression semantics' table; C yields no such glvalue.
                VYQ_PENDING("operator_takes_lvalue_op1");
            return;
        }
    }
    // A prvalue: the address it yields must be pointer-like.
    bool pointer_like = il_header.il_is_c_level
                            ? is_any_ptr_or_ref(e->type)
                            : (e->type != nullptr && (is_pointer_type(e->type) || is_template_param_type(e->type)));
    VYQ_CHECK(pointer_like || (e->type != nullptr && type_kind(skipped(e->type)) == tk_error),
              "traverse_addressing_subtree: prvalue");
    switch (op) {
    case op_address_of:
    case op_base_class_selection:
    case op_25:
    case op_pointer_minus_integer:
        out->add(op1, wik_expr);
        return;
    case op_cast:
        if (op1 != nullptr &&
            ((is_pointer_type(e->type) && is_pointer_type(op1->type)) ||
             (is_any_ptr_or_ref(e->type) && is_any_ptr_or_ref(op1->type))) &&
            same_pointed_to_types(e->type, op1->type))
            out->add(op1, wik_expr);
        return;
    case op_array_to_pointer:
        if (op1 != nullptr && (op1->kind_and_flags & (enf_lvalue | enf_xvalue)))
            out->add(op1, wik_expr);
        return;
    case op_pointer_plus_integer:
        out->add(reversed ? op2 : op1, wik_expr);
        return;
    case op_comma:
    case op_comma_like_1:
    case op_comma_like_2:
        out->add(op2, wik_expr);
        return;
    default:
        return;
    }
}

// Whether a constant node's constant is entered.
bool enters_constant(const a_constant* c, const an_expr_or_stmt_traversal_block* b)
{
    return c != nullptr && (b->enter_constants || (b->enter_template_param_constants && c->kind == ck_template_param));
}

constexpr unsigned char enk_temporary = 5;
constexpr unsigned char enk_new_delete = 7;
constexpr unsigned char enk_throw = 8;
constexpr unsigned char enk_condition = 9;
constexpr unsigned char enk_statement_expr = 16;
constexpr unsigned char enk_builtin_type_operand = 23;
constexpr unsigned char enk_template_id = 33;
constexpr unsigned char lowered_eh_expr_list = 11;
constexpr unsigned new_is_array = 1u << 29; // of the new-delete supplement's flags

void add_expr_children(an_expr_node* e, const an_expr_or_stmt_traversal_block* b, a_children* out)
{
    unsigned char kind = expr_node_kind(e);
    VYQ_CHECK(kind < enk_last, "traverse_expr: bad expr kind");
    void* w1 = e->operand.pointer;
    void* w2 = e->operand_2.pointer;
    switch (kind) {
    case enk_operation:
    case 24:
        out->add(w2, wik_expr_list);
        return;
    case enk_constant:
        if (enters_constant(static_cast<a_constant*>(w1), b))
            out->add(w1, wik_constant);
        return;
    case enk_temporary:
        out->add(required(w1, "traverse_expr: temporary without init"), wik_dynamic_init);
        return;
    case enk_lambda:
        out->add(required(w1, "traverse_expr: lambda without init"), wik_dynamic_init);
        return;
    case enk_new_delete: {
        auto* s = static_cast<a_new_delete_supplement*>(w1);
        if (s == nullptr)
            return;
        out->add(reinterpret_cast<void*>(s->words[nds_type]), wik_type);
        if (s->flags & new_is_array)
            out->add(reinterpret_cast<void*>(s->words[nds_count]), wik_expr);
        out->add(reinterpret_cast<void*>(s->words[nds_args]), wik_expr_list);
        out->add(reinterpret_cast<void*>(s->words[nds_dealloc]), wik_dynamic_init);
        out->add(reinterpret_cast<void*>(s->words[nds_init]), wik_dynamic_init);
        return;
    }
    case enk_throw: {
        auto* s = static_cast<an_init_expr_supplement*>(w1);
        if (s == nullptr) // a rethrow
            return;
        out->add(s->words[throw_init_word], wik_dynamic_init);
        out->add(s->words[throw_expr_word], wik_expr);
        return;
    }
    case enk_condition: {
        auto* s = static_cast<a_scoped_expr_supplement*>(required(w1, "traverse_expr: condition supplement"));
        out->add(s->words[condition_init_word], wik_dynamic_init);
        out->add(required(s->words[condition_expr_word], "traverse_expr: condition value"), wik_expr);
        return;
    }
    case enk_object_lifetime:
        out->add(required(w1, "traverse_expr: no owned expression"), wik_expr);
        return;
    case enk_typeid:
        out->add(w1, wik_type);
        out->add(w2, wik_expr);
        return;
    case 13:
        if (e->operand.parts.byte_2 != 0)
            return;
        [[fallthrough]];
    case 12:
    case 14:
        if (e->operand.parts.byte_1 != 0)
            out->add(w2, wik_type);
        else
            out->add(required(w2, "traverse_expr: sizeof operand"), wik_expr);
        return;
    case enk_statement_expr:
        out->add(required(w1, "traverse_expr: statement expression"), wik_statement);
        return;
    case enk_lowered_eh_construct:
        if (e->operand.parts.byte_1 == lowered_eh_expr_list)
            out->add(w2, wik_expr_list);
        return;
    case enk_builtin_type_operand:
        out->add(w1, wik_type);
        return;
    case 26:
    case 27:
    case 28:
    case 31:
    case 34:
    case 35:
        out->add(w1, wik_expr_list);
        return;
    case 29:
    case 30:
        out->add(w1, wik_expr);
        out->add(w2, wik_expr_list, false);
        return;
    case 32:
        out->add(required(w1, "traverse_expr: interpreter init"), wik_dynamic_init);
        return;
    case enk_template_id:
        out->add(w2, wik_template_args);
        return;
    case 36:
        out->add(required(w1, "traverse_expr: requirement"), wik_expr);
        return;
    default: // 0, 3, 4, 15, 17, 19-22, 25: nothing below them
        return;
    }
}

// Template-parameter constant sub-kinds the walk distinguishes.
constexpr unsigned tpck_expression = 1;
constexpr unsigned tpck_last = 12;

void add_constant_children(a_constant* c, const an_expr_or_stmt_traversal_block* b, a_children* out)
{
    auto& v = c->variant;
    switch (c->kind) {
    case ck_address: {
        an_address_base_kind base_kind = v.address.base_kind;
        if (b->type_func != nullptr && (base_kind == abk_uuidof || base_kind == abk_typeid))
            out->add(v.address.base, wik_type);
        if (b->enter_constants && (base_kind == abk_constant || base_kind == abk_temporary))
            out->add(v.address.base, wik_constant);
        return;
    }
    case ck_dynamic_init:
        out->add(v.dynamic_init.dynamic_init, wik_dynamic_init);
        return;
    case ck_aggregate:
        out->add(v.aggregate.first, wik_constant_list);
        return;
    case ck_init_repeat:
        out->add(v.init_repeat.constant, wik_constant);
        return;
    case ck_template_param: {
        if (!b->enter_template_param_constants)
            return;
        unsigned sub_kind = template_param_constant_kind(c);
        VYQ_CHECK(sub_kind <= tpck_last, "traverse_constant: bad template parameter kind.");
        if (sub_kind == tpck_expression)
            out->add(expr_node_from_tpck_expression(c), wik_expr);
        else if (sub_kind >= 5 && sub_kind <= 9)
            out->add(generic_sizeof_arg_expr(c), wik_expr);
        else if (sub_kind == 4 || sub_kind == 11)
            out->add(v.template_param.u.constant, wik_constant);
        else if (sub_kind == 10)
            out->add(v.template_param.u.function.constant, wik_constant);
        out->add(c, wik_template_param_class);
        return;
    }
    default:
        return;
    }
}

// The flag every kind-6 dynamic initialisation carries in its flag word.
constexpr unsigned dif_aggregate_constant = 1u << 31;

void add_dynamic_init_children(a_dynamic_init* d, const an_expr_or_stmt_traversal_block* b, a_children* out)
{
    unsigned char kind = dynamic_init_kind(d);
    VYQ_CHECK(kind < dik_last, "traverse_dynamic_init: bad kind");
    switch (kind) {
    case dik_constant:
        if (enters_constant(static_cast<a_constant*>(d->value), b))
            out->add(d->value, wik_constant);
        return;
    case dik_expression:
    case dik_class_result_via_ctor:
        out->add(required(d->value, "traverse_dynamic_init: no expression"), wik_expr);
        return;
    case dik_constructor:
        out->add(d->value, wik_expr_list);
        return;
    case dik_nonconstant_aggregate:
        out->add(d->value, wik_constant);
        return;
    case dik_bitwise_copy:
        out->add(d->value, wik_expr);
        return;
    case dik_lambda:
        if (b->enter_constants || (d->flags & dif_aggregate_constant))
            out->add(d->value, wik_constant);
        else if (enters_constant(static_cast<a_constant*>(d->value), b))
            out->add(d->value, wik_constant);
        return;
    default: // none, zero
        return;
    }
}

a_scope* innermost_function_scope()
{
    if (scope_stack == nullptr || depth_innermost_function_scope < 0)
        return nullptr;
    return scope_stack[depth_innermost_function_scope].il_scope;
}

void* word(const an_il_word& w)
{
    return w.pointer;
}

void add_statement_children(a_statement* s, const an_expr_or_stmt_traversal_block* b, a_children* out)
{
    unsigned char kind = statement_kind(s);
    VYQ_CHECK(kind < stmk_last, "traverse_statement: bad statement kind");
    void* v1 = word(s->variant_1);
    void* v2 = word(s->variant_2);
    switch (kind) {
    case 0:
        out->add(required(s->expr, "traverse_statement: no expression"), wik_expr);
        return;
    case 1:
    case 3:
    case 4:
        out->add(s->expr, wik_expr);
        out->add(v1, wik_statement);
        out->add(v2, wik_statement);
        return;
    case 2: {
        out->add(required(s->expr, "traverse_statement: no condition"), wik_expr);
        auto* pair = static_cast<a_stmt_pair*>(required(v1, "traverse_statement: no statement pair"));
        out->add(pair->statements[0], wik_statement);
        out->add(pair->statements[1], wik_statement);
        return;
    }
    case 5:
    case 16:
        out->add(required(s->expr, "traverse_statement: no controlling expr"), wik_expr);
        out->add(v1, wik_statement);
        return;
    case 8:
    case 44:
        if (v1 != nullptr)
            out->add(v1, wik_dynamic_init);
        else if (kind == 8)
            out->add(s->expr, wik_expr);
        else
            out->add(required(s->expr, "traverse_statement: result without value"), wik_expr);
        return;
    case 10:
        out->add(s->expr, wik_expr);
        return;
    case 11: {
        out->add(v1, wik_statement_list);
        a_scope* function_scope = innermost_function_scope();
        if (function_scope != nullptr && function_scope->body == s)
            out->add(function_scope->local_expr_node_refs, wik_local_refs, false);
        return;
    }
    case 12:
        out->add(v1, wik_statement);
        out->add(required(s->expr, "traverse_statement: do without condition"), wik_expr);
        return;
    case 13: {
        auto* f = static_cast<a_for_loop_supplement*>(required(v2, "traverse_statement: for supplement"));
        out->add(f->words[for_init_word], wik_statement);
        out->add(s->expr, wik_expr);
        out->add(v1, wik_statement);
        out->add(f->words[for_increment_word], wik_expr);
        return;
    }
    case 14: {
        VYQ_CHECK(s->expr == nullptr, "traverse_statement: range-based for expr");
        auto* r = static_cast<a_range_based_for_loop*>(required(v2, "traverse_statement: range-for supplement"));
        for (unsigned k = 0; k < 4; ++k)
            out->add(reinterpret_cast<void*>(r->words[range_for_first_variable_word + k]), wik_variable_init, false);
        for (unsigned k = 0; k < 2; ++k)
            out->add(reinterpret_cast<void*>(r->words[range_for_first_expr_word + k]), wik_expr, false);
        out->add(v1, wik_statement);
        return;
    }
    case 15: {
        auto* c = static_cast<a_switch_case_entry*>(v2);
        if (b->enter_constants && c != nullptr && c->value != nullptr) {
            out->add(c->value, wik_constant);
            out->add(c->upper_bound, wik_constant);
        }
        return;
    }
    case 17:
        out->add(required(v1, "traverse_statement: no initialisation"), wik_dynamic_init);
        return;
    case 18: {
        auto* a = static_cast<an_asm_entry*>(v1);
        if (a != nullptr)
            out->add(a->operands, wik_asm_operands);
        return;
    }
    case 19: {
        auto* t = static_cast<a_try_supplement*>(required(v1, "traverse_statement: try supplement"));
        out->add(required(t->words[try_statement_word], "traverse_statement: try statement"), wik_statement);
        out->add(t->words[try_handlers_word], wik_handlers);
        return;
    }
    case 21: {
        auto* d = static_cast<a_vla_dimension*>(required(v1, "traverse_statement: VLA dimension"));
        out->add(required(d->word, "traverse_statement: VLA dimension expr"), wik_expr);
        return;
    }
    case 42:
        out->add(required(s->expr, "traverse_statement: goto target"), wik_expr);
        return;
    case 26:
    case 39:
    case 40:
    case 41: {
        VYQ_CHECK(s->expr == nullptr, "traverse_statement: pragma expr slot");
        auto* arg = static_cast<an_expr_node*>(required(v1, "traverse_statement: pragma argument"));
        VYQ_CHECK(arg->next == nullptr, "traverse_statement: pragma arguments");
        out->add(arg, wik_expr);
        out->add(required(word(s->variant_3), "traverse_statement: governed statement"), wik_statement);
        return;
    }
    default:
        if ((kind >= 24 && kind <= 25) || (kind >= 27 && kind <= 38))
            out->add(required(word(s->variant_3), "traverse_statement: governed statement"), wik_statement);
        // 6, 7, 9, 20, 22, 23, 43: nothing below them
        return;
    }
}

// The type of a class member template-parameter constant's class, for the type call-back.
a_type* member_class_type(const a_constant* c)
{
    a_scope* parent = c->source_corresp.parent_scope;
    return parent != nullptr && scope_kind(parent) == sck_class ? static_cast<a_type*>(parent->assoc) : nullptr;
}

// The pre call-back of an entry, then its post step; false when its sub-entries are not walked
// (the walk was stopped, or the call-back skipped them).
template <class T>
bool enter(T* entry, void (*pre)(T*, an_expr_or_stmt_traversal_block*), a_walk_item_kind post, a_walk_stack* stack,
           an_expr_or_stmt_traversal_block* b)
{
    if (pre != nullptr) {
        pre(entry, b);
        if (b->terminate_traversal)
            return false;
    }
    stack->push(entry, post);
    if (b->skip_children) {
        b->skip_children = 0;
        return false;
    }
    return true;
}

template <class T>
void leave(void* entry, void (*post)(T*, an_expr_or_stmt_traversal_block*), an_expr_or_stmt_traversal_block* b)
{
    if (post != nullptr && !b->terminate_traversal)
        post(static_cast<T*>(entry), b);
}

void run(a_walk_stack* stack, an_expr_or_stmt_traversal_block* b)
{
    while (!stack->empty()) {
        a_walk_item item = stack->pop();
        if (item.tested && b->terminate_traversal)
            continue;
        a_children children;
        switch (item.kind) {
        case wik_expr: {
            auto* e = static_cast<an_expr_node*>(item.entry);
            if (b->type_func != nullptr) {
                b->type_func(e->type, b);
                if (b->terminate_traversal)
                    continue;
            }
            if (!enter(e, b->expr_node_func, wik_post_expr, stack, b))
                continue;
            if (b->addressing_subtree_only)
                add_addressing_children(e, b, &children);
            else
                add_expr_children(e, b, &children);
            break;
        }
        case wik_constant: {
            auto* c = static_cast<a_constant*>(item.entry);
            if (c->expr != nullptr && b->enter_constant_exprs) {
                stack->push(c->expr, wik_expr, false);
                continue;
            }
            if (b->type_func != nullptr && c->type != nullptr) {
                b->type_func(c->type, b);
                if (b->terminate_traversal)
                    continue;
            }
            if (!enter(c, b->constant_func, wik_post_constant, stack, b))
                continue;
            add_constant_children(c, b, &children);
            break;
        }
        case wik_dynamic_init: {
            auto* d = static_cast<a_dynamic_init*>(item.entry);
            if (!enter(d, b->dynamic_init_func, wik_post_dynamic_init, stack, b))
                continue;
            add_dynamic_init_children(d, b, &children);
            break;
        }
        case wik_statement: {
            auto* s = static_cast<a_statement*>(item.entry);
            if (!enter(s, b->statement_func, wik_post_statement, stack, b))
                continue;
            add_statement_children(s, b, &children);
            break;
        }
        case wik_type:
            if (b->type_func != nullptr)
                b->type_func(static_cast<a_type*>(item.entry), b);
            continue;
        case wik_expr_list: {
            auto* e = static_cast<an_expr_node*>(item.entry);
            stack->push(e->next, wik_expr_list);
            stack->push(e, wik_expr, item.tested);
            continue;
        }
        case wik_constant_list: {
            auto* c = static_cast<a_constant*>(item.entry);
            stack->push(c->next, wik_constant_list);
            stack->push(c, wik_constant, item.tested);
            continue;
        }
        case wik_statement_list: {
            auto* s = static_cast<a_statement*>(item.entry);
            stack->push(s->next, wik_statement_list);
            stack->push(s, wik_statement, item.tested);
            continue;
        }
        case wik_template_args: {
            auto* a = static_cast<a_template_arg*>(item.entry);
            stack->push(a->next, wik_template_args);
            if (a->kind == tak_type)
                stack->push(a->value.type, wik_type, item.tested);
            else if (a->kind == tak_constant)
                stack->push(a->value.constant, wik_constant, item.tested);
            continue;
        }
        case wik_handlers: {
            auto* h = static_cast<a_handler*>(item.entry);
            stack->push(h->next, wik_handlers);
            stack->push(required(h->block, "traverse_statement: handler block"), wik_statement);
            stack->push(h->dynamic_init, wik_dynamic_init, item.tested);
            continue;
        }
        case wik_asm_operands: {
            auto* o = static_cast<an_asm_operand*>(item.entry);
            stack->push(o->next, wik_asm_operands);
            stack->push(o->expr, wik_expr, item.tested);
            continue;
        }
        case wik_local_refs: {
            auto* r = static_cast<a_local_expr_node_ref*>(item.entry);
            stack->push(r->next, wik_local_refs, false);
            stack->push(r->expr, wik_expr, false);
            continue;
        }
        case wik_variable_init: {
            auto* v = static_cast<a_variable*>(item.entry);
            if (v->init_kind == 0 || v->initializer == nullptr)
                continue;
            VYQ_CHECK(v->init_kind == 2, "traverse_variable_init: not dynamic");
            stack->push(v->initializer, wik_dynamic_init, false);
            continue;
        }
        case wik_template_param_class: {
            auto* c = static_cast<a_constant*>(item.entry);
            if (b->result == 0 && (c->source_corresp.flags & scf_class_member) && b->type_func != nullptr)
                stack->push(member_class_type(c), wik_type, false);
            continue;
        }
        case wik_post_expr:
            leave(item.entry, b->expr_node_post_func, b);
            continue;
        case wik_post_constant:
            leave(item.entry, b->constant_post_func, b);
            continue;
        case wik_post_dynamic_init:
            leave(item.entry, b->dynamic_init_post_func, b);
            continue;
        case wik_post_statement:
            leave(item.entry, b->statement_post_func, b);
            continue;
        }
        children.push_onto(stack);
    }
}

void walk(void* entry, a_walk_item_kind kind, an_expr_or_stmt_traversal_block* block)
{
    a_walk_stack stack;
    stack.push(entry, kind, false);
    run(&stack, block);
}

} // namespace

an_expr_or_stmt_traversal_block* clear_expr_or_stmt_traversal_block(an_expr_or_stmt_traversal_block* block)
{
    *block = an_expr_or_stmt_traversal_block{};
    return block;
}

void traverse_expr(an_expr_node* e, an_expr_or_stmt_traversal_block* block)
{
    walk(e, wik_expr, block);
}

void traverse_expr_list(an_expr_node* first, an_expr_or_stmt_traversal_block* block)
{
    walk(first, wik_expr_list, block);
}

void traverse_constant(a_constant* c, an_expr_or_stmt_traversal_block* block)
{
    walk(c, wik_constant, block);
}

void traverse_dynamic_init(a_dynamic_init* d, an_expr_or_stmt_traversal_block* block)
{
    walk(d, wik_dynamic_init, block);
}

void traverse_statement(a_statement* s, an_expr_or_stmt_traversal_block* block)
{
    walk(s, wik_statement, block);
}

void traverse_statement_list(a_statement* first, an_expr_or_stmt_traversal_block* block)
{
    walk(first, wik_statement_list, block);
}
