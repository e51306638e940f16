# 0 "include_next.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "include_next.c"
# 1 "inc/a/n.h" 1
int from_a;
# 1 "inc/b/n.h" 1
int from_b;
# 3 "inc/a/n.h" 2
# 2 "include_next.c" 2
int after;
