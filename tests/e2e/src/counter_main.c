/* Uses the data and functions of the shared counter library. */
#include <stdio.h>

extern int counter_value;
int counter_next(int step);
int counter_calls(void);

int main(void)
{
    for (int i = 1; i <= 5; i++)
        printf("next %d\n", counter_next(i * i));
    counter_value -= 1000;
    int value = counter_next(0);
    printf("calls %d, value %d\n", counter_calls(), value);
    return counter_calls() == 6 ? 0 : 1;
}
