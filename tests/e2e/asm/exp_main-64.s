	.file	"exp_main.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%d %d %ld %08x %016lx %08x %ld\n"
	.align 8
.LC1:
	.asciz	"%016lx %016lx %016lx %08x %04x\n"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -288, %sp
	sethi	%hi(in.0), %i5
	or	%i5, %lo(in.0), %i5
	add	%i5, 160, %i1
	sethi	%hi(.LC0), %i2
	or	%i2, %lo(.LC0), %i2
	sethi	%hi(64512), %i3
	or	%i3, 1023, %i3
	sethi	%hi(.LC1), %i4
	or	%i4, %lo(.LC1), %i4
	stx	%g0, [%fp+1951]
.L4:
	stx	%g0, [%fp+1959]
	stx	%g0, [%fp+1967]
	stx	%g0, [%fp+1975]
	stx	%g0, [%fp+1983]
	stx	%g0, [%fp+1991]
	stx	%g0, [%fp+1999]
	stx	%g0, [%fp+2007]
	stx	%g0, [%fp+2015]
	stx	%g0, [%fp+2023]
	stx	%g0, [%fp+2031]
	stx	%g0, [%fp+2039]
	add	%fp, 1951, %o2
	ldx	[%i5+8], %o1
	call	e_all, 0
	 ldx	[%i5], %o0
	ldx	[%fp+1999], %g1
	stx	%g1, [%sp+2231]
	lduw	[%fp+1995], %g1
	stx	%g1, [%sp+2223]
	ldx	[%fp+1983], %o5
	lduw	[%fp+1979], %o4
	ldx	[%fp+1967], %o3
	ldsw	[%fp+1963], %o2
	ldsw	[%fp+1955], %o1
	call	printf, 0
	 mov	%i2, %o0
	ldx	[%fp+2039], %o5
	and	%o5, %i3, %o5
	srl	%o5, 0, %o5
	lduw	[%fp+2035], %o4
	ldx	[%fp+2023], %o3
	ldx	[%fp+2015], %o2
	ldx	[%fp+2007], %o1
	call	printf, 0
	 mov	%i4, %o0
	add	%i5, 16, %i5
	cmp	%i5, %i1
	bne,a,pt %xcc, .L4
	 stx	%g0, [%fp+1951]
	return	%i7+8
	 mov	0, %o0
	.size	main, .-main
	.section	".rodata"
	.align 8
	.type	in.0, #object
	.size	in.0, 160
in.0:
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	7
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	2
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-7
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	2
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	7
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-2
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-7
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-2
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-128
	.byte	0
	.byte	0
	.byte	0
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	18
	.byte	52
	.byte	86
	.byte	120
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	3
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-9
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	8
	.byte	1
	.byte	35
	.byte	69
	.byte	103
	.byte	-119
	.byte	-85
	.byte	-51
	.byte	-17
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	7
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	5
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	59
	.byte	-102
	.byte	-54
	.byte	7
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-1
	.byte	-13
	.section	.note.GNU-stack,"",@progbits
