	.file	"fortran_squares.f90"
	.section	".text"
	.align 4
	.global summarise_
	.type	summarise_, #function
	.proc	020
summarise_:
	.register	%g2, #scratch
	.register	%g3, #scratch
	lduw	[%o1], %g5
	cmp	%g5, 0
	ble,pn	%icc, .L4
	 add	%sp, -144, %sp
	sra	%g5, 0, %g4
	mov	0, %g1
	mov	0, %g2
.L3:
	sllx	%g1, 2, %g3
	lduw	[%o0+%g3], %g3
	add	%g1, 1, %g1
	cmp	%g1, %g4
	bne,pt	%xcc, .L3
	 add	%g2, %g3, %g2
.L2:
	st	%g2, [%o2]
	st	%g2, [%sp+2187]
	ld	[%sp+2187], %f8
	fitod	%f8, %f8
	st	%g5, [%sp+2187]
	ld	[%sp+2187], %f10
	fitod	%f10, %f10
	fdivd	%f8, %f10, %f8
	std	%f8, [%o3]
	jmp	%o7+8
	 add	%sp, 144, %sp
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
	.align 8
.LC9:
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	8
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
	save	%sp, -816, %sp
	mov	1, %i1
	st	%i1, [%fp+2003]
	mov	4, %g1
	st	%g1, [%fp+2007]
	mov	9, %g1
	st	%g1, [%fp+2011]
	mov	16, %g1
	st	%g1, [%fp+2015]
	mov	25, %g1
	st	%g1, [%fp+2019]
	mov	36, %g1
	st	%g1, [%fp+2023]
	add	%fp, 2003, %i2
	add	%fp, 2031, %o3
	add	%fp, 2027, %o2
	sethi	%hi(.LC0), %o1
	or	%o1, %lo(.LC0), %o1
	call	summarise_, 0
	 mov	%i2, %o0
	sethi	%hi(.LC1), %i5
	or	%i5, %lo(.LC1), %i5
	stx	%i5, [%fp+1479]
	mov	14, %g1
	st	%g1, [%fp+1487]
	sethi	%hi(.LC2), %g1
	or	%g1, %lo(.LC2), %g1
	stx	%g1, [%fp+1551]
	mov	8, %g1
	stx	%g1, [%fp+1559]
	sethi	%hi(4096), %i4
	st	%i4, [%fp+1471]
	mov	6, %i3
	st	%i3, [%fp+1475]
	call	_gfortran_st_write, 0
	 add	%fp, 1471, %o0
	mov	6, %o2
	sethi	%hi(.LC3), %o1
	or	%o1, %lo(.LC3), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, 1471, %o0
	mov	4, %g1
	stx	%g1, [%fp+1439]
	stx	%g0, [%fp+1431]
	stx	%g1, [%fp+1423]
	stb	%i1, [%fp+1435]
	mov	1, %g1
	stb	%g1, [%fp+1436]
	mov	1, %g1
	stx	%g1, [%fp+1455]
	mov	6, %i1
	stx	%i1, [%fp+1463]
	stx	%g1, [%fp+1447]
	stx	%i2, [%fp+1407]
	mov	-1, %g1
	stx	%g1, [%fp+1415]
	mov	0, %o3
	mov	4, %o2
	add	%fp, 1407, %o1
	call	_gfortran_transfer_array_write, 0
	 add	%fp, 1471, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, 1471, %o0
	stx	%i5, [%fp+1479]
	mov	15, %g1
	st	%g1, [%fp+1487]
	sethi	%hi(.LC4), %g1
	or	%g1, %lo(.LC4), %g1
	stx	%g1, [%fp+1551]
	mov	16, %i2
	stx	%i2, [%fp+1559]
	st	%i4, [%fp+1471]
	st	%i1, [%fp+1475]
	call	_gfortran_st_write, 0
	 add	%fp, 1471, %o0
	mov	6, %o2
	sethi	%hi(.LC5), %o1
	or	%o1, %lo(.LC5), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, 1471, %o0
	mov	4, %o2
	add	%fp, 2027, %o1
	call	_gfortran_transfer_integer_write, 0
	 add	%fp, 1471, %o0
	mov	6, %o2
	sethi	%hi(.LC6), %o1
	or	%o1, %lo(.LC6), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, 1471, %o0
	mov	8, %o2
	add	%fp, 2031, %o1
	call	_gfortran_transfer_real_write, 0
	 add	%fp, 1471, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, 1471, %o0
	stx	%i5, [%fp+1479]
	st	%i2, [%fp+1487]
	sethi	%hi(.LC7), %g1
	or	%g1, %lo(.LC7), %g1
	stx	%g1, [%fp+1551]
	mov	18, %g1
	stx	%g1, [%fp+1559]
	st	%i4, [%fp+1471]
	st	%i3, [%fp+1475]
	call	_gfortran_st_write, 0
	 add	%fp, 1471, %o0
	mov	13, %o2
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, 1471, %o0
	mov	8, %o2
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
	call	_gfortran_transfer_integer_write, 0
	 add	%fp, 1471, %o0
	mov	2, %o2
	sethi	%hi(.LC10), %o1
	or	%o1, %lo(.LC10), %o1
	call	_gfortran_transfer_character_write, 0
	 add	%fp, 1471, %o0
	ldd	[%fp+2031], %f8
	sethi	%hi(.LC11), %g1
	ldd	[%g1+%lo(.LC11)], %f10
	fdivd	%f8, %f10, %f8
	std	%f8, [%fp+2039]
	mov	8, %o2
	add	%fp, 2039, %o1
	call	_gfortran_transfer_real_write, 0
	 add	%fp, 1471, %o0
	call	_gfortran_st_write_done, 0
	 add	%fp, 1471, %o0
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
	save	%sp, -176, %sp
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
