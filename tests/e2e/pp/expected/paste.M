paste.o: paste.c
