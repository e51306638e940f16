/* The driver of the expansion run test: calls e_all on a table of inputs and prints what it
   stored, the 32-bit results as int or in hexadecimal. */
#include <stdio.h>

extern void e_all(long a, long b, long *out);

int main(void)
{
    static const long in[][2] = {{7, 2}, {-7, 2}, {7, -2}, {-7, -2}, {-2147483647 - 1, -1},
                                 {0x12345678, 3}, {-9, 8}, {0x0123456789ABCDEFL, 7},
                                 {-1, 5}, {1000000007, -13}};
    for (unsigned i = 0; i < sizeof in / sizeof in[0]; i++) {
        long out[16] = {0};
        /* A 128-bit value for e_all to negate: the first input in its high half. */
        out[12] = in[i][0];
        out[13] = in[i][1];
        e_all(in[i][0], in[i][1], out);
        printf("%d %d %ld %08x %016lx %08x %ld\n", (int)out[0], (int)out[1], out[2], (unsigned)out[3],
               (unsigned long)out[4], (unsigned)out[5], out[6]);
        printf("%016lx %016lx %016lx %08x %04x\n", (unsigned long)out[7], (unsigned long)out[8],
               (unsigned long)out[9], (unsigned)out[10], (unsigned)out[11] & 0xffff);
        printf("%016lx %016lx\n", (unsigned long)out[14], (unsigned long)out[15]);
    }
    return 0;
}
