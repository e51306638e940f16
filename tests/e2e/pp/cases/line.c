int before;
#line 100
int at_100;
int at_101;
#line 7 "named.c"
int named_7;
# 20 "marker.c"
int marker_20;
