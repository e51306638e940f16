/* Uses code and data of two other objects, and the math library through them. */
#include <stdio.h>

extern const char* table_label;
long table_sum(void);
double table_norm(int n);
void table_scale(int factor);

int main(void)
{
    printf("%s: sum %ld, norm %.6f\n", table_label, table_sum(), table_norm(2));
    table_scale(-3);
    printf("%s: sum %ld, norm %.6f\n", table_label, table_sum(), table_norm(3));
    return 0;
}
