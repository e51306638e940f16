// Golden texts of constants in diagnostic and compilable output, in both builds: integer
// suffixes, casts and the most negative values, characters and strings (cut and split),
// floating values and their round trip, addresses with offsets, aggregates; and the IL a
// rendering borrows is given back unchanged.
#include "qvt/ilwalk/tests/il_to_str_fixture.h"

#include <quadmath.h>

#include <climits>
#include <vector>

#include "qvt/il/il_companion.h"

namespace {

using namespace il_test;

TEST_F(IlToStr, IntegerConstants)
{
    struct {
        const char* what;
        an_integer_kind kind;
        long value;
        int compilable, old_c, bare, no_narrow, parenthesise;
        const char* text;
    } const cases[] = {
        {"int", ik_int, 42, 0, 0, 0, 0, 0, "42"},
        {"negative in parentheses", ik_int, -42, 0, 0, 0, 0, 1, "(-42)"},
        {"unsigned suffix", ik_unsigned_int, 5, 0, 0, 0, 0, 0, "5U"},
        {"old C casts instead", ik_unsigned_int, 5, 0, 1, 0, 0, 0, "(unsigned int)5"},
        {"bare", ik_unsigned_int, 5, 0, 0, 1, 0, 0, "5"},
        {"long", ik_long, 7, 0, 0, 0, 0, 0, "7L"},
        {"unsigned long long", ik_unsigned_long_long, 7, 0, 0, 0, 0, 0, "7ULL"},
        {"short cast", ik_short, 3, 0, 0, 0, 0, 0, "(short)3"},
        {"short without narrow casts", ik_short, 3, 0, 0, 0, 1, 0, "3"},
        {"negative short", ik_short, -3, 0, 0, 0, 0, 0, "(short)(-3)"},
        {"most negative long long", ik_long_long, LLONG_MIN, 0, 0, 0, 0, 0, "-9223372036854775808LL"},
        {"most negative long long compilable", ik_long_long, LLONG_MIN, 1, 0, 0, 0, 1,
         "(-9223372036854775807LL-1)"},
        {"most negative int compilable", ik_int, INT_MIN, 1, 0, 0, 0, 0, "-2147483647-1"},
    };
    for (const auto& c : cases) {
        fresh_block();
        block.compilable_output = (unsigned char)c.compilable;
        block.old_c_output = (unsigned char)c.old_c;
        block.bare_constant_text = (unsigned char)c.bare;
        block.no_narrow_integer_casts = (unsigned char)c.no_narrow;
        EXPECT_EQ(const_text(int_of(c.kind, c.value), c.parenthesise), c.text) << c.what;
    }
}

TEST_F(IlToStr, LongIsTheTargetsWidth)
{
    // The most negative long of the target, not of the host: frimo's long is 32 bits.
    a_constant* c = int_of(ik_long, 0);
    an_integer_value v{};
    set_integer_value(&v, LONG_MIN);
    unsigned long size = 0;
    unsigned alignment = 0;
    get_integer_size_and_alignment(ik_long, &size, &alignment);
    if (size == 4) {
        set_integer_value(&c->variant.integer_value, INT_MIN);
        block.compilable_output = 1;
        EXPECT_EQ(const_text(c), "-2147483647L-1");
    } else {
        c->variant.integer_value = v;
        block.compilable_output = 1;
        EXPECT_EQ(const_text(c), "-9223372036854775807L-1");
    }
}

TEST_F(IlToStr, Int128ConstantsInCompilableOutput)
{
    if (num_integer_kinds != 13)
        GTEST_SKIP() << "frimo has no 128-bit kinds";
    gnu_mode = 1;
    int saved = int128_extensions_enabled;
    int128_extensions_enabled = 1;
    a_constant* c = int_of(ik_int128, 5);
    an_integer_value high{};
    set_integer_value(&high, 1);
    int overflow = 0;
    shift_left_integer_value(&high, 64, &overflow);
    add_integer_values(&c->variant.integer_value, &high, 1, &overflow);
    block.compilable_output = 1;
    EXPECT_EQ(const_text(c), "((__int128_t)1<<64 | (__int128_t)5)");
    EXPECT_EQ(const_text(int_of(ik_unsigned_int128, 9)), "((__uint128_t)9)");
    int128_extensions_enabled = saved;
}

TEST_F(IlToStr, CharactersAreEscapedByByteValue)
{
    std::string all;
    for (int b : {0x61, 0x22, 0x27, 0x5c, 0x3f, 7, 8, 9, 10, 11, 12, 13, 0, 0x1f, 0x7f, 0x80, 0xff})
        all += char(b);
    all += "z";
    a_constant* s = string_of(all);
    EXPECT_EQ(const_text(s), R"("a\"\'\\?\a\b\t\n\v\f\r\000\037\177\200\377z")");
    block.compilable_output = 1;
    EXPECT_EQ(const_text(s), R"("a\"\'\\\?\a\b\t\n\v\f\r\000\037\177\200\377z")");
    block.old_c_output = 1;
    block.leave_tabs_unescaped = 1;
    EXPECT_EQ(const_text(string_of("\a?\t")), "\"\\007?\t\"");
}

TEST_F(IlToStr, LongStringsAreCutOrSplit)
{
    std::string s29(29, 'x');
    EXPECT_EQ(const_text(string_of(s29)), "\"" + std::string(21, 'x') + "...\"");
    std::string s25(24, 'y'); // 25 bytes with the NUL: not cut
    EXPECT_EQ(const_text(string_of(s25)), "\"" + s25 + "\"");
    block.compilable_output = 1;
    std::string s299(299, 'z');
    std::string split = "\"" + std::string(128, 'z') + "\" \"" + std::string(128, 'z') + "\" \"" +
                        std::string(43, 'z') + "\"";
    EXPECT_EQ(const_text(string_of(s299)), split);
    block.keep_long_strings_whole = 1;
    EXPECT_EQ(const_text(string_of(s299)), "\"" + s299 + "\"");
}

TEST_F(IlToStr, WideStringsAsHexEscapes)
{
    unsigned long size = character_size(1);
    std::string wide;
    for (unsigned ch : {0x41u, 0x3b1u}) {
        unsigned long long v = ch;
        std::string bytes(size, '\0');
        // The target is big-endian: the most significant byte first.
        for (unsigned long k = 0; k < size; k++)
            bytes[size - 1 - k] = char(v >> (8 * k));
        wide += bytes;
    }
    EXPECT_EQ(const_text(string_of(wide, 1)), R"(L"\x41\x3b1")");
    EXPECT_EQ(const_text(string_of("ab", 2)), R"(u8"\x61\x62")");
}

TEST_F(IlToStr, FloatingConstants)
{
    std::string d = const_text(float_of(fk_double, "1.5"));
    EXPECT_EQ(d.substr(0, 4), "(1.5");
    EXPECT_EQ(d.back(), ')');
    EXPECT_EQ(d.find_first_not_of("(1.5e0+)"), std::string::npos) << d;
    std::string f = const_text(float_of(fk_float, "0.25"));
    EXPECT_EQ(f.substr(f.size() - 2), "F)");
    block.old_c_output = 1;
    EXPECT_EQ(const_text(float_of(fk_float, "0.25")).substr(0, 8), "((float)");
    fresh_block();
    a_constant* inf = float_of(fk_float, "1");
    make_fp_infinity(&inf->variant.float_value, fk_float);
    a_constant* nan = float_of(fk_long_double, "1");
    make_fp_nan(&nan->variant.float_value, fk_long_double, 0, 0);
    EXPECT_EQ(const_text(inf), "(+InfinityF)");
    block.compilable_output = 1;
    EXPECT_EQ(const_text(inf), "((1.0F/0.0F))");
    EXPECT_EQ(const_text(nan), "((0.0L/0.0L))");
    block.bare_constant_text = 1;
    EXPECT_EQ(const_text(float_of(fk_double, "2")).substr(0, 2), "(2");
    EXPECT_EQ(block.float_close_paren_owed, 1);
}

// Compilable text, read again by the decimal scan, gives back the same 16 bytes.
TEST_F(IlToStr, LongDoubleTextRoundTrips)
{
    auto q = [](const char* text) { return strtoflt128(text, nullptr); };
    __float128 one = 1, two = 2, three = 3;
    std::vector<__float128> values = {q("1.18973149535723176508575932662800702e4932"), // the largest
                                      q("3.36210314311209350626267781732175260e-4932"), // the least normal
                                      q("6.47517511943802511092443895822764655e-4966"), // the least denormal
                                      q("3.36210314311209350626267781732175260e-4932") / 3,
                                      nextafterq(one, two), nextafterq(one, 0), -one / 3, q("1e-4931"),
                                      q("1.2345678901234567890123456789012345678")};
    int error = 0;
    a_constant* tenth = float_of(fk_long_double, "0.1");
    values.push_back(fetch_host_fp_value(fk_long_double, &tenth->variant.float_value));
    for (int i = 0; i < 20; i++)
        values.push_back(nextafterq(one + q("0.0123456789") * i, three));
    // Just below 1024 the binary spacing is finer than 35 decimal digits: these need 36.
    __float128 below = 1024;
    for (int i = 0; i < 40; i++)
        values.push_back(below = nextafterq(below, 0));
    block.compilable_output = 1;
    for (__float128 x : values) {
        a_constant* c = float_of(fk_long_double, "0");
        store_host_fp_value(x, fk_long_double, &c->variant.float_value, &error);
        ASSERT_EQ(error, 0);
        std::string t = const_text(c);
        ASSERT_GE(t.size(), 4u);
        ASSERT_EQ(t.substr(t.size() - 2), "L)") << t;
        std::string number = t.substr(1, t.size() - 3);
        an_internal_float_value back{};
        fp_string_to_float(fk_long_double, number.c_str(), &back, &error);
        EXPECT_EQ(memcmp(&back, &c->variant.float_value, 16), 0) << t;
    }
}

TEST_F(IlToStr, AddressConstantsWithOffsets)
{
    a_variable* v = alloc_variable(2);
    v->source_corresp.name = "v";
    v->type = i(ik_long_long);
    a_variable* a = alloc_variable(2);
    a->source_corresp.name = "a";
    a->type = array(i(), 4);
    auto address = [&](a_variable* base, long offset) {
        a_constant* c = alloc_constant(ck_address);
        c->type = ptr(i());
        c->variant.address.base_kind = abk_variable;
        c->variant.address.base = base;
        c->variant.address.offset = offset;
        return c;
    };
    EXPECT_EQ(const_text(address(v, 2)), "(int *)((char *)&v + 2)");
    EXPECT_EQ(const_text(address(v, 16)), "(int *)(&v + 2)");
    EXPECT_EQ(const_text(address(v, -8)), "(int *)(&v -1)");
    EXPECT_EQ(const_text(address(a, 8)), "&a[2]");
    EXPECT_EQ(const_text(address(v, 0)), "(int *)&v");
    block.in_template_arg = 1;
    EXPECT_EQ(const_text(address(v, 0)), "&v");
}

TEST_F(IlToStr, AggregatesDesignatorsAndOtherKinds)
{
    a_field* x = alloc_field();
    x->source_corresp.name = "x";
    a_constant* dx = alloc_constant(ck_designator);
    dx->variant.designator.flags = 1u << 31;
    dx->variant.designator.designated = x;
    a_constant* d2 = alloc_constant(ck_designator);
    d2->variant.designator.designated = reinterpret_cast<void*>(2L);
    a_constant* agg = alloc_constant(ck_aggregate);
    agg->type = tag(tk_struct, "s");
    a_constant* elems[] = {dx, int_constant(1), d2, int_constant(3)};
    agg->variant.aggregate.first = elems[0];
    for (int k = 0; k < 3; k++)
        elems[k]->next = elems[k + 1];
    EXPECT_EQ(const_text(agg), "{.x = 1, [2] = 3}");
    set_cplusplus();
    EXPECT_EQ(const_text(agg), "s{.x = 1, [2] = 3}");
    a_constant* v = alloc_constant(ck_void);
    v->type = void_type();
    EXPECT_EQ(const_text(v), "((void)0)");
    a_constant* e = alloc_constant(ck_error);
    e->type = error_type();
    EXPECT_EQ(const_text(e), "<error-constant>");
    a_constant* rep = alloc_constant(ck_init_repeat);
    rep->variant.init_repeat.constant = int_constant(0);
    rep->variant.init_repeat.count = 10;
    EXPECT_EQ(const_text(rep), "<10 repetitions of 0>");
    a_constant* b = int_of(ik_unsigned_char, 1);
    b->type = bool_type();
    EXPECT_EQ(const_text(b), "true");
    EXPECT_EQ(const_text(int_of(ik_signed_char, 'q')), "(signed char)'q'");
    block.compilable_output = 1;
    EXPECT_DEATH(const_text(e), "form_constant: error constant");
}

TEST_F(IlToStr, AnExpressionClientGetsTheOriginatingExpression)
{
    static an_expr_node* seen;
    static int seen_flag;
    a_constant* c = int_constant(6);
    c->expr = constant_node(int_constant(6));
    block.expression_callback = [](an_expr_node* e, int flag) { seen = e, seen_flag = flag; };
    EXPECT_EQ(const_text(c, 1), "");
    EXPECT_EQ(seen, c->expr);
    EXPECT_EQ(seen_flag, 0);
    block.expression_callback = nullptr;
    EXPECT_EQ(const_text(c), "6");
}

TEST_F(IlToStr, PointersToMembers)
{
    set_cplusplus();
    a_type* k = tag(tk_class, "K");
    a_scope* k_scope = alloc_scope(sck_class, 4, nullptr);
    k_scope->assoc = k;
    a_field* m = alloc_field();
    m->source_corresp.name = "m";
    m->source_corresp.parent_scope = k_scope;
    m->source_corresp.flags |= scf_class_member;
    a_constant* pm = alloc_constant(ck_ptr_to_member);
    pm->type = ptr_to_member_type_full(i(), k, 0);
    EXPECT_EQ(const_text(pm), "0");
    pm->variant.ptr_to_member.member = m;
    EXPECT_EQ(const_text(pm), "&K::m");
    EXPECT_EQ(const_text(pm, 1), "(&K::m)");
    block.member_name_callback = [](void*, void*, an_il_entry_kind kind, int, int) {
        EXPECT_EQ(kind, iek_field);
        return 1;
    };
    EXPECT_EQ(const_text(pm), "&");
    EXPECT_EQ(block.in_pm_member_name, 0);
}

// Rendering lends IL entries their context for the duration; they come back byte for byte.
TEST_F(IlToStr, BorrowedIlIsGivenBack)
{
    set_cplusplus();
    a_type* e = enum_type("E");
    e->source_corresp.parent_scope = namespace_scope("n");
    a_constant* red = int_of(ik_unsigned_int, 0);
    red->type = e;
    red->source_corresp.name = "red";
    a_constant before = *red;
    EXPECT_EQ(const_text(red), "n::red");
    EXPECT_EQ(memcmp(&before, red, sizeof before), 0);

    gnu_mode = 1;
    a_type* cx = complex_type(fk_float128);
    an_attribute mode{};
    mode.name = "mode";
    a_type* layer = named_typedef("cq", cx);
    layer->source_corresp.attributes = &mode;
    block.expand_typedefs = 1;
    a_type cx_before = *cx;
    EXPECT_EQ(type_text(layer), "float __complex__");
    EXPECT_EQ(memcmp(&cx_before, cx, sizeof cx_before), 0);

    a_template_arg arg{};
    arg.kind = tak_constant;
    arg.value.constant = int_constant(3);
    an_expr_node* origin = constant_node(int_constant(3));
    arg.value.constant->expr = origin;
    block.template_args_by_value = 1;
    a_constant c_before = *arg.value.constant;
    an_il_to_str_output_control_block block_before = block;
    EXPECT_EQ(render([&] { form_template_args(&arg, &block); }), "<3>");
    EXPECT_EQ(memcmp(&c_before, arg.value.constant, sizeof c_before), 0);
    EXPECT_EQ(memcmp(&block_before, &block, sizeof block), 0);
}

} // namespace
