# 0 "recursion.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "recursion.c"





int v1 = (4 + (2 * x));
int v2 = (2 * (4 + y));
int v3 = 2 * f(9);

int v4 = self + 1;
