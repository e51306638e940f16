// The front end's 128-bit integer values beside the host's unsigned __int128 doing the same
// add, multiply, divide and decimal text; neither side allocates.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "qvt/constfold/const_ints.h"

namespace {

typedef unsigned __int128 u128;

struct Operands {
    std::vector<an_integer_value> a, b;
    std::vector<u128> host_a, host_b;
};

an_integer_value FromHost(u128 x)
{
    an_integer_value v;
    for (int i = 7; i >= 0; --i) {
        v.digit[i] = (unsigned short)x;
        x >>= 16;
    }
    return v;
}

// Values of every width up to 128 bits; divisors are never zero.
const Operands& Values()
{
    static Operands values;
    if (!values.a.empty())
        return values;
    std::mt19937_64 rng(20);
    for (int i = 0; i < 1024; ++i) {
        u128 a = (u128(rng()) << 64 | rng()) >> (rng() % 128);
        u128 b = ((u128(rng()) << 64 | rng()) >> (rng() % 128)) | 1;
        values.host_a.push_back(a);
        values.host_b.push_back(b);
        values.a.push_back(FromHost(a));
        values.b.push_back(FromHost(b));
    }
    return values;
}

void BM_ValueAdd(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        an_integer_value x = v.a[i];
        int overflow;
        add_integer_values(&x, &v.b[i], 1, &overflow);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & 1023;
    }
}

void BM_HostAdd(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        u128 x;
        bool overflow = __builtin_add_overflow((__int128)v.host_a[i], (__int128)v.host_b[i], (__int128*)&x);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(overflow);
        i = (i + 1) & 1023;
    }
}

void BM_ValueMultiply(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        an_integer_value x = v.a[i];
        int overflow;
        multiply_integer_values(&x, &v.b[i], 0, &overflow);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & 1023;
    }
}

void BM_HostMultiply(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        u128 x;
        bool overflow = __builtin_mul_overflow(v.host_a[i], v.host_b[i], &x);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(overflow);
        i = (i + 1) & 1023;
    }
}

void BM_ValueDivide(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        an_integer_value x = v.a[i];
        int overflow;
        divide_integer_values(&x, &v.b[i], 0, &overflow);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & 1023;
    }
}

void BM_HostDivide(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    for (auto _ : state) {
        u128 x = v.host_a[i] / v.host_b[i];
        benchmark::DoNotOptimize(x);
        i = (i + 1) & 1023;
    }
}

void BM_ValueDecimalText(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    an_integer_text text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(str_for_integer_value(&v.a[i], 0, 0, 16, &text));
        i = (i + 1) & 1023;
    }
}

// The host's own: digit by digit from the least significant.
void BM_HostDecimalText(benchmark::State& state)
{
    const Operands& v = Values();
    size_t i = 0;
    char text[50];
    for (auto _ : state) {
        u128 x = v.host_a[i];
        char* p = text + sizeof text - 1;
        *p = '\0';
        do {
            *--p = char('0' + unsigned(x % 10));
            x /= 10;
        } while (x != 0);
        benchmark::DoNotOptimize(p);
        i = (i + 1) & 1023;
    }
}

BENCHMARK(BM_ValueAdd);
BENCHMARK(BM_HostAdd);
BENCHMARK(BM_ValueMultiply);
BENCHMARK(BM_HostMultiply);
BENCHMARK(BM_ValueDivide);
BENCHMARK(BM_HostDivide);
BENCHMARK(BM_ValueDecimalText);
BENCHMARK(BM_HostDecimalText);

} // namespace

BENCHMARK_MAIN();
