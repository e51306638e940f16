// Constant values built in place in a constant entry.
#include "qvt/il/il_const_value.h"

#include <cstring>

#include "qvt/il/il_type.h"
#include "qvt/types/target_config.h"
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

int is_zero_constant(const a_constant* c)
{
    if (c->kind != ck_integer)
        return 0;
    for (unsigned short d : c->variant.integer_value.digit)
        if (d != 0)
            return 0;
    return 1;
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

void add_constant_to_aggregate(a_constant* element, a_constant* aggregate, a_base_class* base, a_field* field)
{
    VYQ_CHECK(aggregate->kind == ck_aggregate, "add_constant_to_aggregate");
    VYQ_CHECK(base == nullptr || field == nullptr, "add_constant_to_aggregate: base and field");
    if (base != nullptr || field != nullptr)
        VYQ_PENDING("aggregate elements of classes");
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
}

void copy_template(const a_template* src, a_template* dst)
{
    *dst = *src;
    dst->next = nullptr;
    dst->source_corresp.flags &= ~(1u << 10);
}
