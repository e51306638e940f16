/* A shared library with exported data, exported functions and a private static. Built with
   -fPIC. */
static int calls;
int counter_value = 100;

int counter_next(int step)
{
    calls++;
    counter_value += step;
    return counter_value;
}

int counter_calls(void)
{
    return calls;
}
