# 0 "line.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "line.c"
int before;
# 100 "line.c"
int at_100;
int at_101;
# 7 "named.c"
int named_7;
# 20 "marker.c"
int marker_20;
