#!/usr/bin/env python3
# Records what sparc64-linux-gnu-gcc and the SPARC run-time (under qemu-sparc64) make of the
# values the floating tests check: literal bit patterns, narrowing, long double arithmetic and
# conversions. Run once where the cross tools exist; the tests read float_reference.txt only.
import os, subprocess, sys, tempfile

DECIMAL = ["0.0", "1.0", "0.1", "1e39", "3.4028235e38", "3.4028236e38", "3.40282356779733661637539395458142568448e38",
           "3.40282356779733661637539395458142568449e38", "1e-40", "1e-45", "1e-46", "1e-50", "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46",
           "1.7976931348623157e308", "1.7976931348623159e308", "2e308", "4.9e-324", "2.4703282292062327e-324",
           "2.4703282292062328e-324", "1e-400", "1e-4940", "1e-4970", "1.18973149535723176508575932662800702e4932",
           "1.2e4932", "2.2250738585072011e-308", "9007199254740993.0", "0.30000000000000004", "1e5000",
           "123456789012345678901234567890.0", "6.47517511943802511092443895822764655e-4966"]
HEX = ["0x1p0", "0x.8p1", "0x0.08p5", "0x0p0", "0x1.fffffep127", "0x1.ffffffp127", "0x1p128", "0x1p-149",
       "0x1p-150", "0x1.8p-149", "0x1.fffffep-127", "0x1p-127", "0x1.000001p0", "0x1.000003p0",
       "0x1.0000008p0", "0x1.00000000000000000000000000000001p0", "0x1p-20000", "0x1p-1074", "0x1p-1075",
       "0x1.8p-1075", "0x1.0000000000000800p0", "0x1.0000000000001800p0", "0x1p-16494", "0x1p-16495",
       "0x1.8p-16495", "0x1.ffffffffffffffffffffffffffff8p16383", "0x1p16384", "0x1.fffffffffffff8p1023",
       "0x123456789abcdef0123456789abcdef0123p0", "0x0.000000000000000000000000000000000001p0"]
ARITH = [("1.0", "3.0"), ("0.1", "0.2"), ("1e300", "1e-300"), ("3.4028234663852886e38", "3.4028234663852886e38"),
         ("1.18973149535723176508575932662800702e4932", "2.0"), ("-5.5", "1e-20"), ("2.0", "0.0"),
         ("1e-4931", "1e-10"), ("123456789.123456789", "987654321.987654321")]
TO_INT = ["-2.7", "2.7", "1e10", "-1.0", "-0.5", "1e19", "9.2233720368547758e18", "-9.2233720368547758e18",
          "1.8446744073709552e19", "3.4e38", "-1.7014118346046923e38", "1e30"]
FROM_INT128 = ["18446744073709551621", "170141183460469231731687303715884105727",
               "340282366920938463463374607431768211455", "9007199254740993", "36028797018963971",
               "-170141183460469231731687303715884105728", "-36028797018963971"]

def c_program():
    out = ['#include <stdio.h>', '#include <string.h>', '#include <stdint.h>',
           'static void pf(const char* k, const char* t, float v) { uint32_t b; memcpy(&b, &v, 4); printf("%s %s %08x\\n", k, t, b); }',
           'static void pd(const char* k, const char* t, double v) { uint64_t b; memcpy(&b, &v, 8); printf("%s %s %016llx\\n", k, t, (unsigned long long)b); }',
           'static void pq(const char* k, const char* t, long double v) { uint64_t b[2]; memcpy(b, &v, 16); printf("%s %s %016llx%016llx\\n", k, t, (unsigned long long)b[0], (unsigned long long)b[1]); }',
           'static void pi(const char* k, const char* t, long long v) { printf("%s %s %lld\\n", k, t, v); }',
           'static void pu(const char* k, const char* t, unsigned long long v) { printf("%s %s %llu\\n", k, t, v); }',
           'int main(void) {']
    for t in DECIMAL + HEX:
        out.append(f'pf("float", "{t}", {t}f); pd("double", "{t}", {t}); pq("long_double", "{t}", {t}L);')
    for i, (a, b) in enumerate(ARITH):
        name = f"{a},{b}"
        out.append(f'{{ volatile long double a = {a}L, b = {b}L; pq("add", "{name}", a + b); pq("sub", "{name}", a - b);'
                   f' pq("mul", "{name}", a * b); pq("div", "{name}", a / b); }}')
        out.append(f'{{ volatile float a = {a}f, b = {b}f; pf("fadd", "{name}", a + b); pf("fmul", "{name}", a * b);'
                   f' pf("fdiv", "{name}", a / b); }}')
        out.append(f'{{ volatile long double a = {a}L; pf("narrow_float", "{a}", (float)a); pd("narrow_double", "{a}", (double)a); }}')
    for t in TO_INT:
        out.append(f'{{ volatile long double a = {t}L; pi("to_int64", "{t}", (long long)a); pu("to_uint64", "{t}", (unsigned long long)a);'
                   f' __int128 w = (__int128)a; pu("to_int128_high", "{t}", (unsigned long long)(w >> 64)); pu("to_int128_low", "{t}", (unsigned long long)w); }}')
    for t in FROM_INT128:
        neg = t.startswith('-')
        mag = int(t.lstrip('-'))
        hi, lo = mag >> 64, mag & ((1 << 64) - 1)
        expr = f'((((unsigned __int128){hi}ULL) << 64) | {lo}ULL)'
        if neg:
            out.append(f'{{ volatile __int128 w = -(__int128){expr}; pf("from_int128_float", "{t}", (float)w); pd("from_int128_double", "{t}", (double)w); pq("from_int128_long_double", "{t}", (long double)w); }}')
        else:
            out.append(f'{{ volatile unsigned __int128 w = {expr}; pf("from_uint128_float", "{t}", (float)w); pd("from_uint128_double", "{t}", (double)w); pq("from_uint128_long_double", "{t}", (long double)w); }}')
    out.append('return 0; }')
    return "\n".join(out) + "\n"

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        src, exe = os.path.join(tmp, "ref.c"), os.path.join(tmp, "ref")
        open(src, "w").write(c_program())
        subprocess.check_call(["sparc64-linux-gnu-gcc", "-m64", "-O0", "-w", "-static", src, "-o", exe])
        text = subprocess.check_output(["qemu-sparc64", exe]).decode()
    with open(os.path.join(here, "float_reference.txt"), "w") as f:
        f.write("# sparc64-linux-gnu-gcc -m64 -O0 under qemu-sparc64; written by make_reference.py\n")
        f.write("# what text bits: float/double/long_double literal bits, arithmetic as long double\n")
        f.write(text)

if __name__ == "__main__":
    main()
