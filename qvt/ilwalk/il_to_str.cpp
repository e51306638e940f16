// IL to text: the output control block, numbers, the spellings of kinds and qualifiers,
// template argument lists, names and their qualifiers.
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/ilwalk/il_to_str_names.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/ilwalk/il_to_str_out.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"

// ---- The block ------------------------------------------------------------------------------
void clear_il_to_str_output_control_block(an_il_to_str_output_control_block* block)
{
    *block = an_il_to_str_output_control_block{};
    block->display_template_typedefs = 1;
}

void form_num(long value, an_il_to_str_output_control_block* block)
{
    // The magnitude is taken unsigned: negating the most negative long overflows.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    if (value < 0)
        il_out("-", block);
    char digits[24];
    f_unsigned_to_string_buf(magnitude, digits);
    il_out(digits, block);
}

void put_str_to_temp_text_buffer_octl(const char* text, an_il_to_str_output_control_block*)
{
    put_str_to_temp_text_buffer(text);
}

void put_str_into_text_buffer(const char* text, an_il_to_str_output_control_block* block)
{
    f_add_string_to_text_buffer(static_cast<a_text_buffer*>(block->client_data), text);
}

// ---- Spellings of kinds and qualifiers ------------------------------------------------------
const char* int_type_name(a_type* t)
{
    if (t == nullptr || type_kind(t) != tk_integer)
        fe_assert_fail("int_type_name_full: not an integer type", "");
    return int_kind_name((int)(t->part.integer.word >> itf_kind_shift));
}

const char* float_kind_name(unsigned kind)
{
    static const char* const names[] = {"float", "double", "long double", "__float80", "__float128"};
    return kind < sizeof(names) / sizeof(names[0]) ? names[kind] : "**BAD-FLOAT-KIND**";
}

void form_int_type_name(a_type* t, an_il_to_str_output_control_block* block)
{
    if (t == nullptr || type_kind(t) != tk_integer)
        fe_assert_fail("int_type_name_full: not an integer type", "");
    unsigned kind = t->part.integer.word >> itf_kind_shift;
    const char* text;
    if (block->old_c_output && (kind == ik_signed_char || (kind == ik_unsigned_char && !il_header.plain_chars_are_signed)))
        text = "char";
    else if (block->compilable_output && kind == ik_unsigned_int)
        text = "unsigned";
    else
        text = int_type_name(t);
    if (text[0] == '*')
        internal_error("form_int_type_name: bad integer kind");
    il_out(text, block);
}

void form_type_qualifier(unsigned qualifiers, long, int trailing_space, an_il_to_str_output_control_block* block)
{
    if (block->old_c_output)
        return;
    const char* restrict_text = gnu_mode ? "__restrict__" : "restrict";
    struct {
        unsigned bit;
        const char* text;
        bool in_compilable;
    } const order[] = {
        {tq_atomic, "_Atomic", true},       {tq_const, "const", true},
        {tq_volatile, "volatile", true},    {tq_restrict, restrict_text, false},
        {0x10, "_Nullable", false},         {0x20, "_Nonnull", false},
        {0x40, "_Null_unspecified", false},
    };
    int written = 0;
    for (const auto& q : order) {
        if ((qualifiers & q.bit) == 0 || (block->compilable_output && !q.in_compilable))
            continue;
        if (written)
            il_out(" ", block);
        il_out(q.text, block);
        written = 1;
    }
    if (written && trailing_space)
        il_out(" ", block);
}

// ---- Template arguments ---------------------------------------------------------------------
void form_a_template_arg(a_template_arg* arg, an_il_to_str_output_control_block* block)
{
    switch (arg->kind) {
    case tak_type:
        if (arg->value.type == nullptr) {
            if (block->compilable_output)
                fe_assert_fail("form_a_template_arg: null type", "");
            il_out("<null-type>", block);
        } else {
            form_type(arg->value.type, block);
        }
        break;
    case tak_constant: {
        unsigned char saved = block->in_template_arg;
        block->in_template_arg = 1;
        a_constant* c = arg->value.constant;
        if (c == nullptr) {
            if ((arg->flags & taf_operand_form) == 0)
                fe_assert_fail("form_a_template_arg: no constant", "");
            if (block->compilable_output)
                fe_assert_fail("form_a_template_arg: expression arg", "");
            il_out("<expression>", block);
        } else {
            // The originating expression of a constant is the IL's; by value, it is hidden
            // for the duration and put back on every path below.
            an_expr_node* saved_expr = c->expr;
            if (block->template_args_by_value)
                c->expr = nullptr;
            int parenthesise = block->compilable_output &&
                               (block->template_arg_constant_callback == nullptr ||
                                block->template_arg_constant_callback(c) != 0);
            form_constant(c, parenthesise, block);
            c->expr = saved_expr;
        }
        block->in_template_arg = saved;
        break;
    }
    case tak_template:
        if (block->template_name_callback != nullptr)
            block->template_name_callback(arg->value.template_entity, iek_template);
        else
            form_name(arg->value.template_entity, iek_template, block);
        break;
    case tak_start_of_pack:
        break;
    default:
        fe_assert_fail("form_a_template_arg: bad kind", "");
    }
}

void form_template_args(a_template_arg* args, an_il_to_str_output_control_block* block)
{
    if (block->omit_template_args || args == nullptr)
        return;
    unsigned char saved = block->in_template_arg;
    block->in_template_arg = 0;
    il_out(block->compilable_output ? "< " : "<", block);
    while (args != nullptr && args->kind == tak_start_of_pack)
        args = args->next;
    int first = 1;
    for (; args != nullptr; args = args->next) {
        if (args->kind == tak_start_of_pack)
            continue;
        if (!first)
            il_out(", ", block);
        form_a_template_arg(args, block);
        first = 0;
    }
    il_out(block->compilable_output ? "> " : ">", block);
    block->in_template_arg = saved;
}

// ---- Names and qualifiers -------------------------------------------------------------------
static const char* source_name(const void* entity)
{
    auto* sc = static_cast<const a_source_correspondence*>(entity);
    return (sc->flags & scf_use_second_name) != 0 ? sc->second_name : sc->name;
}

static int il_is_c()
{
    return il_header.il_is_c_level != 0;
}

void form_unqualified_name(void* entity, an_il_entry_kind kind, an_il_to_str_output_control_block* block)
{
    const char* name = source_name(entity);
    if (name != nullptr) {
        il_out(name, block);
    } else {
        if (block->compilable_output)
            fe_assert_fail("form_unqualified_name: unnamed entity", "");
        il_out("<unnamed>", block);
    }
    if (il_is_c() || block->omit_template_args || kind != iek_type)
        return;
    auto* t = static_cast<a_type*>(entity);
    if (type_kind(t) >= tk_class && type_kind(t) <= tk_union && (t->part.class_type.flags3a & ctf_template_instance) != 0 &&
        t->part.class_type.supplement != nullptr)
        form_template_args(t->part.class_type.supplement->template_args, block);
}

void form_namespace_qualifier(a_namespace* ns, an_il_to_str_output_control_block* block)
{
    if ((ns->flags & nsf_alias) == 0) {
        a_scope* parent = ns->source_corresp.parent_scope;
        if (parent != nullptr && scope_kind(parent) == sck_namespace && parent->assoc != nullptr)
            form_namespace_qualifier(static_cast<a_namespace*>(parent->assoc), block);
    }
    const char* name = source_name(ns);
    if (name != nullptr) {
        il_out(name, block);
    } else {
        if (block->compilable_output)
            fe_assert_fail("form_namespace_qualifier: unnamed", "");
        il_out("<unnamed", block);
        il_out(">", block);
    }
    il_out("::", block);
}

void form_class_qualifier(a_type* class_type, int data_member, an_il_to_str_output_control_block* block)
{
    if (block->class_qualifier_callback != nullptr) {
        block->class_qualifier_callback(class_type, data_member);
        return;
    }
    if (class_type->part.class_type.supplement == nullptr)
        fe_assert_fail("form_class_qualifier: missing supplement", "");
    form_qualifier(class_type->source_corresp.parent_scope, block);
    // An anonymous union or struct contributes no name of its own.
    if (source_name(class_type) == nullptr)
        return;
    form_unqualified_name(class_type, iek_type, block);
    il_out("::", block);
}

void form_qualifier(a_scope* scope, an_il_to_str_output_control_block* block)
{
    if (scope == nullptr || scope->assoc == nullptr)
        return;
    switch (scope_kind(scope)) {
    case sck_namespace:
        form_namespace_qualifier(static_cast<a_namespace*>(scope->assoc), block);
        break;
    case sck_class:
        form_class_qualifier(static_cast<a_type*>(scope->assoc), 0, block);
        break;
    case sck_scoped_enum: {
        auto* owner = static_cast<a_type*>(scope->assoc);
        if (block->entity_qualifier_callback != nullptr) {
            block->entity_qualifier_callback(owner);
        } else {
            form_qualifier(owner->source_corresp.parent_scope, block);
            form_unqualified_name(owner, iek_type, block);
            il_out("::", block);
        }
        break;
    }
    default:
        break;
    }
}

void form_class_or_namespace_qualifier(int is_class, void* class_or_namespace, an_il_to_str_output_control_block* block)
{
    if (is_class)
        form_class_qualifier(static_cast<a_type*>(class_or_namespace), 0, block);
    else if (class_or_namespace != nullptr)
        form_namespace_qualifier(static_cast<a_namespace*>(class_or_namespace), block);
}

void form_name(void* entity, an_il_entry_kind kind, an_il_to_str_output_control_block* block)
{
    if (block->name_callback != nullptr) {
        block->name_callback(entity, kind);
        return;
    }
    if (block->compilable_output)
        fe_assert_fail("form_name: doesn't handle compilable output", "");
    if (!il_is_c())
        form_qualifier(static_cast<a_source_correspondence*>(entity)->parent_scope, block);
    form_unqualified_name(entity, kind, block);
}

void form_tag_reference(a_type* t, an_il_to_str_output_control_block* block)
{
    if (block->name_callback != nullptr) {
        block->name_callback(t, iek_type);
        return;
    }
    if (!il_is_c() && source_name(t) != nullptr) {
        form_name(t, iek_type, block);
        return;
    }
    const char* keyword;
    switch (type_kind(t)) {
    case tk_integer:
        keyword = "enum";
        break;
    case tk_class:
        keyword = "class";
        break;
    case tk_struct:
        keyword = "struct";
        break;
    case tk_union:
        keyword = "union";
        break;
    default:
        fe_assert_fail("form_tag_kind: bad type kind", "");
    }
    il_out(keyword, block);
    il_out(" ", block);
    form_name(t, iek_type, block);
}

void form_vector_type_attribute(a_type* t, int* written, an_il_to_str_output_control_block* block)
{
    if (t == nullptr || type_kind(t) != tk_vector)
        fe_assert_fail("form_vector_type_attribute: no vector", "");
    if (*written)
        il_out(" ", block);
    il_out("__attribute((vector_size(", block);
    // Only a dependent size is kept as written; a known one is the size in bytes, which is
    // what vector_size takes (the count the IL keeps is of elements).
    if (t->part.vector.count != nullptr && t->part.vector.count->kind == ck_template_param) {
        form_constant(t->part.vector.count, 0, block);
    } else {
        set_type_size(t);
        form_num(static_cast<long>(t->size), block);
    }
    il_out(")))", block);
    *written = 1;
}

// ---- Lifecycle ------------------------------------------------------------------------------
// The template parameter map: what to write in place of a template parameter. Nothing in this
// system fills it, so it keeps its shape (none) from unit to unit.
struct a_template_param_map_level {
    unsigned count;
    void** entities;
};
static a_template_param_map_level* template_param_map;
static int template_param_map_max_level;

void* source_corresp_for_template_param(int position, int level)
{
    if (template_param_map == nullptr || level < 1 || level > template_param_map_max_level || position < 1 ||
        static_cast<unsigned>(position) > template_param_map[level - 1].count)
        return nullptr;
    return template_param_map[level - 1].entities[position - 1];
}

void il_to_str_one_time_init()
{
    template_param_map = nullptr;
    template_param_map_max_level = 0;
}

void il_to_str_init()
{
    for (int level = 0; level < template_param_map_max_level; level++)
        for (unsigned i = 0; i < template_param_map[level].count; i++)
            template_param_map[level].entities[i] = nullptr;
}
