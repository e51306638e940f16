# 0 "stringize.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "stringize.c"




const char *a = "a + b";
const char *b = "\"q\\n\" '\\''";
const char *c = "42";
const char *d = "N";
const char *e = "";
