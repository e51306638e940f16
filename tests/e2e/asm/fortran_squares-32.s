	.file	"fortran_squares.f90"
	.section	".text"
	.align 4
	.global summarise_
	.type	summarise_, #function
	.proc	020
summarise_:
	ld	[%o1], %g4
	cmp	%g4, 0
	ble,pn	%icc, .L4
	 add	%sp, -80, %sp
	mov	0, %g1
	mov	0, %g2
.L3:
	sll	%g1, 2, %g3
	ld	[%o0+%g3], %g3
	add	%g1, 1, %g1
	cmp	%g1, %g4
	bne,pt	%icc, .L3
	 add	%g2, %g3, %g2
.L2:
	st	%g2, [%o2]
	st	%g2, [%sp+76]
	ld	[%sp+76], %f8
	fitod	%f8, %f8
	st	%g4, [%sp+76]
	ld	[%sp+76], %f10
	fitod	%f10, %f10
	fdivd	%f8, %f10, %f8
	std	%f8, [%o3]
	jmp	%o7+8
	 add	%sp, 80, %sp
.L4:
	ba,pt	%xcc, .L2
	 mov	0, %g2
	.size	summarise_, .-summarise_
	.section	".rodata"
	.align 4
.LC0:
	.long	6
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC1:
	.asciz	"/work/wt/links/tests/e2e/src/fortran_squares.f90"
	.align 8
.LC2:
	.asciz	"(A, 6I4)"
	.align 8
.LC3:
	.asciz	"values"
	.align 8
.LC4:
	.asciz	"(A, I0, A, F8.3)"
	.align 8
.LC5:
	.asciz	"total "
	.align 8
.LC6:
	.asciz	", mean"
	.align 8
.LC7:
	.asciz	"(A, I0, A, ES10.3)"
	.align 8
.LC8:
	.asciz	"pointer size "
	.section	".rodata"
	.align 4
.LC9:
	.long	4
	.section	.rodata.str1.8
	.align 8
.LC10:
	.asciz	", "
	.section	.rodata.cst8,"aM",@progbits,8
	.align 8
.LC11:
	.long	1074266112
	.long	0
	.section	".text"
	.align 4
	.type	MAIN__, #function
	.proc	020
MAIN__:
	save	%sp, -528, %sp
	mov	1, %i3
	st	%i3, [%fp-44]
	mov	4, %i0
	st	%i0, [%fp-40]
	mov	9, %g1
	st	%g1, [%fp-36]
	mov	16, %i1
	st	%i1, [%fp-32]
	mov	25, %g1
	st	%g1, [%fp-28]
	mov	36, %g1
	st	%g1, [%fp-24]
	add	%fp, -44, %l0
	add	%fp, -16, %o3
	add	%fp, -20, %o2
	sethi	%hi(.LC0), %o1
	or	%o1, %lo(.LC0), %o1
	call	summarise_, 0
	 mov	%l0, %o0
	sethi	%hi(.LC1), %i5
	or	%i5, %lo(.LC1), %i5
	st	%i5, [%fp-384]
	mov	14, %g1
	st	%g1, [%fp-380]
	sethi	%hi(.LC2), %g1
	or	%g1, %lo(.LC2), %g1
	st	%g1, [%fp-340]
	mov	8, %g1
	st	%g1, [%fp-336]
	sethi	%hi(4096), %i2
	st	%i2, [%fp-392]
	mov	6, %i4
	st	%i4, [%fp-388]
	call	_gfortran_st_write, 0
	 add	%fp, -392, %o0
	mov	6, %o2
	sethi	%hi(.LC3), %o1
	or	%o1, %lo(.LC3), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, -392, %o0
	st	%i0, [%fp-408]
	st	%g0, [%fp-416]
	st	%g0, [%fp-412]
	st	%i0, [%fp-420]
	stb	%i3, [%fp-412]
	mov	1, %g1
	stb	%g1, [%fp-411]
	st	%i3, [%fp-400]
	st	%i4, [%fp-396]
	st	%i3, [%fp-404]
	st	%l0, [%fp-428]
	mov	-1, %g1
	st	%g1, [%fp-424]
	mov	0, %o3
	mov	4, %o2
	add	%fp, -428, %o1
	call	_gfortran_transfer_array_write, 0
	 add	%fp, -392, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, -392, %o0
	st	%i5, [%fp-384]
	mov	15, %g1
	st	%g1, [%fp-380]
	sethi	%hi(.LC4), %g1
	or	%g1, %lo(.LC4), %g1
	st	%g1, [%fp-340]
	st	%i1, [%fp-336]
	st	%i2, [%fp-392]
	st	%i4, [%fp-388]
	call	_gfortran_st_write, 0
	 add	%fp, -392, %o0
	mov	6, %o2
	sethi	%hi(.LC5), %o1
	or	%o1, %lo(.LC5), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, -392, %o0
	mov	4, %o2
	add	%fp, -20, %o1
	call	_gfortran_transfer_integer_write, 0
	 add	%fp, -392, %o0
	mov	6, %o2
	sethi	%hi(.LC6), %o1
	or	%o1, %lo(.LC6), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, -392, %o0
	mov	8, %o2
	add	%fp, -16, %o1
	call	_gfortran_transfer_real_write, 0
	 add	%fp, -392, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, -392, %o0
	st	%i5, [%fp-384]
	st	%i1, [%fp-380]
	sethi	%hi(.LC7), %g1
	or	%g1, %lo(.LC7), %g1
	st	%g1, [%fp-340]
	mov	18, %g1
	st	%g1, [%fp-336]
	st	%i2, [%fp-392]
	st	%i4, [%fp-388]
	call	_gfortran_st_write, 0
	 add	%fp, -392, %o0
	mov	13, %o2
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, -392, %o0
	mov	4, %o2
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
	call	_gfortran_transfer_integer_write, 0
	 add	%fp, -392, %o0
	mov	2, %o2
	sethi	%hi(.LC10), %o1
	or	%o1, %lo(.LC10), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, -392, %o0
	ldd	[%fp-16], %f8
	sethi	%hi(.LC11), %g1
	ldd	[%g1+%lo(.LC11)], %f10
	fdivd	%f8, %f10, %f8
	std	%f8, [%fp-8]
	mov	8, %o2
	add	%fp, -8, %o1
	call	_gfortran_transfer_real_write, 0
	 add	%fp, -392, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, -392, %o0
	mov	0, %o1
	call	_gfortran_stop_numeric, 0
	 mov	4, %o0
	nop
	.size	MAIN__, .-MAIN__
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -96, %sp
	mov	%i1, %o1
	call	_gfortran_set_args, 0
	 mov	%i0, %o0
	sethi	%hi(options.8.0), %o1
	or	%o1, %lo(options.8.0), %o1
	call	_gfortran_set_options, 0
	 mov	7, %o0
	call	MAIN__, 0
	 nop
	nop
	.size	main, .-main
	.section	".rodata"
	.align 4
	.type	options.8.0, #object
	.size	options.8.0, 28
options.8.0:
	.long	2116
	.long	4095
	.long	0
	.long	1
	.long	1
	.long	0
	.long	31
	.section	.note.GNU-stack,"",@progbits
