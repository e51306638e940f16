/* Stringizing: spelling, white space, quotes and backslashes, and an argument expanded first. */
#define STR(x) #x
#define XSTR(x) STR(x)
#define N 42
const char *a = STR(a   +   b);
const char *b = STR("q\n" '\'');
const char *c = XSTR(N);
const char *d = STR(N);
const char *e = STR();
