// Constant values built in place in a constant entry.
#include "qvt/il/il_const_value.h"

#include <cstring>

#include "qvt/constfold/folding.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/ilwalk/il_side_effects.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_predicates.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

// c becomes an integer constant of the kind's shared type; the caller sets the value.
static an_integer_value* start_integer_constant(a_constant* c, an_integer_kind kind)
{
    clear_constant(c, ck_integer);
    c->type = integer_type(kind);
    return &c->variant.integer_value;
}

void set_integer_constant(a_constant* c, long value, an_integer_kind kind)
{
    set_integer_value(start_integer_constant(c, kind), value);
}

void set_integer_constant(a_constant* c, const an_integer_value& value, an_integer_kind kind)
{
    set_integer_value(start_integer_constant(c, kind), value);
}

void set_unsigned_integer_constant(a_constant* c, unsigned long value, an_integer_kind kind)
{
    set_unsigned_integer_value(start_integer_constant(c, kind), value);
}

void set_unsigned_integer_constant(a_constant* c, const an_integer_value& value, an_integer_kind kind)
{
    set_unsigned_integer_value(start_integer_constant(c, kind), value);
}

// c becomes the small int value converted to the type; whether the conversion could be folded
// does not matter to the callers, who want the value as the type holds it.
static void make_int_of_proper_type(long value, a_type* type, a_constant* c)
{
    set_integer_constant(c, value, ik_int);
    int not_folded = 0;
    type_change_constant(c, type, 1, 0, &not_folded, &error_position);
}

void make_zero_of_proper_type(a_type* type, a_constant* c)
{
    make_int_of_proper_type(0, type, c);
}

void make_one_of_proper_type(a_type* type, a_constant* c)
{
    make_int_of_proper_type(1, type, c);
}

static an_expr_node* make_int_expr(long value, a_type* type)
{
    a_constant* c = local_constant();
    make_int_of_proper_type(value, type, c);
    an_expr_node* e = alloc_node_for_constant(c);
    release_local_constant(&c);
    return e;
}

an_expr_node* make_zero_expr(a_type* type)
{
    return make_int_expr(0, type);
}

an_expr_node* make_one_expr(a_type* type)
{
    return make_int_expr(1, type);
}

void set_error_constant(a_constant* c)
{
    clear_constant(c, ck_error);
    c->type = error_type();
}

a_constant* alloc_error_constant()
{
    a_constant* c = fs_constant(ck_error);
    set_error_constant(c);
    return c;
}

a_dynamic_init* make_error_constant_dynamic_init()
{
    a_dynamic_init* d = alloc_dynamic_init(dik_constant);
    d->value = alloc_error_constant();
    return d;
}

static void set_address_constant(a_constant* c, an_address_base_kind base_kind, void* base, a_type* base_type)
{
    clear_constant(c, ck_address);
    c->variant.address.base_kind = base_kind;
    c->variant.address.base = base;
    c->type = make_pointer_type_full(base_type);
}

void set_constant_address_constant(a_constant* target, a_constant* c)
{
    VYQ_CHECK(target->kind == ck_error || target->kind == ck_string || target->kind == ck_aggregate,
              "set_constant_address_constant: bad target");
    set_address_constant(c, abk_constant, target, target->type);
}

void set_temporary_address_constant(a_constant* target, a_constant* c)
{
    VYQ_CHECK(target->type != nullptr && !is_incomplete_type(target->type),
              "set_temporary_address_constant: incomplete");
    set_address_constant(c, target->kind == ck_string ? abk_constant : abk_temporary, target, target->type);
}

static a_float_kind float_kind_of(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    return static_cast<a_float_kind>(t->part.floating.word >> 24);
}

int is_zero_constant(const a_constant* c)
{
    const auto& v = c->variant;
    switch (c->kind) {
    case ck_integer: {
        if (c->flags & cf_converted)
            return 0;
        for (unsigned short d : v.integer_value.digit)
            if (d != 0)
                return 0;
        return 1;
    }
    case ck_float:
    case ck_imaginary:
        return fp_is_zero_constant(float_kind_of(c->type), &v.float_value);
    case ck_complex: {
        a_float_kind kind = float_kind_of(c->type);
        return fp_is_zero_constant(kind, &v.complex_value->real) && fp_is_zero_constant(kind, &v.complex_value->imag);
    }
    case ck_label_difference: {
        const a_constant* x = v.label_difference.first;
        const a_constant* y = v.label_difference.second;
        return x->kind == ck_address && y->kind == ck_address && x->variant.address.base_kind == abk_label &&
               y->variant.address.base_kind == abk_label && x->variant.address.base == y->variant.address.base;
    }
    default:
        return 0;
    }
}

int is_ordinary_string_constant(const a_constant* c)
{
    return c->kind == ck_string && (c->flags >> cf_string_char_kind_shift) == 0;
}

int is_wide_string_constant(const a_constant* c)
{
    return c->kind == ck_string && (c->flags >> cf_string_char_kind_shift) == 1;
}

int is_enum_constant(const a_constant* c)
{
    if (c->kind == ck_template_param)
        return (c->flags & cf_declared_constant) && !(c->source_corresp.flags & scf_class_member);
    if (c->kind != ck_integer || c->type == nullptr)
        return 0;
    a_type* t = skip_typerefs_not_dependent_decltypes(c->type);
    if (type_kind(t) != tk_integer)
        return 0;
    if (il_header.C_dialect == C_dialect_cplusplus) // the enumeration's own type
        return (t->part.integer.word & itf_enum) != 0;
    // C: an int that refers to the enumeration its enumerator belongs to.
    const an_integer_type_supplement* s = t->part.integer.supplement;
    return !(t->part.integer.word & itf_enum) && s != nullptr && s->type != nullptr && is_enum_type(s->type);
}

unsigned long character_size(int char_kind)
{
    switch (char_kind) {
    case 0:
    case 2:
        return 1;
    case 1:
        return targ_sizeof_wchar_t;
    case 3:
        return targ_sizeof_char16_t;
    case 4:
        return targ_sizeof_char32_t;
    default:
        VYQ_ICE("character_size: bad character kind");
    }
}

unsigned long string_constant_length(const a_constant* c)
{
    return c->variant.string.length / character_size(int(c->flags >> cf_string_char_kind_shift));
}

// Element flags an aggregate takes on: an element partly initialised, an element with designators.
constexpr unsigned cf_partial_element = 1u << 11;
constexpr unsigned cf_has_designators = 1u << 15;
// The element records the base class or field it initialises.
constexpr unsigned cf_records_member = 1u << 4;
// An aggregate with an element that needs dynamic initialisation.
constexpr unsigned agf_dynamic_part = 1u << 31;
// A base-class entry's flag: it is named by an element.
constexpr unsigned bcf_named_by_element = 1u << 26;
// A field's flag: its elements record it.
constexpr unsigned ff_recorded_by_element = 1u << 13;

static void record_member(a_constant* element, void* member)
{
    element->flags |= cf_records_member;
    if (element->kind == ck_aggregate)
        element->variant.aggregate.member = member;
    else if (element->kind == ck_dynamic_init)
        element->variant.dynamic_init.member = member;
    else
        VYQ_ICE("add_constant_to_aggregate: bad element kind");
}

static int needs_dynamic_init(const a_constant* c)
{
    if (c->kind == ck_init_repeat && c->variant.init_repeat.constant != nullptr)
        c = c->variant.init_repeat.constant;
    return c->kind == ck_dynamic_init || (c->kind == ck_aggregate && (c->variant.aggregate.flags & agf_dynamic_part));
}

void add_constant_to_aggregate(a_constant* element, a_constant* aggregate, a_base_class* base, a_field* field)
{
    VYQ_CHECK(aggregate->kind == ck_aggregate, "add_constant_to_aggregate");
    VYQ_CHECK(base == nullptr || field == nullptr, "add_constant_to_aggregate: base and field");
    if (element->type != nullptr && is_class_struct_union_type(element->type)) {
        if (base != nullptr && (base->flags & bcf_named_by_element)) {
            VYQ_CHECK(element->flags & cf_member_is_base_class, "add_constant_to_aggregate: not a base");
            record_member(element, base);
        } else if (field != nullptr && (field->flags & ff_recorded_by_element)) {
            // An aggregate element records the field's symbol, a dynamic initialisation the field.
            record_member(element, element->kind == ck_aggregate ? static_cast<void*>(field->source_corresp.symbol)
                                                                 : static_cast<void*>(field));
        }
    }
    element->next = nullptr;
    auto& a = aggregate->variant.aggregate;
    if (a.last == nullptr)
        a.first = element;
    else
        a.last->next = element;
    a.last = element;
    aggregate->flags |= element->flags & (cf_partial_element | cf_has_designators);
    if (element->kind == ck_designator)
        aggregate->flags |= cf_has_designators;
    if (needs_dynamic_init(element))
        a.flags |= agf_dynamic_part;
}

// ---- Value initialisation ----------------------------------------------------------------

// Constant flag bits of an element that stands for a base class.
constexpr unsigned cf_base_element = 1u << 1 | cf_member_is_base_class;
// An aggregate none of whose members has an explicit element: partly initialised.
constexpr unsigned cf_partly_initialized = 1u << 11 | 1u << 12;
// A base-class entry of a direct base.
constexpr unsigned bcf_direct = 1u << 31;
// An unnamed field that takes no value: padding (bit 29) that is not a member (bit 27).
constexpr unsigned ff_padding = 1u << 29;
constexpr unsigned ff_padding_member = 1u << 27;

// Whether every field of the class is unnamed padding (so an empty aggregate is complete).
static int class_has_only_padding(a_type* t)
{
    for (a_field* f = t->part.class_type.fields; f != nullptr; f = f->next)
        if (f->source_corresp.name != nullptr || !(f->flags & ff_padding) || (f->flags & ff_padding_member))
            return 0;
    return 1;
}

int make_value_initialized_constant(a_type* type, a_constant* c)
{
    if (is_any_reference_type(type))
        return 0;
    if (is_scalar_type(type)) {
        make_zero_of_proper_type(type, c);
        return 1;
    }
    a_type* t = skip_typerefs_not_dependent_decltypes(type);
    if (type_kind(t) == tk_error) {
        set_error_constant(c);
        return 1;
    }
    int is_class = is_class_struct_union_type(t);
    if (!is_aggregate_type(t) && !is_vector_type(t)) {
        if (!is_class)
            return 0;
        // A class that is not an aggregate runs its constructors: the class symbol's
        // supplement and the generated default constructor tell whether that is trivial.
        VYQ_PENDING("class symbol supplement");
    }
    clear_constant(c, ck_aggregate);
    c->type = type;
    if (is_class) {
        a_class_type_supplement* s = t->part.class_type.supplement;
        for (a_base_class* b = s != nullptr ? s->base_classes : nullptr; b != nullptr; b = b->next) {
            if (!(b->flags & bcf_direct))
                continue;
            a_constant* element = alloc_constant(ck_error);
            if (!make_value_initialized_constant(b->type, element))
                return 0;
            element->flags |= cf_base_element;
            add_constant_to_aggregate(element, c, b, nullptr);
        }
    }
    if (!is_class || !class_has_only_padding(t))
        c->flags |= cf_partly_initialized;
    return 1;
}

// ---- Strings as aggregates of characters ---------------------------------------------------

static a_type* character_type(int char_kind)
{
    switch (char_kind) {
    case 0:
        return integer_type(plain_char_int_kind);
    case 1:
        return wchar_t_is_keyword ? eff_wchar_t_type() : integer_type(targ_wchar_t_int_kind);
    case 2:
        return char8_t_enabled ? eff_char8_t_type() : integer_type(an_integer_kind(2));
    case 3:
        return char16_t_and_char32_t_are_keywords ? eff_char16_t_type() : integer_type(targ_char16_t_int_kind);
    case 4:
        return char16_t_and_char32_t_are_keywords ? eff_char32_t_type() : integer_type(targ_char32_t_int_kind);
    default:
        VYQ_ICE("character_type: bad character kind");
    }
}

void explode_string_initializer(a_constant* c)
{
    VYQ_CHECK(c->kind == ck_string, "explode_string_initializer: not a string");
    int char_kind = int(c->flags >> cf_string_char_kind_shift);
    unsigned long size = character_size(char_kind);
    unsigned long length = c->variant.string.length;
    const char* text = c->variant.string.text;
    a_constant* scratch = local_constant();
    clear_constant(scratch, ck_integer);
    scratch->type = character_type(char_kind);
    set_constant_kind(c, ck_aggregate);
    for (unsigned long pos = 0; pos < length; pos += size) {
        if (char_kind == 0)
            set_integer_value(&scratch->variant.integer_value, long(static_cast<signed char>(text[pos])));
        else
            set_unsigned_integer_value(&scratch->variant.integer_value,
                                       (unsigned long)extract_character_from_string(text + pos, int(size)));
        add_constant_to_aggregate(alloc_unshared_constant_full(scratch, 0, 0), c, nullptr, nullptr);
    }
    release_local_constant(&scratch);
}

// ---- Initialiser expressions ---------------------------------------------------------------

// The expression slot of a dynamic-initialisation constant, made of kind 3 when it is not.
static an_expr_node** expression_slot_of(a_constant* c)
{
    a_dynamic_init* d = c->variant.dynamic_init.dynamic_init;
    VYQ_CHECK(d != nullptr, "find_expression_in_initializer: no dynamic init");
    if (dynamic_init_kind(d) != dik_expression) {
        an_expr_node* wrapper = alloc_expr_node(5);
        wrapper->type = c->type;
        wrapper->operand.pointer = d;
        d = alloc_dynamic_init(dik_expression);
        d->value = wrapper;
        c->variant.dynamic_init.dynamic_init = d;
    }
    return reinterpret_cast<an_expr_node**>(&d->value);
}

an_expr_node** find_expression_in_initializer(a_constant* c)
{
    for (;;) {
        if (c->kind == ck_string)
            explode_string_initializer(c);
        if (c->kind != ck_aggregate)
            break;
        a_constant* e = c->variant.aggregate.first;
        if (e != nullptr && e->kind == ck_designator)
            e = e->next;
        while (e != nullptr && e->kind == ck_init_repeat)
            e = e->next;
        VYQ_CHECK(e != nullptr, "find_expression_in_initializer: no element");
        c = e;
    }
    VYQ_CHECK(c->kind != ck_init_repeat, "find_expression_in_initializer: repeat");
    if (c->kind != ck_dynamic_init) {
        // The plain value moves into an expression of a new dynamic initialisation.
        an_expr_node* value = alloc_node_for_constant(c);
        set_constant_kind(c, ck_dynamic_init);
        a_dynamic_init* d = alloc_dynamic_init(dik_expression);
        d->value = value;
        c->variant.dynamic_init.dynamic_init = d;
        c->variant.dynamic_init.member = nullptr;
    }
    return expression_slot_of(c);
}

static int has_side_effects(const a_dynamic_init* d)
{
    return dynamic_init_has_side_effects(const_cast<a_dynamic_init*>(d));
}

constexpr unsigned char comma_operator = 91;

// left, right as one comma expression with the value (and lvalue mark) of right.
static an_expr_node* make_comma(an_expr_node* left, an_expr_node* right)
{
    left->next = right;
    right->next = nullptr;
    an_expr_node* comma = make_operator_node(comma_operator, right->type, left);
    comma->kind_and_flags |= right->kind_and_flags & enf_lvalue;
    return comma;
}

// The expressions an initialiser runs for their side effects, joined left to right, or null.
static an_expr_node* gather_initializer_expressions(a_constant* c)
{
    switch (c->kind) {
    case ck_dynamic_init: {
        a_dynamic_init* d = c->variant.dynamic_init.dynamic_init;
        if (d == nullptr || !has_side_effects(d))
            return nullptr;
        if (dynamic_init_kind(d) == dik_expression)
            return static_cast<an_expr_node*>(d->value);
        an_expr_node* e = alloc_expr_node(5);
        e->operand.pointer = d;
        e->type = C_dialect == C_dialect_cplusplus && is_class_struct_union_type(c->type) ? c->type
                                                                                         : make_unqualified_type(c->type);
        return e;
    }
    case ck_init_repeat:
        return c->variant.init_repeat.constant != nullptr ? gather_initializer_expressions(c->variant.init_repeat.constant)
                                                          : nullptr;
    case ck_aggregate: {
        an_expr_node* joined = nullptr;
        for (a_constant* e = c->variant.aggregate.first; e != nullptr; e = e->next) {
            an_expr_node* x = gather_initializer_expressions(e);
            if (x != nullptr)
                joined = joined == nullptr ? x : make_comma(joined, x);
        }
        return joined;
    }
    default:
        return nullptr;
    }
}

void combine_initializers(a_constant* c1, a_dynamic_init* d1, a_constant* c2, a_dynamic_init* d2)
{
    an_expr_node* first;
    if (c1 != nullptr) {
        first = gather_initializer_expressions(c1);
    } else {
        VYQ_CHECK(d1 != nullptr && dynamic_init_kind(d1) == dik_expression, "combine_initializers: bad first");
        first = has_side_effects(d1) ? static_cast<an_expr_node*>(d1->value) : nullptr;
    }
    if (first == nullptr)
        return;
    an_expr_node** slot;
    if (c2 != nullptr) {
        slot = find_expression_in_initializer(c2);
    } else {
        VYQ_CHECK(d2 != nullptr && dynamic_init_kind(d2) == dik_expression, "combine_initializers: bad second");
        slot = reinterpret_cast<an_expr_node**>(&d2->value);
    }
    *slot = make_comma(first, *slot);
}

void combine_initializer_constants(a_constant* c1, a_constant* c2)
{
    combine_initializers(c1, nullptr, c2, nullptr);
}

// ---- Addresses of routines, variables and labels -------------------------------------------

void make_bool_constant_value(int value, a_constant* c)
{
    set_integer_constant(c, long(value != 0), C_dialect == C_dialect_cplusplus ? targ_bool_int_kind : targ_c_bool_int_kind);
    c->type = bool_type();
}

void set_routine_address_constant(a_routine* r, a_constant* c, int mark)
{
    set_address_constant(c, abk_routine, r, r->type);
    if (mark)
        r->flags[1] |= rf2_address_taken;
}

void set_variable_address_taken(a_variable* v)
{
    if (v->flags & vf_address_taken)
        return;
    v->flags |= vf_address_taken;
    if (v->source_corresp.symbol != nullptr)
        VYQ_PENDING("set_instance_required");
    if (v->flags & (vf_address_kept_if_1 | vf_address_kept_if_2))
        v->flags |= vf_address_kept;
    // VYQ_PENDING("il_lowering_underway"): a register variable whose address the lowering takes
    // becomes automatic; nothing lowers yet, so no such variable is met.
}

void set_variable_address_constant(a_variable* v, a_constant* c, int mark)
{
    VYQ_CHECK(v->storage_class < 3 || (v->flags & vf_constant_address_allowed),
              "set_variable_address_constant: automatic");
    set_address_constant(c, abk_variable, v, v->type);
    if (mark)
        set_variable_address_taken(v);
}

void set_variable_address_constant_preserving_implicit_cast(a_variable* v, a_constant* c, int mark)
{
    unsigned flags = c->flags;
    a_constant* next = c->next;
    a_type* type = c->type;
    // Only an address has a byte offset; another kind's variant holds something else there.
    long offset = c->kind == ck_address ? c->variant.address.offset : 0;
    set_variable_address_constant(v, c, mark);
    c->next = next;
    c->variant.address.offset = offset;
    if (flags & cf_converted)
        implicit_cast(c, type);
}

void set_label_address_constant(a_label* label, a_constant* c)
{
    clear_constant(c, ck_address);
    c->variant.address.base_kind = abk_label;
    c->variant.address.base = label;
    c->type = make_pointer_type_full(void_type());
    label->flags |= lbf_address_taken;
}

// ---- Pointers to members and type information ----------------------------------------------

// The class of a member entity, through its symbol (reason names the caller).
static a_type* class_of_member(const a_source_correspondence* member, const char* reason)
{
    const a_symbol* sym = member->symbol;
    VYQ_CHECK(sym != nullptr && sym->is_class_member && sym->parent != nullptr, reason);
    return static_cast<a_type*>(sym->parent);
}

static void set_ptr_to_member_constant(a_constant* c, void* member, unsigned member_flag, a_type* member_type,
                                       a_type* class_type)
{
    VYQ_CHECK(!is_void_type(member_type) && !is_any_reference_type(member_type),
              "pointer to member: void or reference");
    clear_constant(c, ck_ptr_to_member);
    c->variant.ptr_to_member.flags |= member_flag;
    c->variant.ptr_to_member.member = member;
    c->type = ptr_to_member_type_full(member_type, class_type, 0);
}

void set_ptr_to_member_function_constant(a_routine* r, a_constant* c)
{
    a_type* class_type = class_of_member(&r->source_corresp, "set_ptr_to_member_function_constant");
    // The type seen through the pointer must carry the exception specification.
    if (r->source_corresp.symbol->extra_flags & sxf_exception_spec_pending)
        VYQ_PENDING("instantiate_exception_spec_if_needed");
    set_ptr_to_member_constant(c, r, pmf_member_is_routine, r->type, class_type);
}

void set_ptr_to_data_member_constant(a_field* field, a_constant* c)
{
    a_type* class_type = class_of_member(&field->source_corresp, "set_ptr_to_data_member_constant");
    set_ptr_to_member_constant(c, field, 0, field->type, class_type);
}

a_type* typeid_constant_type(int)
{
    a_type* type_info = types_of_type_info[0];
    VYQ_CHECK(type_info != nullptr, "typeid_constant_type: no type_info");
    return make_pointer_type_full(f_make_qualified_type(type_info, tq_const));
}

void make_typeid_constant(a_type* type, int, a_constant* c)
{
    a_type* pointer_type = typeid_constant_type(0);
    clear_constant(c, ck_address);
    c->variant.address.base_kind = abk_typeid;
    c->variant.address.base = type;
    c->type = pointer_type;
}

// ---- Recognising constants -----------------------------------------------------------------

constexpr unsigned char cast_operator = 5;
constexpr unsigned char reference_cast_operator = 7;
// The marks of a cast node that keep it from standing for its operand.
constexpr unsigned cast_marks = 1u << 8 | 1u << 9;
// The cast node's bit of an implicit conversion.
constexpr unsigned implicit_cast_node = 1u << 7;

int is_template_param_cast_constant(const a_constant* c, const a_constant** operand, int* implicit)
{
    if (c->kind != ck_template_param || template_param_constant_kind(c) != 1 ||
        !(c->variant.template_param.kind_and_flags & tpck_cast))
        return 0;
    an_expr_node* cast = expr_node_from_tpck_expression(c);
    if (cast == nullptr || expr_node_kind(cast) != enk_operation)
        return 0;
    unsigned char op = cast->operand.parts.byte_1;
    if ((op != cast_operator && op != reference_cast_operator) || (cast->kind_and_flags & cast_marks))
        return 0;
    a_type* target = skip_typerefs_not_dependent_decltypes(cast->type);
    if (target != nullptr && type_kind(target) == tk_template_param && (target->part.template_param.word >> 24) == 2)
        return 0;
    auto* inner = static_cast<an_expr_node*>(cast->operand_2.pointer);
    if (inner == nullptr || expr_node_kind(inner) != enk_constant)
        return 0;
    *operand = static_cast<const a_constant*>(inner->operand.pointer);
    *implicit = !(cast->kind_and_flags & implicit_cast_node);
    return 1;
}

int con_is_exact_addr_of_variable(const a_constant* c, a_variable** variable, int allow_array)
{
    const a_constant* operand;
    int implicit;
    while (is_template_param_cast_constant(c, &operand, &implicit) && operand->type == c->type)
        c = operand;
    if (c->kind != ck_address || c->variant.address.base_kind != abk_variable || c->variant.address.offset != 0)
        return 0;
    auto* v = static_cast<a_variable*>(c->variant.address.base);
    int exact = !(c->flags & cf_converted);
    if (!exact && is_pointer_type(c->type)) {
        a_type* pointed = type_pointed_to(skip_typerefs_not_dependent_decltypes(c->type));
        exact = f_identical_types(pointed, v->type, 0);
        if (!exact && allow_array && is_array_type(v->type)) {
            a_type* element = is_array_type(pointed) ? underlying_array_element_type(pointed) : pointed;
            exact = f_identical_types(underlying_array_element_type(v->type), element, 0);
        }
    }
    if (exact)
        *variable = v;
    return exact;
}

void copy_template(const a_template* src, a_template* dst)
{
    *dst = *src;
    dst->next = nullptr;
    dst->source_corresp.flags &= ~(1u << 10);
}
