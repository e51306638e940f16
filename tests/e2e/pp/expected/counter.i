# 0 "counter.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "counter.c"

int a = 0, b = 1;
int l = 3;
const char *f = "counter.c";

int m = 6;
