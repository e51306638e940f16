// expect: err-unterminated-if.c", line 3
int x;
#if 1
int y;
