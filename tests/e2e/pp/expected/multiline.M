multiline.o: multiline.c
