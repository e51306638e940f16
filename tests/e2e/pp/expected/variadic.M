variadic.o: variadic.c
