int a; /* a comment */ int b; // a line comment
int c /* over
         several
         lines */ ; int d;
int e = 1 +
  2;
int/**/f;
char *g = "/* not a comment */";
