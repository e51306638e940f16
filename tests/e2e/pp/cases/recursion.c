/* A macro met inside its own expansion stays a name, also when it comes back later. */
#define x (4 + y)
#define y (2 * x)
#define f(a) a * g
#define g f
int v1 = x;
int v2 = y;
int v3 = f(2)(9);
#define self self + 1
int v4 = self;
