/* __COUNTER__, __LINE__ and __FILE__, also inside an invocation. */
int a = __COUNTER__, b = __COUNTER__;
int l = __LINE__;
const char *f = __FILE__;
#define ID(x) x
int m = ID(__LINE__);
