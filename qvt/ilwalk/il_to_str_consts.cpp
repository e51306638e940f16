// IL to text: constants (integers with their suffixes and casts, characters and strings,
// floating values, addresses, aggregates) and the few expressions that types and template
// arguments hold. Binary128 text differs by build (VYQ_FRIMO32): see form_float_constant.
#include <cstdio>
#include <cstring>
#include <quadmath.h>

#include "qvt/constfold/const_ints.h"
#include "qvt/constfold/float_pt.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/ilwalk/il_to_str_out.h"
#include "qvt/types/type_queries.h"
#include "support/pending.h"

static int il_is_cplusplus()
{
    return il_header.il_is_c_level == 0;
}

static a_type* bare_type(a_type* t)
{
    return t != nullptr ? skip_typerefs_not_dependent_decltypes(t) : nullptr;
}

static int integer_kind_of(a_type* t)
{
    t = bare_type(t);
    return t != nullptr && type_kind(t) == tk_integer ? static_cast<int>(t->part.integer.word >> itf_kind_shift) : -1;
}

// ---- Characters and strings ------------------------------------------------------------------
int form_char(char c, an_il_to_str_output_control_block* block)
{
    // Printability is the C locale's, from the byte value: the host's locale and the sign of
    // its char must not change the text.
    unsigned char byte = static_cast<unsigned char>(c);
    char text[8];
    const char* escape = nullptr;
    switch (byte) {
    case '"':
        escape = "\\\"";
        break;
    case '\'':
        escape = "\\'";
        break;
    case '\\':
        escape = "\\\\";
        break;
    case '?':
        escape = block->compilable_output && !block->old_c_output ? "\\?" : "?";
        break;
    case 7:
        if (!block->lowered_output && !block->old_c_output)
            escape = "\\a";
        break;
    case 8:
        escape = "\\b";
        break;
    case 9:
        escape = block->leave_tabs_unescaped ? "\t" : "\\t";
        break;
    case 10:
        escape = "\\n";
        break;
    case 11:
        escape = "\\v";
        break;
    case 12:
        escape = "\\f";
        break;
    case 13:
        escape = "\\r";
        break;
    default:
        if (byte >= 0x20 && byte <= 0x7e) {
            text[0] = static_cast<char>(byte);
            text[1] = '\0';
            escape = text;
        }
        break;
    }
    if (escape == nullptr) {
        // The target's string characters are bytes.
        snprintf(text, sizeof text, "\\%03o", byte & 0xffu);
        escape = text;
    }
    il_out_lit(escape, block);
    return static_cast<int>(strlen(escape));
}

static const char* const char_kind_prefixes[] = {"", "L", "u8", "u", "U"};

static void form_string_constant(a_constant* c, an_il_to_str_output_control_block* block)
{
    unsigned char_kind = c->flags >> cf_string_char_kind_shift;
    if (char_kind >= sizeof(char_kind_prefixes) / sizeof(char_kind_prefixes[0]))
        fe_assert_fail("form_constant: bad string kind", "");
    const char* prefix = char_kind_prefixes[char_kind];
    unsigned long size = char_kind == 0 ? 1 : character_size(static_cast<int>(char_kind));
    unsigned long count = c->variant.string.length / size; // characters, the terminator included
    const char* text = c->variant.string.text;
    int may_split = block->compilable_output && !block->old_c_output && !block->keep_long_strings_whole;
    il_out_lit(prefix, block);
    il_out_lit("\"", block);
    long since_split = 0;
    for (unsigned long i = 0; i + 1 < count; i++) {
        if (!block->compilable_output && count > 25 && i > 20) {
            il_out_lit("...", block);
            break;
        }
        if (may_split && since_split >= 128) {
            il_out_lit("\" ", block);
            il_out_lit(prefix, block);
            il_out_lit("\"", block);
            since_split = 0;
        }
        if (char_kind == 0) {
            since_split += form_char(text[i], block);
        } else {
            char hex[24];
            unsigned long long ch = extract_character_from_string(text + i * size, static_cast<int>(size));
            snprintf(hex, sizeof hex, "\\x%llx", ch);
            il_out_lit(hex, block);
            since_split += static_cast<long>(strlen(hex));
        }
    }
    il_out_lit("\"", block);
}

// ---- Integers -------------------------------------------------------------------------------
static void write_cast_open(a_type* t, int parenthesise, an_il_to_str_output_control_block* block)
{
    if (parenthesise)
        il_out("(", block);
    form_general_cast(t, 0, block);
}

#ifndef VYQ_FRIMO32
// (type)((type)high<<64 | (type)low): a 128-bit value has no literal of its own.
static void form_int128_constant(a_constant* c, int is_signed, an_il_to_str_output_control_block* block)
{
    int hex = (c->flags & cf_non_decimal) != 0;
    an_integer_value high = c->variant.integer_value;
    an_integer_value low = c->variant.integer_value;
    shift_right_integer_value(&high, 64, is_signed, 1);
    an_integer_value mask;
    make_integer_value_mask(&mask, 64);
    and_integer_values(&low, &mask);
    an_integer_text text;
    il_out("(", block);
    form_cast(c->type, block);
    an_integer_value zero{};
    if (cmp_integer_values(&high, is_signed, &zero, is_signed) != 0) {
        il_out_lit(str_for_integer_value(&high, is_signed, hex, 16, &text), block);
        il_out("<<64 | ", block);
        form_cast(c->type, block);
    }
    il_out_lit(str_for_integer_value(&low, is_signed, hex, 16, &text), block);
    il_out(")", block);
}
#endif

void form_integer_constant(a_constant* c, int cast_written, int parenthesise, an_il_to_str_output_control_block* block)
{
    if (c->kind != ck_integer)
        fe_assert_fail("form_integer_constant: not an integer", "");
    a_type* t = bare_type(c->type);
    int kind = integer_kind_of(c->type);
    int is_signed = int_constant_is_signed(c);
#ifndef VYQ_FRIMO32
    if (block->compilable_output && (kind == ik_int128 || kind == ik_unsigned_int128)) {
        form_int128_constant(c, is_signed, block);
        return;
    }
#endif
    an_integer_value zero{};
    int negative = is_signed && cmp_integer_values(&c->variant.integer_value, 1, &zero, 1) < 0;
    int close_cast = 0;
    if (!cast_written && t != nullptr) {
        int is_enum = type_kind(t) == tk_integer && (t->part.integer.word & itf_enum) != 0;
        if ((is_enum && !(block->lowered_output && block->old_c_output)) ||
            (kind >= 0 && kind < ik_int && !block->no_narrow_integer_casts) || (!is_signed && block->old_c_output)) {
            write_cast_open(c->type, parenthesise, block);
            close_cast = parenthesise;
            if (negative)
                parenthesise = 1;
        }
    }
    int close_negative = negative && parenthesise;
    if (close_negative)
        il_out("(", block);
    // The most negative value has no literal: its successor minus one keeps the text a valid
    // constant expression of the same type.
    an_integer_value value = c->variant.integer_value;
    int minus_one = 0;
    if (negative && block->compilable_output) {
        an_integer_value magnitude = value;
        int overflow = 0;
        negate_integer_value(&magnitude, &overflow);
        if (overflow || (kind >= 0 && !le_max_integer_value_of_kind(&magnitude, 1, static_cast<unsigned char>(kind)))) {
            incr_integer_value(&value);
            minus_one = 1;
        }
    }
    an_integer_text text;
    a_constant copy = *c;
    copy.variant.integer_value = value;
    il_out_lit(block->compilable_output ? str_for_integer_constant(&copy, &text)
                                        : decimal_str_for_integer_constant(&copy, &text),
               block);
    if (!block->bare_constant_text) {
        if (!is_signed && !block->old_c_output)
            il_out_lit("U", block);
        if (kind == ik_long || kind == ik_unsigned_long)
            il_out_lit("L", block);
        else if (kind == ik_long_long || kind == ik_unsigned_long_long)
            il_out_lit("LL", block);
    }
    if (minus_one)
        il_out("-1", block);
    if (close_negative)
        il_out(")", block);
    if (close_cast)
        il_out(")", block);
}

static void form_integer_like(a_constant* c, int parenthesise, an_il_to_str_output_control_block* block)
{
    a_type* t = bare_type(c->type);
    int is_enum_type = t != nullptr && type_kind(t) == tk_integer && (t->part.integer.word & itf_enum) != 0;
    if (is_enum_type && c->source_corresp.name != nullptr && !(block->lowered_output && block->old_c_output)) {
        // An enumerator is named through the scope of its enumeration, lent for the duration.
        a_source_correspondence* sc = &c->source_corresp;
        a_scope* saved_scope = sc->parent_scope;
        unsigned saved_flags = sc->flags;
        if (saved_scope == nullptr) {
            sc->parent_scope = t->source_corresp.parent_scope;
            sc->flags = (sc->flags & ~scf_class_member) | (t->source_corresp.flags & scf_class_member);
        }
        form_name(c, iek_constant, block);
        sc->parent_scope = saved_scope;
        sc->flags = saved_flags;
        return;
    }
    if (!block->lowered_output) {
        if (t != nullptr && type_kind(t) == tk_nullptr) {
            il_out("nullptr", block);
            return;
        }
        if (il_is_cplusplus() && t != nullptr && type_kind(t) == tk_integer && (t->part.integer.word & itf_bool) != 0) {
            an_integer_value zero{};
            il_out(cmp_integer_values(&c->variant.integer_value, 0, &zero, 0) != 0 ? "true" : "false", block);
            return;
        }
        unsigned char_kind = c->flags >> cf_string_char_kind_shift;
        if (char_kind != 0 && char_kind < sizeof(char_kind_prefixes) / sizeof(char_kind_prefixes[0])) {
            int overflow = 0;
            char hex[48];
            snprintf(hex, sizeof hex, "%s'\\x%lx'", char_kind_prefixes[char_kind],
                     unsigned_value_of_integer_constant(c, &overflow));
            il_out_lit(hex, block);
            return;
        }
        int kind = integer_kind_of(c->type);
        if (il_is_cplusplus() && kind >= ik_char && kind <= ik_unsigned_char) {
            int close = 0;
            if (kind != ik_char) {
                write_cast_open(c->type, parenthesise, block);
                close = parenthesise;
            }
            int overflow = 0;
            il_out_lit("'", block);
            form_char(static_cast<char>(value_of_integer_constant(c, &overflow)), block);
            il_out_lit("'", block);
            if (close)
                il_out(")", block);
            return;
        }
    }
    form_integer_constant(c, 0, parenthesise, block);
}

// ---- Floating values ------------------------------------------------------------------------
static const char* float_suffix(a_float_kind kind)
{
    static const char* const suffixes[] = {"F", "", "L", "W", "Q"};
    return kind < sizeof(suffixes) / sizeof(suffixes[0]) ? suffixes[kind] : "";
}

void form_float_constant(const an_internal_float_value* v, a_float_kind kind, an_il_to_str_output_control_block* block)
{
    const char* suffix = float_suffix(kind);
    if (block->old_c_output && kind == fk_float) {
        il_out("(float)", block);
        suffix = "";
    }
    if (block->bare_constant_text)
        suffix = "";
    int pos_inf = 0, neg_inf = 0, is_nan = 0;
    a_float_text text;
    const char* number = fp_to_string(kind, v, &pos_inf, &neg_inf, &is_nan, &text);
    if (block->compilable_output && (pos_inf || neg_inf || is_nan)) {
        char special[40];
        snprintf(special, sizeof special, "(%s%s/0.0%s)", pos_inf ? "1.0" : neg_inf ? "-1.0" : "0.0", suffix, suffix);
        il_out(special, block);
        return;
    }
#ifdef VYQ_FRIMO32
    // Read again, a compilable text must give back the same bits: binary128 needs 36
    // significant digits, one more than the diagnostic text has.
    if (block->compilable_output && kind != fk_float && kind != fk_double &&
        !(pos_inf || neg_inf || is_nan || strcmp(number, "-0.0") == 0)) {
        quadmath_snprintf(text.chars, sizeof text.chars, "%.36Qg", fetch_host_fp_value(kind, v));
        if (!strchr(text.chars, '.') && !strchr(text.chars, 'e'))
            strcat(text.chars, ".0");
        number = text.chars;
    }
#endif
    if (suffix[0] != '\0') {
        il_out_lit(number, block);
        il_out_lit(suffix, block);
    } else {
        il_out(number, block);
    }
}

static a_float_kind float_kind_of(a_type* t)
{
    t = bare_type(t);
    return t != nullptr ? static_cast<a_float_kind>(t->part.floating.word >> 24) : fk_double;
}

// ---- Addresses ------------------------------------------------------------------------------
void form_address_constant(a_constant* c, int reference, int parenthesise, an_il_to_str_output_control_block* block)
{
    const auto& a = c->variant.address;
    a_type* base_type = nullptr;
    an_il_entry_kind entity_kind = iek_none;
    switch (a.base_kind) {
    case abk_routine:
        base_type = static_cast<a_routine*>(a.base)->type;
        entity_kind = iek_routine;
        break;
    case abk_variable:
        base_type = static_cast<a_variable*>(a.base)->type;
        entity_kind = iek_variable;
        break;
    case abk_constant:
        base_type = static_cast<a_constant*>(a.base)->type;
        entity_kind = iek_constant;
        break;
    case abk_label:
        entity_kind = iek_label;
        break;
    default:
        VYQ_PENDING("form_uuidof_reference");
    }
    a_type* pointer = bare_type(c->type);
    a_type* desired = pointer != nullptr && type_kind(pointer) == tk_pointer ? pointer->part.pointer.type : nullptr;
    a_type* object = bare_type(base_type);
    long offset = a.offset;
    int element = 0;
    long index = 0;
    // The walk into the object: an array of the desired type gives an element.
    if (object != nullptr && type_kind(object) == tk_array && desired != nullptr &&
        f_identical_types(bare_type(object->part.array.element_type), bare_type(desired), 0)) {
        a_type* et = bare_type(object->part.array.element_type);
        set_type_size(et);
        unsigned long size = et->size != 0 ? et->size : 1;
        if (offset % static_cast<long>(size) == 0) {
            element = 1;
            index = offset / static_cast<long>(size);
            offset = 0;
        }
    }
    int byte_offset = 0;
    long count = offset;
    if (offset != 0 && object != nullptr) {
        set_type_size(object);
        if (object->size != 0 && offset % static_cast<long>(object->size) == 0)
            count = offset / static_cast<long>(object->size);
        else
            byte_offset = 1;
    }
    int mismatch = !element && desired != nullptr && object != nullptr && a.base_kind != abk_routine &&
                   !f_identical_types(object, bare_type(desired), 0);
    int cast = offset != 0 || (mismatch && !block->in_template_arg);
    if (parenthesise && (cast || offset != 0))
        il_out("(", block);
    if (cast)
        form_general_cast(c->type, 0, block);
    if (offset != 0)
        il_out("(", block);
    if (byte_offset)
        il_out("(char *)", block);
    if (!reference && !block->bare_constant_text && a.base_kind != abk_routine)
        il_out(a.base_kind == abk_label ? "&&" : "&", block);
    if (entity_kind == iek_constant)
        form_constant(static_cast<a_constant*>(a.base), 0, block);
    else
        form_name(a.base, entity_kind, block);
    if (element) {
        il_out("[", block);
        form_num(index, block);
        il_out("]", block);
    }
    if (offset != 0) {
        il_out(count < 0 ? " " : " + ", block);
        form_num(count, block);
        il_out(")", block);
    }
    if (parenthesise && (cast || offset != 0))
        il_out(")", block);
}

// ---- Pointers to members --------------------------------------------------------------------
void form_pm_constant(a_constant* c, int, int parenthesise, an_il_to_str_output_control_block* block)
{
    const auto& pm = c->variant.ptr_to_member;
    if (pm.member == nullptr) {
        il_out("0", block);
        return;
    }
    // VYQ_PENDING("any_nonpublic_steps_in_derivation"): the casts along a base-class path come
    // with classes; the member is written as declared.
    an_il_entry_kind kind = (pm.flags & pmf_member_is_routine) != 0 ? iek_routine : iek_field;
    if (parenthesise)
        il_out("(", block);
    il_out("&", block);
    if (block->member_name_callback == nullptr || block->member_name_callback(c, pm.member, kind, 0, 0) == 0) {
        unsigned char saved = block->in_pm_member_name;
        block->in_pm_member_name = 1;
        form_name(pm.member, kind, block);
        block->in_pm_member_name = saved;
    }
    if (parenthesise)
        il_out(")", block);
}

// ---- Constants ------------------------------------------------------------------------------
void form_constant(a_constant* c, int parenthesise, an_il_to_str_output_control_block* block)
{
    // A client that renders expressions gets the one the constant was folded from.
    if (c->expr != nullptr && !block->lowered_output && block->expression_callback != nullptr) {
        block->expression_callback(c->expr, parenthesise == 0);
        return;
    }
    if (c->type == nullptr && c->kind != ck_init_repeat && c->kind != ck_designator)
        fe_assert_fail("form_constant: constant with null type", "");
    switch (c->kind) {
    case ck_error:
        if (block->compilable_output)
            fe_assert_fail("form_constant: error constant", "");
        il_out("<error-constant>", block);
        break;
    case ck_integer:
        form_integer_like(c, parenthesise, block);
        break;
    case ck_string:
        form_string_constant(c, block);
        break;
    case ck_float:
    case ck_imaginary:
        il_out("(", block);
        form_float_constant(&c->variant.float_value, float_kind_of(c->type), block);
        if (c->kind == ck_imaginary)
            il_out("*__I__", block);
        if (block->bare_constant_text)
            block->float_close_paren_owed = 1;
        else
            il_out(")", block);
        break;
    case ck_complex: {
        a_float_kind kind = float_kind_of(c->type);
        il_out("(", block);
        form_float_constant(&c->variant.complex_value->real, kind, block);
        il_out(" + ", block);
        form_float_constant(&c->variant.complex_value->imag, kind, block);
        il_out("*__I__", block);
        il_out(")", block);
        break;
    }
    case ck_address:
        form_address_constant(c, 0, parenthesise, block);
        break;
    case ck_label_difference:
        if (parenthesise)
            il_out("(", block);
        form_constant(c->variant.label_difference.first, 1, block);
        il_out(" - ", block);
        form_constant(c->variant.label_difference.second, 1, block);
        if (parenthesise)
            il_out(")", block);
        break;
    case ck_aggregate: {
        unsigned char saved = block->in_template_arg;
        a_type* t = bare_type(c->type);
        if (block->in_template_arg && t != nullptr && type_kind(t) >= tk_class && type_kind(t) <= tk_union) {
            form_name(t, iek_type, block);
            block->in_template_arg = 0;
        } else if (il_is_cplusplus() && !block->compilable_output) {
            form_type(c->type, block);
        }
        il_out("{", block);
        for (a_constant* e = c->variant.aggregate.first; e != nullptr; e = e->next) {
            form_constant(e, 1, block);
            if (e->next != nullptr && e->kind != ck_designator)
                il_out(", ", block);
        }
        il_out("}", block);
        block->in_template_arg = saved;
        break;
    }
    case ck_init_repeat:
        if (block->compilable_output)
            fe_assert_fail("form_constant: repeated initialiser", "");
        il_out("<", block);
        form_num(static_cast<long>(c->variant.init_repeat.count), block);
        il_out(" repetitions of ", block);
        form_constant(c->variant.init_repeat.constant, 1, block);
        il_out(">", block);
        break;
    case ck_designator: {
        unsigned df = c->variant.designator.flags;
        if ((df & (1u << 31)) != 0) {
            const char* name = (df & (1u << 30)) != 0
                                   ? static_cast<const char*>(c->variant.designator.designated)
                                   : static_cast<a_field*>(c->variant.designator.designated)->source_corresp.name;
            if (name == nullptr && block->compilable_output)
                fe_assert_fail("form_constant: unnamed field", "");
            il_out(".", block);
            il_out(name != nullptr ? name : "<unnamed>", block);
            il_out(" = ", block);
        } else {
            il_out("[", block);
            if ((df & (1u << 30)) != 0)
                form_constant(static_cast<a_constant*>(c->variant.designator.designated), 0, block);
            else
                form_num(reinterpret_cast<long>(c->variant.designator.designated), block);
            il_out("] = ", block);
        }
        break;
    }
    case ck_void:
        il_out("((void)0)", block);
        break;
    case ck_ptr_to_member:
        form_pm_constant(c, !block->compilable_output, parenthesise, block);
        break;
    case ck_dynamic_init:
        VYQ_PENDING("form_dynamic_init_constant");
    case ck_template_param:
        VYQ_PENDING("template-parameter constant rendering");
    default:
        fe_assert_fail("form_constant: bad constant kind", "");
    }
}

// ---- Expressions ----------------------------------------------------------------------------
void form_expression(an_expr_node* e, an_il_to_str_output_control_block* block)
{
    unsigned char saved = block->render_placeholder_types;
    block->render_placeholder_types = 0;
    if (block->expression_callback != nullptr) {
        block->expression_callback(e, 0);
    } else if (block->compilable_output) {
        fe_assert_fail("form_expression: compilable output", "");
    } else if (e == nullptr) {
        il_out("<NULL expression>", block);
    } else {
        switch (expr_node_kind(e)) {
        case enk_error:
            il_out("<error>", block);
            break;
        case enk_constant:
            form_constant(static_cast<a_constant*>(e->operand.pointer), 1, block);
            break;
        case enk_variable:
            form_name(e->operand.pointer, iek_variable, block);
            break;
        case enk_field:
            form_name(e->operand.pointer, iek_field, block);
            break;
        default:
            il_out("<expression>", block);
            break;
        }
    }
    block->render_placeholder_types = saved;
}
