/* Operations on the table of another object. */
#include <math.h>

extern int table[8];

long table_sum(void)
{
    long sum = 0;
    for (int i = 0; i < 8; i++)
        sum += table[i];
    return sum;
}

double table_norm(int n)
{
    double s = 0;
    for (int i = 0; i < 8; i++)
        s += pow(fabs((double)table[i]), n);
    return pow(s, 1.0 / n);
}

void table_scale(int factor)
{
    for (int i = 0; i < 8; i++)
        table[i] *= factor;
}
