	.file	"hello.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%d %s\n"
	.align 8
.LC2:
	.asciz	"pointer size %d, total %#lx, %.3f\n"
	.section	.rodata.cst8,"aM",@progbits,8
	.align 8
.LC1:
	.long	1072955392
	.long	0
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -104, %sp
	st	%i0, [%fp-8]
	mov	0, %i5
	mov	0, %i3
	sethi	%hi(names), %i1
	or	%i1, %lo(names), %i1
	sethi	%hi(.LC0), %i2
	or	%i2, %lo(.LC0), %i2
.L2:
	sll	%i5, 2, %g1
	ld	[%i1+%g1], %i4
	mov	%i4, %o2
	mov	%i5, %o1
	call	printf, 0
	 mov	%i2, %o0
	call	strlen, 0
	 mov	%i4, %o0
	sll	%i5, 3, %g1
	sll	%o0, %g1, %o0
	add	%i5, 1, %i5
	cmp	%i5, 4
	bne,pt	%icc, .L2
	 add	%i3, %o0, %i3
	ld	[%fp-8], %f8
	fitod	%f8, %f8
	sethi	%hi(.LC1), %g1
	ldd	[%g1+%lo(.LC1)], %f10
	fmuld	%f8, %f10, %f8
	std	%f8, [%fp-8]
	ld	[%fp-8], %o3
	ld	[%fp-4], %o4
	mov	%i3, %o2
	mov	4, %o1
	sethi	%hi(.LC2), %o0
	call	printf, 0
	 or	%o0, %lo(.LC2), %o0
	return	%i7+8
	 mov	3, %o0
	.size	main, .-main
	.section	.rodata.str1.8
	.align 8
.LC7:
	.asciz	"zero"
	.align 8
.LC8:
	.asciz	"one"
	.align 8
.LC9:
	.asciz	"two"
	.align 8
.LC10:
	.asciz	"three"
	.section	".rodata"
	.align 4
	.type	names, #object
	.size	names, 16
names:
	.long	.LC7
	.long	.LC8
	.long	.LC9
	.long	.LC10
	.section	.note.GNU-stack,"",@progbits
