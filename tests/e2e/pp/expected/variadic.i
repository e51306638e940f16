# 0 "variadic.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "variadic.c"




void t(void) {
  f("a" );
  f("b" , 1, 2);
  g("c");
  g("d", 3);
  h("e");
  h("f", 4, 5);
}
