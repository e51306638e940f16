// The SPARC V9 ABI quad-precision routines (_Qp_*) on this host: IEEE binary128 arithmetic,
// comparisons and conversions for the compiler's long double constants, with SPARC's results.
#ifndef VYQ_SUPPORT_ARITH_QP_H
#define VYQ_SUPPORT_ARITH_QP_H

#include <cstdint>

// The target's long double, IEEE binary128. The host's own long double is the x87 80-bit type,
// so GCC's __float128 stands for it wherever the compiler computes with a host long double.
typedef __float128 qp_LongDouble_t;
static_assert(sizeof(qp_LongDouble_t) == 16, "binary128 is 16 bytes");

// As the ABI defines them: 128-bit values go by address, a 128-bit result through the first
// argument. Rounding is to nearest, ties to even; no exception is raised or recorded. A NaN
// result is the one a SPARC processor gives: a NaN operand comes back quieted (the second one
// when both are NaNs, unless only the first is signalling), and an invalid operation gives the
// default NaN, sign clear and every fraction bit set.
extern "C" {
void _Qp_add(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b);
void _Qp_sub(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b);
void _Qp_mul(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b);
void _Qp_div(qp_LongDouble_t* c, const qp_LongDouble_t* a, const qp_LongDouble_t* b);

// 0 equal, 1 less, 2 greater, 3 unordered.
int _Qp_cmp(const qp_LongDouble_t* a, const qp_LongDouble_t* b);
// 1 when the relation holds, else 0; false when either is a NaN, except for _Qp_fne.
int _Qp_feq(const qp_LongDouble_t* a, const qp_LongDouble_t* b);
int _Qp_fne(const qp_LongDouble_t* a, const qp_LongDouble_t* b);
int _Qp_flt(const qp_LongDouble_t* a, const qp_LongDouble_t* b);
int _Qp_fle(const qp_LongDouble_t* a, const qp_LongDouble_t* b);

// Exact widening.
void _Qp_stoq(qp_LongDouble_t* c, float a);
void _Qp_dtoq(qp_LongDouble_t* c, double a);
// Rounded narrowing.
float _Qp_qtos(const qp_LongDouble_t* a);
double _Qp_qtod(const qp_LongDouble_t* a);

// From integers, exactly (113 significant bits hold every 64-bit integer).
void _Qp_itoq(qp_LongDouble_t* c, int32_t a);
void _Qp_uitoq(qp_LongDouble_t* c, uint32_t a);
void _Qp_xtoq(qp_LongDouble_t* c, int64_t a);
void _Qp_uxtoq(qp_LongDouble_t* c, uint64_t a);
// To integers, truncated toward zero. A NaN, an infinity or a value out of range gives the
// bound on the side of its sign bit, as the SPARC conversion instructions do: the largest or the
// smallest signed integer; for the unsigned results all ones, or 0 when the sign bit is set.
int32_t _Qp_qtoi(const qp_LongDouble_t* a);
uint32_t _Qp_qtoui(const qp_LongDouble_t* a);
int64_t _Qp_qtox(const qp_LongDouble_t* a);
uint64_t _Qp_qtoux(const qp_LongDouble_t* a);
}

#endif
