# 0 "pragmas.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "pragmas.c"
#pragma weak f
int x;
#pragma STDC FP_CONTRACT ON
#pragma something_unknown (1, 2)
int y;
