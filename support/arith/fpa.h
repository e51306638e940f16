// Estimates (execution counts, probabilities, frequencies, costs, weights) as host doubles, with
// -1.0 standing for unknown and every test made on a fixed grid so rounding noise compares equal.
#ifndef VYQ_SUPPORT_ARITH_FPA_H
#define VYQ_SUPPORT_ARITH_FPA_H

// The grid R(x) = (x + 7*2^24) - 7*2^24 snaps values below 2^24 to multiples of 2^-26 (coarser
// above). Arithmetic is plain; only tests and transcendental results are snapped.

void fpa_Init();

double fpa_Add(double a, double b);
double fpa_Sub(double a, double b);
double fpa_Mul(double a, double b);
// 0.0 when a is zero on the grid, otherwise a / b with IEEE results for b = 0.
double fpa_Div(double a, double b);

unsigned int fpa_IsLes(double a, double b);
unsigned int fpa_IsLeq(double a, double b);
unsigned int fpa_IsGrt(double a, double b);
unsigned int fpa_IsGeq(double a, double b);
unsigned int fpa_IsEq(double a, double b);
// Also true when either is a NaN.
unsigned int fpa_IsNeq(double a, double b);
unsigned int fpa_IsUnknown(double x);
unsigned int fpa_IsNotUnknown(double x);
unsigned int fpa_IsZero(double x);
unsigned int fpa_IsNotZero(double x);
unsigned int fpa_IsOne(double x);
unsigned int fpa_IsNan(double x);
unsigned int fpa_IsInf(double x);
// Neither infinite nor NaN.
unsigned int fpa_IsNumber(double x);

// Ties on the grid and NaNs give b.
double fpa_Max(double a, double b);
double fpa_Min(double a, double b);

// Snapped to the grid.
double fpa_Pow(double base, double power);
double fpa_Exp(double x);
double fpa_Log(double x);
double fpa_Log2(double x);
double fpa_Sqrt(double x);
// Exact, the sign of a zero kept.
double fpa_Floor(double x);
double fpa_Ceil(double x);
double fpa_Abs(double x);

double fpa_ConvIntVal(int v);
double fpa_ConvUIntVal(unsigned int v);
double fpa_ConvLongVal(long v);
double fpa_ConvULongVal(unsigned long v);
// An estimate from a host double, and the double to print for an estimate.
double fpa_ConvFloatVal(double v);
double fpa_ConvFloatPrint(double v);
double fpa_ConvToFloatVal(double x);
double fpa_ConvToFloatPrint(double x);
// Truncated toward zero; NaN and values above the range give the largest value, values below
// the smallest.
int fpa_ConvToIntVal(double x);
long fpa_ConvToLongVal(double x);

#endif
