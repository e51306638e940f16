#include <stdio.h>
long leaf_add(long, long);
long sum_to(long);
long caller(long);
long big(long);
long sel(long);
extern const char msg[];
extern void* ptrs[3];
extern long counter_bss;
extern long common_data;
int main(void)
{
    counter_bss += 5;
    common_data = 7;
    printf("%ld %ld %ld %ld\n", leaf_add(2, 3), sum_to(10), caller(7), big(9));
    printf("%ld %ld %ld\n", sel(0), sel(1), sel(2));
    printf("%s|%s|%s|%ld %ld\n", msg, (const char*)ptrs[1], (const char*)ptrs[2], *(long*)ptrs[0],
           common_data);
    return 0;
}
