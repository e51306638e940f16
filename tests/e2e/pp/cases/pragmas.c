#pragma weak f
int x;
#pragma STDC FP_CONTRACT ON
#pragma something_unknown (1, 2)
int y;
