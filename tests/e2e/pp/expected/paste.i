# 0 "paste.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "paste.c"





int xy = 12;
int z = 7;
int v1 = 11;
int w = 3;
