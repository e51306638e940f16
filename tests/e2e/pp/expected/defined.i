# 0 "defined.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "defined.c"




int all;



int asserted;
