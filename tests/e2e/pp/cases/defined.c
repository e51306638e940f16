/* defined in #if, with and without parentheses, and assertions of the case's own. */
#define A
#define B 0
#if defined A && defined(B) && !defined C && B == 0 && C == 0
int all;
#endif
#assert color(blue)
#if #color(blue) && !#color(red)
int asserted;
#endif
#unassert color
#if #color(blue)
int not_after_unassert;
#endif
