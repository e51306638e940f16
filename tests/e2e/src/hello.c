/* A program with formatted output, a table of strings and a non-zero exit status. */
#include <stdio.h>
#include <string.h>

static const char* const names[] = {"zero", "one", "two", "three"};

int main(int argc, char** argv)
{
    unsigned long total = 0;
    (void)argv;
    for (int i = 0; i < 4; i++) {
        printf("%d %s\n", i, names[i]);
        total += (unsigned long)strlen(names[i]) << (8 * i);
    }
    printf("pointer size %d, total %#lx, %.3f\n", (int)sizeof(void*), total, 1.25 * argc);
    return 3;
}
