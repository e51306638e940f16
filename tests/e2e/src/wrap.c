/* Links only when the linker wraps puts (--wrap puts). */
#include <stdio.h>

int __real_puts(const char* s);

int __wrap_puts(const char* s)
{
    fputs("wrapped: ", stdout);
    return __real_puts(s);
}

int main(void)
{
    puts("hello through the linker");
    return 0;
}
