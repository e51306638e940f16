conditionals.o: conditionals.c
