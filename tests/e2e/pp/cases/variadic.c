/* __VA_ARGS__, __VA_OPT__ and the GNU comma. */
#define F(fmt, ...) f(fmt __VA_OPT__(,) __VA_ARGS__)
#define G(fmt, args...) g(fmt, ## args)
#define H(fmt, ...) h(fmt, ## __VA_ARGS__)
void t(void) {
  F("a");
  F("b", 1, 2);
  G("c");
  G("d", 3);
  H("e");
  H("f", 4, 5);
}
