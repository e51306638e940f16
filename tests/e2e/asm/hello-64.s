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
	save	%sp, -192, %sp
	stx	%i0, [%fp+2039]
	sethi	%hi(names), %i4
	or	%i4, %lo(names), %i4
	mov	0, %i5
	mov	0, %i2
	sethi	%hi(.LC0), %i1
	or	%i1, %lo(.LC0), %i1
.L2:
	ldx	[%i4], %i3
	mov	%i3, %o2
	sra	%i5, 0, %o1
	call	printf, 0
	 mov	%i1, %o0
	call	strlen, 0
	 mov	%i3, %o0
	sll	%i5, 3, %g1
	sllx	%o0, %g1, %o0
	add	%i2, %o0, %i2
	add	%i5, 1, %i5
	cmp	%i5, 4
	bne,pt	%icc, .L2
	 add	%i4, 8, %i4
	ldd	[%fp+2039], %f8
	fitod	%f9, %f8
	sethi	%hi(.LC1), %g1
	ldd	[%g1+%lo(.LC1)], %f10
	fmuld	%f8, %f10, %f8
	std	%f8, [%fp+2039]
	ldx	[%fp+2039], %o3
	mov	%i2, %o2
	mov	8, %o1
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
	.align 8
	.type	names, #object
	.size	names, 32
names:
	.xword	.LC7
	.xword	.LC8
	.xword	.LC9
	.xword	.LC10
	.section	.note.GNU-stack,"",@progbits
