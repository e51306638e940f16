	.file	"counter_main.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"next %d\n"
	.align 8
.LC1:
	.asciz	"calls %d, value %d\n"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	.register	%g2, #scratch
	save	%sp, -176, %sp
	mov	1, %i5
	sethi	%hi(.LC0), %i4
	or	%i4, %lo(.LC0), %i4
	smul	%i5, %i5, %o0
.L4:
	call	counter_next, 0
	 sra	%o0, 0, %o0
	mov	%o0, %o1
	call	printf, 0
	 mov	%i4, %o0
	add	%i5, 1, %i5
	cmp	%i5, 6
	bne,a,pt %icc, .L4
	 smul	%i5, %i5, %o0
	sethi	%hi(counter_value), %g2
	lduw	[%g2+%lo(counter_value)], %g1
	add	%g1, -1000, %g1
	st	%g1, [%g2+%lo(counter_value)]
	call	counter_next, 0
	 mov	0, %o0
	call	counter_calls, 0
	 mov	%o0, %i5
	mov	%o0, %o1
	mov	%i5, %o2
	sethi	%hi(.LC1), %o0
	call	printf, 0
	 or	%o0, %lo(.LC1), %o0
	call	counter_calls, 0
	 nop
	xor	%o0, 6, %o0
	cmp	%g0, %o0
	return	%i7+8
	 addx	%g0, 0, %o0
	.size	main, .-main
	.section	.note.GNU-stack,"",@progbits
