	.file	"table_util.c"
	.section	".text"
	.align 4
	.global table_sum
	.type	table_sum, #function
	.proc	05
table_sum:
	.register	%g2, #scratch
	.register	%g3, #scratch
	sethi	%hi(table), %g1
	or	%g1, %lo(table), %g1
	add	%g1, 32, %g3
	mov	0, %o0
.L2:
	ldsw	[%g1], %g2
	add	%g1, 4, %g1
	cmp	%g1, %g3
	bne,pt	%xcc, .L2
	 add	%o0, %g2, %o0
	jmp	%o7+8
	 nop
	.size	table_sum, .-table_sum
	.section	.rodata.cst8,"aM",@progbits,8
	.align 8
.LC0:
	.long	1072693248
	.long	0
	.section	".text"
	.align 4
	.global table_norm
	.type	table_norm, #function
	.proc	07
table_norm:
	save	%sp, -192, %sp
	sethi	%hi(table), %i5
	or	%i5, %lo(table), %i5
	add	%i5, 32, %i4
	stx	%g0, [%fp+2039]
	st	%i0, [%fp+2031]
	ld	[%fp+2031], %f8
	fitod	%f8, %f8
	std	%f8, [%fp+2031]
.L5:
	ld	[%i5], %f8
	fitod	%f8, %f0
	ldd	[%fp+2031], %f2
	call	pow, 0
	 fabsd	%f0, %f0
	ldd	[%fp+2039], %f8
	faddd	%f8, %f0, %f8
	add	%i5, 4, %i5
	cmp	%i5, %i4
	bne,pt	%xcc, .L5
	 std	%f8, [%fp+2039]
	sethi	%hi(.LC0), %g1
	ldd	[%g1+%lo(.LC0)], %f2
	ldd	[%fp+2031], %f8
	fdivd	%f2, %f8, %f2
	call	pow, 0
	 ldd	[%fp+2039], %f0
	return	%i7+8
	 nop
	.size	table_norm, .-table_norm
	.align 4
	.global table_scale
	.type	table_scale, #function
	.proc	020
table_scale:
	sethi	%hi(table), %g1
	or	%g1, %lo(table), %g1
	add	%g1, 32, %g3
	lduw	[%g1], %g2
.L10:
	smul	%g2, %o0, %g2
	st	%g2, [%g1]
	add	%g1, 4, %g1
	cmp	%g1, %g3
	bne,a,pt %xcc, .L10
	 lduw	[%g1], %g2
	jmp	%o7+8
	 nop
	.size	table_scale, .-table_scale
	.section	.note.GNU-stack,"",@progbits
