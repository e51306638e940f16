# 0 "once.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "once.c"
# 1 "inc/once.h" 1
       
int from_once;
# 2 "once.c" 2

# 1 "inc/plain.h" 1
int from_plain;
# 4 "once.c" 2
int after;
