/* Pasting: names, numbers, an empty operand, and a pasted name that is a macro. */
#define CAT(a, b) a ## b
#define XCAT(a, b) CAT(a, b)
#define ab 7
#define P 1
int CAT(x, y) = CAT(1, 2);
int z = CAT(a, b);
int XCAT(v, P) = XCAT(P, P);
int CAT(, w) = CAT(3, );
