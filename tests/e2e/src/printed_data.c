int i32 = 0x12345678;
char c3[3] = {'A', 'B', 'C'};
short s2[2] = {-32767, 0};
double d64 = 3.141592653589793;
long arr[5] = {0};
int tail[5] = {0x01020304};
const unsigned short ro[3] = {0xdead, 0xbeef, 1};
const char str[5] = "ok\n\"";
