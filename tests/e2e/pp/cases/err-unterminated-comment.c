// expect: err-unterminated-comment.c", line 3
int x;
/* never closed
int y;
