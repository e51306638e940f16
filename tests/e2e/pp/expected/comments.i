# 0 "comments.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "comments.c"
int a; int b;
int c

                  ; int d;
int e = 1 +
  2;
int f;
char *g = "/* not a comment */";
