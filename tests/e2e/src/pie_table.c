/* A position-independent program: tables of pointers to functions and to strings that the
   dynamic linker relocates at load time, writable data reached through them, and a library
   function that calls back into the program. */
#include <stdio.h>
#include <stdlib.h>

static int hits[3];

static int twice(int x) { hits[0]++; return 2 * x; }
static int square(int x) { hits[1]++; return x * x; }
static int negate(int x) { hits[2]++; return -x; }

static int (*const ops[])(int) = {twice, square, negate, square, twice};
static const char* const op_names[] = {"twice", "square", "negate", "square", "twice"};
static int* const hit_of[] = {&hits[0], &hits[1], &hits[2], &hits[1], &hits[0]};

static int compare(const void* a, const void* b)
{
    int x = *(const int*)a, y = *(const int*)b;
    return (x > y) - (x < y);
}

int main(void)
{
    int results[5];
    for (int i = 0; i < 5; i++) {
        results[i] = ops[i](i + 3);
        printf("%s(%d) = %d, calls %d\n", op_names[i], i + 3, results[i], *hit_of[i]);
    }
    qsort(results, 5, sizeof results[0], compare);
    for (int i = 0; i < 5; i++) printf("%d%c", results[i], i == 4 ? '\n' : ' ');
    return hits[0] + hits[1] + hits[2] == 5 ? 6 : 1;
}
