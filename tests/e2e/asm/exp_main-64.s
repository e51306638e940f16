	.file	"exp_main.c"
	.section	".text"
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"%d %d %ld %08x %016lx %08x %ld\n"
	.align 8
.LC1:
	.asciz	"%016lx %016lx %016lx %08x %04x\n"
	.align 8
.LC2:
	.asciz	"%016lx %016lx\n"
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
	save	%sp, -320, %sp
	sethi	%hi(in.0), %i5
	or	%i5, %lo(in.0), %i5
	add	%i5, 160, %i0
	sethi	%hi(.LC0), %i1
	or	%i1, %lo(.LC0), %i1
	sethi	%hi(64512), %i2
	or	%i2, 1023, %i2
	sethi	%hi(.LC1), %i3
	or	%i3, %lo(.LC1), %i3
	sethi	%hi(.LC2), %i4
	or	%i4, %lo(.LC2), %i4
	mov	128, %o2
.L4:
	mov	0, %o1
	call	memset, 0
	 add	%fp, 1919, %o0
	ldx	[%i5], %o0
	stx	%o0, [%fp+2015]
	ldx	[%i5+8], %o1
	stx	%o1, [%fp+2023]
	call	e_all, 0
	 add	%fp, 1919, %o2
	ldx	[%fp+1967], %g1
	stx	%g1, [%sp+2231]
	lduw	[%fp+1963], %g1
	stx	%g1, [%sp+2223]
	ldx	[%fp+1951], %o5
	lduw	[%fp+1947], %o4
	ldx	[%fp+1935], %o3
	ldsw	[%fp+1931], %o2
	ldsw	[%fp+1923], %o1
	call	printf, 0
	 mov	%i1, %o0
	ldx	[%fp+2007], %o5
	and	%o5, %i2, %o5
	srl	%o5, 0, %o5
	lduw	[%fp+2003], %o4
	ldx	[%fp+1991], %o3
	ldx	[%fp+1983], %o2
	ldx	[%fp+1975], %o1
	call	printf, 0
	 mov	%i3, %o0
	ldx	[%fp+2039], %o2
	ldx	[%fp+2031], %o1
	call	printf, 0
	 mov	%i4, %o0
	add	%i5, 16, %i5
	cmp	%i5, %i0
	bne,pt	%xcc, .L4
	 mov	128, %o2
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
