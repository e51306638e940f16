# 0 "conditionals.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "conditionals.c"


int taken_if;
# 13 "conditionals.c"
int taken_elif;



int inner_elif;





int taken_ifndef;


int uintmax_wraps;

int last;
