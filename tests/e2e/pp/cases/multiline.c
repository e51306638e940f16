/* Invocations spanning lines, empty arguments, and a name whose parenthesis comes later.
   Nothing follows a spanning invocation on its last line. */
#define F(a, b) [a|b]
#define E(a)
int v[] = { F(,), F( , 3), F (1,
               2)
};
int w = F
  (4, 5)
;
E(x
  y)
int after;
