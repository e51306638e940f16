// Estimates on the fixed comparison grid.
#include "support/arith/fpa.h"

#include <cfloat>
#include <climits>
#include <cmath>

// The grid relies on each double operation being rounded on its own: no extended precision,
// no reassociation.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "estimates need double arithmetic evaluated in double precision"
#endif
#ifdef __FAST_MATH__
#error "estimates need IEEE arithmetic; do not build with -ffast-math"
#endif

static constexpr double kGridBias = 117440512.0; // 7 * 2^24: the sum's ulp is 2^-26 below 2^24

static double Snap(double x)
{
    return (x + kGridBias) - kGridBias;
}

void fpa_Init() {}

double fpa_Add(double a, double b)
{
    return a + b;
}

double fpa_Sub(double a, double b)
{
    return a - b;
}

double fpa_Mul(double a, double b)
{
    return a * b;
}

double fpa_Div(double a, double b)
{
    if (Snap(a) == 0.0) {
        return 0.0;
    }
    return a / b;
}

unsigned int fpa_IsLes(double a, double b)
{
    return Snap(a) < Snap(b);
}

unsigned int fpa_IsLeq(double a, double b)
{
    return Snap(a) <= Snap(b);
}

unsigned int fpa_IsGrt(double a, double b)
{
    return Snap(b) < Snap(a);
}

unsigned int fpa_IsGeq(double a, double b)
{
    return Snap(b) <= Snap(a);
}

unsigned int fpa_IsEq(double a, double b)
{
    return Snap(a) == Snap(b);
}

unsigned int fpa_IsNeq(double a, double b)
{
    return Snap(a) != Snap(b);
}

unsigned int fpa_IsUnknown(double x)
{
    return Snap(x) == -1.0;
}

unsigned int fpa_IsNotUnknown(double x)
{
    return Snap(x) != -1.0;
}

unsigned int fpa_IsZero(double x)
{
    return Snap(x) == 0.0;
}

unsigned int fpa_IsNotZero(double x)
{
    return Snap(x) != 0.0;
}

unsigned int fpa_IsOne(double x)
{
    return Snap(x) == 1.0;
}

unsigned int fpa_IsNan(double x)
{
    return std::isnan(x);
}

unsigned int fpa_IsInf(double x)
{
    return std::isinf(x);
}

unsigned int fpa_IsNumber(double x)
{
    return std::fabs(x) < HUGE_VAL;
}

double fpa_Max(double a, double b)
{
    return Snap(b) < Snap(a) ? a : b;
}

double fpa_Min(double a, double b)
{
    return Snap(a) < Snap(b) ? a : b;
}

double fpa_Pow(double base, double power)
{
    return Snap(std::pow(base, power));
}

double fpa_Exp(double x)
{
    return Snap(std::exp(x));
}

double fpa_Log(double x)
{
    return Snap(std::log(x));
}

double fpa_Log2(double x)
{
    return Snap(std::log2(x));
}

double fpa_Sqrt(double x)
{
    // Negative and NaN arguments go to the library so that its domain-error handling applies.
    if (x >= 0.0) {
        return Snap(__builtin_sqrt(x));
    }
    return Snap(std::sqrt(x));
}

double fpa_Floor(double x)
{
    return std::floor(x);
}

double fpa_Ceil(double x)
{
    return std::ceil(x);
}

double fpa_Abs(double x)
{
    return std::fabs(x);
}

double fpa_ConvIntVal(int v)
{
    return (double)v;
}

double fpa_ConvUIntVal(unsigned int v)
{
    return (double)v;
}

double fpa_ConvLongVal(long v)
{
    return (double)v;
}

double fpa_ConvULongVal(unsigned long v)
{
    return (double)v;
}

double fpa_ConvFloatVal(double v)
{
    return v;
}

double fpa_ConvFloatPrint(double v)
{
    return v;
}

double fpa_ConvToFloatVal(double x)
{
    return x;
}

double fpa_ConvToFloatPrint(double x)
{
    return x;
}

int fpa_ConvToIntVal(double x)
{
    // Out-of-range conversions are undefined in C++; the bounds are exact doubles.
    if (std::isnan(x) || x >= 2147483648.0) {
        return INT_MAX;
    }
    if (x <= -2147483649.0) {
        return INT_MIN;
    }
    return (int)x;
}

long fpa_ConvToLongVal(double x)
{
    if (std::isnan(x) || x >= 9223372036854775808.0) {
        return LONG_MAX;
    }
    if (x < -9223372036854775808.0) {
        return LONG_MIN;
    }
    return (long)x;
}
