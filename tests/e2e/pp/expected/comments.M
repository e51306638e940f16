comments.o: comments.c
