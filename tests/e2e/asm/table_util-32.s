	.file	"table_util.c"
	.section	".text"
	.align 4
	.global table_sum
	.type	table_sum, #function
	.proc	04
table_sum:
	sethi	%hi(table), %g1
	or	%g1, %lo(table), %g1
	add	%g1, 32, %g3
	mov	0, %o0
.L2:
	ld	[%g1], %g2
	add	%g1, 4, %g1
	cmp	%g1, %g3
	bne,pt	%icc, .L2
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
	save	%sp, -112, %sp
	sethi	%hi(table), %i5
	or	%i5, %lo(table), %i5
	add	%i5, 32, %i4
	stx	%g0, [%fp-8]
	st	%i0, [%fp-16]
	ld	[%fp-16], %f8
	fitod	%f8, %f8
	std	%f8, [%fp-16]
	ldd	[%fp-16], %i0
.L5:
	ld	[%i5], %f8
	fitod	%f8, %f8
	mov	%i0, %o2
	mov	%i1, %o3
	fabsd	%f8, %f8
	std	%f8, [%fp-16]
	call	pow, 0
	 ldd	[%fp-16], %o0
	ldd	[%fp-8], %f8
	faddd	%f8, %f0, %f8
	add	%i5, 4, %i5
	cmp	%i5, %i4
	bne,pt	%icc, .L5
	 std	%f8, [%fp-8]
	sethi	%hi(.LC0), %g1
	ldd	[%g1+%lo(.LC0)], %f8
	std	%i0, [%fp-16]
	ldd	[%fp-16], %f10
	fdivd	%f8, %f10, %f8
	std	%f8, [%fp-16]
	ldd	[%fp-16], %o2
	call	pow, 0
	 ldd	[%fp-8], %o0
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
	ld	[%g1], %g2
.L10:
	smul	%g2, %o0, %g2
	st	%g2, [%g1]
	add	%g1, 4, %g1
	cmp	%g1, %g3
	bne,a,pt %icc, .L10
	 ld	[%g1], %g2
	jmp	%o7+8
	 nop
	.size	table_scale, .-table_scale
	.section	.note.GNU-stack,"",@progbits
