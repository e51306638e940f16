# 0 "include.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "include.c"
int first;
# 1 "inc/plain.h" 1
int from_plain;
# 3 "include.c" 2
int between;

# 1 "inc/nested.h" 1
int nested_start;
# 1 "inc/plain.h" 1
int from_plain;
# 3 "inc/nested.h" 2
int nested_end;
# 6 "include.c" 2
int last;
