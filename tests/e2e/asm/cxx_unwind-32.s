	.file	"cxx_unwind.cpp"
	.section	".text"
	.section	.text._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev,"axG",@progbits,_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED5Ev,comdat
	.align 4
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.type	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev, #function
	.proc	020
_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev:
.LFB3053:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%i0], %i5
	ld	[%i0+4], %i4
	cmp	%i5, %i4
	bne,a,pt %icc, .L8
	 ld	[%i5], %o0
	ld	[%i0], %o0
.L9:
	cmp	%o0, 0
	be,pn	%icc, .L10
	 nop
	ld	[%i0+8], %o1
	call	_ZdlPvj, 0
	 sub	%o1, %o0, %o1
.L10:
	return	%i7+8
	 nop
.L3:
.L7:
	cmp	%i4, %i5
	be,a,pn	%icc, .L9
	 ld	[%i0], %o0
	ld	[%i5], %o0
.L8:
	add	%i5, 8, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L3
	 add	%i5, 24, %i5
	ld	[%i5+8], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ba,pt	%xcc, .L7
	 add	%i5, 24, %i5
	.cfi_endproc
.LFE3053:
	.size	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev, .-_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev
	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev = _ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.section	.text._ZNSt8__detail18__to_chars_10_implIjEEvPcjT_,"axG",@progbits,_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_,comdat
	.align 4
	.weak	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_
	.type	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, #function
	.proc	020
_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_:
.LFB2882:
	.cfi_startproc
	cmp	%o2, 99
	bleu,pn	%icc, .L17
	 cmp	%o2, 9
	add	%o1, -2, %o1
	add	%o0, %o1, %o1
	sethi	%hi(1374389248), %o4
	or	%o4, 287, %o4
	sethi	%hi(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g3
	or	%g3, %lo(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g3
	sethi	%hi(9216), %o5
	or	%o5, 783, %o5
.L13:
	umul	%o2, %o4, %g2
	srlx	%g2, 32, %g2
	srl	%g2, 5, %g2
	sll	%g2, 1, %g1
	add	%g1, %g2, %g1
	sll	%g1, 3, %g1
	add	%g1, %g2, %g1
	sll	%g1, 2, %g1
	sub	%o2, %g1, %g1
	sll	%g1, 1, %g1
	mov	%o2, %g4
	mov	%g2, %o2
	add	%g3, %g1, %g2
	ldub	[%g2+1], %g2
	stb	%g2, [%o1+1]
	ldub	[%g3+%g1], %g1
	stb	%g1, [%o1]
	cmp	%g4, %o5
	bgu,pt	%icc, .L13
	 add	%o1, -2, %o1
	cmp	%o2, 9
.L17:
	bleu,pt	%icc, .L15
	 add	%o2, 48, %g1
	sll	%o2, 1, %o2
	sethi	%hi(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g1
	or	%g1, %lo(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g1
	add	%g1, %o2, %g2
	ldub	[%g2+1], %g2
	stb	%g2, [%o0+1]
	ldub	[%g1+%o2], %g1
.L15:
	jmp	%o7+8
	 stb	%g1, [%o0]
	.cfi_endproc
.LFE2882:
	.size	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, .-_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_
	.section	.rodata._ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_.str1.8,"aMS",@progbits,1
	.align 8
.LC0:
	.asciz	"basic_string::append"
	.section	.text._ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,"axG",@progbits,_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,comdat
	.align 4
	.weak	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_
	.type	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, #function
	.proc	0110
_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_:
.LFB3038:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0,.LLSDA3038
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%fp+64], %i5
	call	strlen, 0
	 mov	%i0, %o0
	mov	%o0, %i4
	add	%i5, 8, %g1
	st	%g1, [%i5]
	st	%g0, [%i5+4]
	stb	%g0, [%i5+8]
	ld	[%i1+4], %o1
	add	%o0, %o1, %o1
.LEHB0:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEj, 0
	 mov	%i5, %o0
	ld	[%i5+4], %g2
	sethi	%hi(1073740800), %g1
	or	%g1, 1023, %g1
	sub	%g1, %g2, %g1
	cmp	%i4, %g1
	bgu,pn	%icc, .L24
	 mov	%i4, %o2
	mov	%i0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcj, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L25
	 ld	[%i1], %o1
.L24:
	sethi	%hi(.LC0), %o0
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.LEHE0:
.L22:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
.LEHB1:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE1:
.L25:
	ld	[%i1+4], %o2
	ld	[%i5+4], %g2
	sethi	%hi(1073740800), %g1
	or	%g1, 1023, %g1
	sub	%g1, %g2, %g1
	cmp	%o2, %g1
	bgu,a,pn %icc, .L26
	 sethi	%hi(.LC0), %o0
.LEHB2:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcj, 0
	 mov	%i5, %o0
	return	%i7+12
	 mov	%o5, %o0
.L26:
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.LEHE2:
	return	%i7+12
	 nop
	.cfi_endproc
.LFE3038:
	.global __gxx_personality_v0
	.section	.gcc_except_table._ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,"aG",@progbits,_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,comdat
.LLSDA3038:
	.byte	0xff
	.byte	0xff
	.byte	0x1
	.uleb128 .LLSDACSE3038-.LLSDACSB3038
.LLSDACSB3038:
	.uleb128 .LEHB0-.LFB3038
	.uleb128 .LEHE0-.LEHB0
	.uleb128 .L22-.LFB3038
	.uleb128 0
	.uleb128 .LEHB1-.LFB3038
	.uleb128 .LEHE1-.LEHB1
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB2-.LFB3038
	.uleb128 .LEHE2-.LEHB2
	.uleb128 .L22-.LFB3038
	.uleb128 0
.LLSDACSE3038:
	.section	.text._ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,"axG",@progbits,_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,comdat
	.size	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, .-_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_
	.section	.rodata._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_.str1.8,"aMS",@progbits,1
	.align 8
.LC1:
	.asciz	"basic_string: construction from null is not valid"
	.section	.text._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_,"axG",@progbits,_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC5IS3_EEPKcRKS3_,comdat
	.align 4
	.weak	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_
	.type	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_, #function
	.proc	020
_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_:
.LFB3042:
	.cfi_startproc
	save	%sp, -104, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	add	%i0, 8, %i4
	cmp	%i1, 0
	be,pn	%icc, .L35
	 st	%i4, [%i0]
	call	strlen, 0
	 mov	%i1, %o0
	mov	%o0, %i5
	cmp	%o0, 15
	bgu,pn	%icc, .L36
	 st	%o0, [%fp-4]
	cmp	%o0, 1
	bne,pn	%icc, .L33
	 cmp	%o0, 0
	ldub	[%i1], %g1
	stb	%g1, [%i0+8]
	ld	[%fp-4], %g1
.L37:
	st	%g1, [%i0+4]
	ld	[%i0], %g2
	stb	%g0, [%g2+%g1]
	return	%i7+8
	 nop
.L35:
	sethi	%hi(.LC1), %o0
	call	_ZSt19__throw_logic_errorPKc, 0
	 or	%o0, %lo(.LC1), %o0
.L36:
	mov	0, %o2
	add	%fp, -4, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERjj, 0
	 mov	%i0, %o0
	mov	%o0, %i4
	st	%o0, [%i0]
	ld	[%fp-4], %g1
	st	%g1, [%i0+8]
	mov	%i5, %o2
.L38:
	mov	%i1, %o1
	call	memcpy, 0
	 mov	%i4, %o0
	ba,pt	%xcc, .L37
	 ld	[%fp-4], %g1
.L33:
	be,a,pt	%icc, .L37
	 ld	[%fp-4], %g1
	ba,pt	%xcc, .L38
	 mov	%i5, %o2
	.cfi_endproc
.LFE3042:
	.size	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_, .-_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_
	.weak	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_
	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_ = _ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, #function
	.proc	020
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E:
.LFB3237:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	cmp	%i1, 0
	bne,a,pt %icc, .L46
	 ld	[%i1+12], %o1
.L47:
	return	%i7+8
	 nop
.L44:
	ld	[%i5+24], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	mov	44, %o1
.L45:
	call	_ZdlPvj, 0
	 mov	%i5, %o0
	cmp	%i1, 0
	be,pn	%icc, .L47
	 nop
	ld	[%i1+12], %o1
.L46:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 mov	%i0, %o0
	mov	%i1, %i5
	ld	[%i5+16], %o0
	add	%i5, 24, %g1
	cmp	%o0, %g1
	bne,pt	%icc, .L44
	 ld	[%i1+8], %i1
	ba,pt	%xcc, .L45
	 mov	44, %o1
	.cfi_endproc
.LFE3237:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E
	.section	.text._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag,"axG",@progbits,_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag,comdat
	.align 4
	.weak	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag
	.type	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, #function
	.proc	020
_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag:
.LFB3274:
	.cfi_startproc
	save	%sp, -104, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	sub	%i2, %i1, %i2
	cmp	%i2, 15
	bgu,pn	%icc, .L53
	 st	%i2, [%fp-4]
	cmp	%i2, 1
	bne,pn	%icc, .L51
	 ld	[%i0], %o0
	ldub	[%i1], %g1
	stb	%g1, [%o0]
	ld	[%fp-4], %g1
.L54:
	st	%g1, [%i0+4]
	ld	[%i0], %g2
	stb	%g0, [%g2+%g1]
	return	%i7+8
	 nop
.L53:
	mov	0, %o2
	add	%fp, -4, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERjj, 0
	 mov	%i0, %o0
	st	%o0, [%i0]
	ld	[%fp-4], %g1
	st	%g1, [%i0+8]
	mov	%i2, %o2
.L55:
	call	memcpy, 0
	 mov	%i1, %o1
	ba,pt	%xcc, .L54
	 ld	[%fp-4], %g1
.L51:
	cmp	%i2, 0
	be,a,pt	%icc, .L54
	 ld	[%fp-4], %g1
	ba,pt	%xcc, .L55
	 mov	%i2, %o2
	.cfi_endproc
.LFE3274:
	.size	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, .-_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag
	.section	.rodata._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_.str1.8,"aMS",@progbits,1
	.align 8
.LC2:
	.asciz	"vector::_M_realloc_insert"
	.section	.text._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_,"axG",@progbits,_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_,comdat
	.align 4
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_
	.type	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_, #function
	.proc	020
_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_:
.LFB3340:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%i1], %l0
	ld	[%i0+4], %i1
	ld	[%i0], %l2
	sub	%i1, %l2, %g1
	sra	%g1, 3, %g1
	sethi	%hi(-1431656448), %g2
	or	%g2, 683, %g2
	smul	%g1, %g2, %g1
	sethi	%hi(89478144), %g2
	or	%g2, 341, %g2
	cmp	%g1, %g2
	be,pn	%icc, .L79
	 mov	1, %g2
	cmp	%i1, %l2
	movne	%icc, %g1, %g2
	add	%g1, %g2, %g2
	cmp	%g1, %g2
	bgu,pn	%icc, .L59
	 sethi	%hi(89478144), %l3
	or	%l3, 341, %l3
	cmp	%g2, %l3
	movleu	%icc, %g2, %l3
	sub	%l0, %l2, %i5
	cmp	%g2, 0
	be,pt	%icc, .L60
	 mov	0, %l1
	ba,pt	%xcc, .L87
	 sll	%l3, 1, %o0
.L79:
	sethi	%hi(.LC2), %o0
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC2), %o0
.L86:
	addcc	%o2, 1, %o2
	be,a,pt	%icc, .L88
	 ld	[%i2+4], %g1
	call	memcpy, 0
	 mov	%i3, %o1
	ba,pt	%xcc, .L88
	 ld	[%i2+4], %g1
.L82:
	ld	[%i4+4], %o2
	addcc	%o2, 1, %o2
	bne,pn	%icc, .L80
	 nop
.L65:
	ld	[%i4+4], %g1
.L89:
	st	%g1, [%i5+4]
	add	%i4, 24, %i4
	add	%i5, 24, %i5
	cmp	%l0, %i4
	be,pn	%icc, .L81
	 add	%i3, 24, %i3
.L66:
	add	%i5, 8, %o0
	st	%o0, [%i5]
	ld	[%i4], %g1
	cmp	%g1, %i3
	be,pn	%icc, .L82
	 mov	%i3, %o1
	st	%g1, [%i5]
	ld	[%i4+8], %g1
	ba,pt	%xcc, .L65
	 st	%g1, [%i5+8]
.L80:
	call	memcpy, 0
	 nop
	ba,pt	%xcc, .L89
	 ld	[%i4+4], %g1
.L81:
	add	%l0, -24, %g1
	sub	%g1, %l2, %g1
	srl	%g1, 3, %g1
	sethi	%hi(178956288), %g2
	or	%g2, 683, %g2
	smul	%g1, %g2, %g1
	sethi	%hi(-536870912), %g2
	andn	%g1, %g2, %g1
	add	%g1, 1, %g1
	sll	%g1, 1, %i2
	add	%i2, %g1, %i2
	sll	%i2, 3, %i2
	add	%l1, %i2, %i2
.L63:
	cmp	%l0, %i1
	be,pn	%icc, .L67
	 add	%i2, 24, %i2
	add	%l0, 8, %i3
	mov	%l0, %i4
	ba,pt	%xcc, .L70
	 mov	%i2, %i5
.L75:
	ba,pt	%xcc, .L63
	 mov	%l1, %i2
.L85:
	ld	[%i4+4], %o2
	addcc	%o2, 1, %o2
	bne,pn	%icc, .L83
	 nop
.L69:
	ld	[%i4+4], %g1
.L90:
	st	%g1, [%i5+4]
	add	%i4, 24, %i4
	add	%i5, 24, %i5
	cmp	%i1, %i4
	be,pn	%icc, .L84
	 add	%i3, 24, %i3
.L70:
	add	%i5, 8, %o0
	st	%o0, [%i5]
	ld	[%i4], %g1
	cmp	%g1, %i3
	be,pn	%icc, .L85
	 mov	%i3, %o1
	st	%g1, [%i5]
	ld	[%i4+8], %g1
	ba,pt	%xcc, .L69
	 st	%g1, [%i5+8]
.L83:
	call	memcpy, 0
	 nop
	ba,pt	%xcc, .L90
	 ld	[%i4+4], %g1
.L84:
	sub	%i1, %l0, %g1
	add	%g1, -24, %g1
	srl	%g1, 3, %g1
	sethi	%hi(178956288), %g2
	or	%g2, 683, %g2
	smul	%g1, %g2, %g1
	sethi	%hi(-536870912), %g2
	andn	%g1, %g2, %g1
	add	%g1, 1, %g1
	sll	%g1, 1, %g2
	add	%g2, %g1, %g1
	sll	%g1, 3, %g1
	add	%i2, %g1, %i2
.L67:
	cmp	%l2, 0
	be,a,pn	%icc, .L91
	 st	%l1, [%i0]
	ld	[%i0+8], %o1
	sub	%o1, %l2, %o1
	call	_ZdlPvj, 0
	 mov	%l2, %o0
	st	%l1, [%i0]
.L91:
	st	%i2, [%i0+4]
	sll	%l3, 1, %g1
	add	%g1, %l3, %g1
	sll	%g1, 3, %g1
	add	%l1, %g1, %l1
	st	%l1, [%i0+8]
	return	%i7+8
	 nop
.L59:
	sub	%l0, %l2, %i5
	or	%l3, 341, %l3
	sll	%l3, 1, %o0
.L87:
	add	%o0, %l3, %o0
	call	_Znwj, 0
	 sll	%o0, 3, %o0
	mov	%o0, %l1
.L60:
	add	%l1, %i5, %i4
	add	%i4, 8, %o0
	st	%o0, [%l1+%i5]
	ld	[%i2], %g1
	add	%i2, 8, %i3
	cmp	%g1, %i3
	be,a,pn	%icc, .L86
	 ld	[%i2+4], %o2
	st	%g1, [%l1+%i5]
	ld	[%i2+8], %g1
	st	%g1, [%i4+8]
	ld	[%i2+4], %g1
.L88:
	st	%g1, [%i4+4]
	st	%i3, [%i2]
	st	%g0, [%i2+4]
	cmp	%l0, %l2
	be,pn	%icc, .L75
	 stb	%g0, [%i2+8]
	add	%l2, 8, %i3
	mov	%l2, %i4
	ba,pt	%xcc, .L66
	 mov	%l1, %i5
	.cfi_endproc
.LFE3340:
	.size	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_, .-_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_
	.section	.text._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_,"axG",@progbits,_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_,comdat
	.align 4
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_
	.type	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, #function
	.proc	0110
_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_:
.LFB3214:
	.cfi_startproc
	save	%sp, -104, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%i0+4], %i5
	ld	[%i0+8], %g1
	cmp	%i5, %g1
	be,pn	%icc, .L93
	 add	%i5, 8, %o0
	st	%o0, [%i5]
	ld	[%i1], %g1
	add	%i1, 8, %i4
	cmp	%g1, %i4
	be,a,pn	%icc, .L97
	 ld	[%i1+4], %o2
	st	%g1, [%i5]
	ld	[%i1+8], %g1
	st	%g1, [%i5+8]
	ld	[%i1+4], %g1
.L98:
	st	%g1, [%i5+4]
	st	%i4, [%i1]
	st	%g0, [%i1+4]
	stb	%g0, [%i1+8]
	ld	[%i0+4], %g1
	add	%g1, 24, %g1
	st	%g1, [%i0+4]
	ld	[%i0+4], %i0
.L99:
	return	%i7+8
	 add	%o0, -24, %o0
.L97:
	addcc	%o2, 1, %o2
	be,a,pt	%icc, .L98
	 ld	[%i1+4], %g1
	call	memcpy, 0
	 mov	%i4, %o1
	ba,pt	%xcc, .L98
	 ld	[%i1+4], %g1
.L93:
	st	%i5, [%fp-4]
	mov	%i1, %o2
	add	%fp, -4, %o1
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_, 0
	 mov	%i0, %o0
	ba,pt	%xcc, .L99
	 ld	[%i0+4], %i0
	.cfi_endproc
.LFE3214:
	.size	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, .-_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC3:
	.asciz	"depth "
	.align 8
.LC4:
	.asciz	"enter "
	.align 8
.LC5:
	.asciz	"limit "
	.align 8
.LC6:
	.asciz	" reached"
	.align 8
.LC7:
	.asciz	"leave "
	.section	".text"
	.align 4
	.type	_ZN12_GLOBAL__N_17descendEii, #function
	.proc	04
_ZN12_GLOBAL__N_17descendEii:
.LFB2745:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0,.LLSDA2745
	save	%sp, -312, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	sra	%i0, 31, %g1
	xor	%g1, %i0, %i2
	sub	%i2, %g1, %i2
	cmp	%i2, 9
	bleu,pn	%icc, .L138
	 srl	%i0, 31, %o1
	cmp	%i2, 99
	bleu,pn	%icc, .L139
	 cmp	%i2, 999
	bleu,pn	%icc, .L140
	 sethi	%hi(9216), %g1
	or	%g1, 783, %g1
	cmp	%i2, %g1
	bleu,pn	%icc, .L141
	 mov	%i2, %g1
	mov	1, %i5
	sethi	%hi(-776530944), %g4
	or	%g4, 857, %g4
	sethi	%hi(99328), %g3
	or	%g3, 671, %g3
	sethi	%hi(999424), %i4
	or	%i4, 575, %i4
	sethi	%hi(9999360), %i3
	or	%i3, 639, %i3
	sethi	%hi(99999744), %o7
	or	%o7, 255, %o7
	mov	%g1, %g2
.L160:
	umul	%g1, %g4, %g1
	srlx	%g1, 32, %g1
	srl	%g1, 13, %g1
	cmp	%g2, %g3
	bleu,pn	%icc, .L103
	 add	%i5, 4, %i5
	cmp	%g2, %i4
	bleu,pn	%icc, .L104
	 cmp	%g2, %i3
	bleu,pn	%icc, .L105
	 cmp	%g2, %o7
	bgu,pt	%icc, .L160
	 mov	%g1, %g2
.L106:
	ba,pt	%xcc, .L103
	 add	%i5, 3, %i5
.L139:
	mov	1, %i5
.L104:
	add	%i5, 1, %i5
.L103:
	and	%o1, 0xff, %i4
	add	%fp, -160, %g1
	st	%g1, [%fp-168]
	mov	45, %o2
	add	%o1, %i5, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEjc, 0
	 add	%fp, -168, %o0
	mov	%i2, %o2
	mov	%i5, %o1
	ld	[%fp-168], %o0
	call	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, 0
	 add	%o0, %i4, %o0
	mov	6, %o4
	sethi	%hi(.LC3), %o3
	or	%o3, %lo(.LC3), %o3
	mov	0, %o2
	mov	0, %o1
.LEHB3:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEjjPKcj, 0
	 add	%fp, -168, %o0
.LEHE3:
	ba,pt	%xcc, .L150
	 mov	%o0, %i5
.L140:
	mov	1, %i5
.L105:
	ba,pt	%xcc, .L103
	 add	%i5, 2, %i5
.L141:
	ba,pt	%xcc, .L106
	 mov	1, %i5
.L138:
	ba,pt	%xcc, .L103
	 mov	1, %i5
.L150:
	add	%fp, -184, %g1
	st	%g1, [%fp-192]
	ld	[%o0], %g1
	add	%o0, 8, %i4
	cmp	%g1, %i4
	be,a,pn	%icc, .L151
	 ld	[%o0+4], %o2
	st	%g1, [%fp-192]
	ld	[%o0+8], %g1
	st	%g1, [%fp-184]
	ld	[%i5+4], %g1
.L157:
	st	%g1, [%fp-188]
	st	%i4, [%i5]
	st	%g0, [%i5+4]
	stb	%g0, [%i5+8]
	add	%fp, -208, %g1
	st	%g1, [%fp-216]
	ld	[%fp-192], %g1
	add	%fp, -184, %g2
	cmp	%g1, %g2
	be,pn	%icc, .L152
	 ld	[%fp-188], %o2
	st	%g1, [%fp-216]
	ld	[%fp-184], %g1
	st	%g1, [%fp-208]
	ld	[%fp-188], %g1
.L158:
	st	%g1, [%fp-212]
	add	%fp, -184, %g1
	st	%g1, [%fp-192]
	st	%g0, [%fp-188]
	stb	%g0, [%fp-184]
	add	%fp, -72, %g1
	st	%g1, [%sp+64]
	add	%fp, -216, %o1
	sethi	%hi(.LC4), %o0
	or	%o0, %lo(.LC4), %o0
.LEHB4:
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 nop
	unimp	24
.LEHE4:
	ba,pt	%xcc, .L153
	 add	%fp, -72, %o1
.L151:
	addcc	%o2, 1, %o2
	be,a,pt	%icc, .L157
	 ld	[%i5+4], %g1
	mov	%i4, %o1
	call	memcpy, 0
	 add	%fp, -184, %o0
	ba,pt	%xcc, .L157
	 ld	[%i5+4], %g1
.L152:
	addcc	%o2, 1, %o2
	be,a,pt	%icc, .L158
	 ld	[%fp-188], %g1
	mov	%g2, %o1
	call	memcpy, 0
	 add	%fp, -208, %o0
	ba,pt	%xcc, .L158
	 ld	[%fp-188], %g1
.L153:
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB5:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE5:
	ld	[%fp-72], %o0
	add	%fp, -64, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L161
	 ld	[%fp-192], %o0
	ld	[%fp-64], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ld	[%fp-192], %o0
.L161:
	add	%fp, -184, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L162
	 ld	[%fp-168], %o0
	ld	[%fp-184], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ld	[%fp-168], %o0
.L162:
	add	%fp, -160, %g1
	cmp	%o0, %g1
	be,pn	%icc, .L121
	 ld	[%fp-160], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
.L121:
	cmp	%i0, %i1
	be,pn	%icc, .L154
	 mov	%i1, %o1
.LEHB6:
	call	_ZN12_GLOBAL__N_17descendEii, 0
	 add	%i0, 1, %o0
.LEHE6:
	ba,pt	%xcc, .L155
	 add	%o0, 1, %i0
.L148:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -72, %o0
.L119:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -216, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -192, %o0
.L120:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -168, %o0
.LEHB7:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE7:
.L147:
	ba,pt	%xcc, .L119
	 nop
.L154:
	call	__cxa_allocate_exception, 0
	 mov	8, %o0
	mov	%o0, %i4
	srl	%i1, 31, %o1
	sra	%i1, 31, %g1
	xor	%g1, %i1, %i1
	sub	%i1, %g1, %i1
	mov	%i1, %g1
	mov	1, %i5
	sethi	%hi(9216), %g3
	or	%g3, 783, %g3
	sethi	%hi(-776530944), %g2
	or	%g2, 857, %g2
.L129:
	cmp	%g1, 9
	bleu,pn	%icc, .L125
	 cmp	%g1, 99
	bgu,pn	%icc, .L126
	 cmp	%g1, 999
	add	%i5, 1, %i5
.L125:
	and	%o1, 0xff, %i3
	add	%fp, -88, %g1
	st	%g1, [%fp-96]
	mov	45, %o2
	add	%o1, %i5, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEjc, 0
	 add	%fp, -96, %o0
	mov	%i1, %o2
	mov	%i5, %o1
	ld	[%fp-96], %o0
	call	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, 0
	 add	%o0, %i3, %o0
	sethi	%hi(.LC5), %o2
	or	%o2, %lo(.LC5), %o2
	mov	0, %o1
.LEHB8:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6insertEjPKc, 0
	 add	%fp, -96, %o0
.LEHE8:
	ba,pt	%xcc, .L156
	 mov	%o0, %o1
.L126:
	bgu,pn	%icc, .L127
	 cmp	%g1, %g3
	ba,pt	%xcc, .L125
	 add	%i5, 2, %i5
.L127:
	bgu,pn	%icc, .L128
	 nop
	ba,pt	%xcc, .L125
	 add	%i5, 3, %i5
.L128:
	umul	%g1, %g2, %g1
	srlx	%g1, 32, %g1
	srl	%g1, 13, %g1
	ba,pt	%xcc, .L129
	 add	%i5, 4, %i5
.L156:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -120, %o0
	sethi	%hi(.LC6), %o1
	or	%o1, %lo(.LC6), %o1
.LEHB9:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, -120, %o0
.LEHE9:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -144, %o0
	add	%fp, -144, %o1
.LEHB10:
	call	_ZNSt13runtime_errorC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE, 0
	 mov	%i4, %o0
.LEHE10:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -144, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -120, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -96, %o0
	sethi	%hi(_ZNSt13runtime_errorD1Ev), %o2
	or	%o2, %lo(_ZNSt13runtime_errorD1Ev), %o2
	sethi	%hi(_ZTISt13runtime_error), %o1
	or	%o1, %lo(_ZTISt13runtime_error), %o1
.LEHB11:
	call	__cxa_throw, 0
	 mov	%i4, %o0
.LEHE11:
.L146:
	ba,pt	%xcc, .L159
	 add	%fp, -24, %i5
.L155:
	add	%fp, -48, %i5
	st	%i5, [%sp+64]
	add	%fp, -216, %o1
	sethi	%hi(.LC7), %o0
	or	%o0, %lo(.LC7), %o0
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 nop
	unimp	24
	mov	%i5, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
	ld	[%fp-48], %o0
	add	%fp, -40, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L163
	 ld	[%fp-216], %o0
	ld	[%fp-40], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ld	[%fp-216], %o0
.L163:
	add	%fp, -208, %g1
	cmp	%o0, %g1
	be,pn	%icc, .L166
	 ld	[%fp-208], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
.L166:
	return	%i7+8
	 nop
.L142:
	ba,pt	%xcc, .L120
	 nop
.L145:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -144, %o0
.L133:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -120, %o0
.L134:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -96, %o0
	call	__cxa_free_exception, 0
	 mov	%i4, %o0
	add	%fp, -24, %i5
.L159:
	st	%i5, [%sp+64]
	add	%fp, -216, %o1
	sethi	%hi(.LC7), %o0
	or	%o0, %lo(.LC7), %o0
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 nop
	unimp	24
	mov	%i5, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
	ld	[%fp-24], %o0
	add	%fp, -16, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L164
	 ld	[%fp-216], %o0
	ld	[%fp-16], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ld	[%fp-216], %o0
.L164:
	add	%fp, -208, %g1
	cmp	%o0, %g1
	be,pn	%icc, .L137
	 ld	[%fp-208], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
.L137:
.LEHB12:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE12:
.L144:
	ba,pt	%xcc, .L133
	 nop
.L143:
	ba,pt	%xcc, .L134
	 nop
	.cfi_endproc
.LFE2745:
	.section	.gcc_except_table,"a",@progbits
.LLSDA2745:
	.byte	0xff
	.byte	0xff
	.byte	0x1
	.uleb128 .LLSDACSE2745-.LLSDACSB2745
.LLSDACSB2745:
	.uleb128 .LEHB3-.LFB2745
	.uleb128 .LEHE3-.LEHB3
	.uleb128 .L142-.LFB2745
	.uleb128 0
	.uleb128 .LEHB4-.LFB2745
	.uleb128 .LEHE4-.LEHB4
	.uleb128 .L147-.LFB2745
	.uleb128 0
	.uleb128 .LEHB5-.LFB2745
	.uleb128 .LEHE5-.LEHB5
	.uleb128 .L148-.LFB2745
	.uleb128 0
	.uleb128 .LEHB6-.LFB2745
	.uleb128 .LEHE6-.LEHB6
	.uleb128 .L146-.LFB2745
	.uleb128 0
	.uleb128 .LEHB7-.LFB2745
	.uleb128 .LEHE7-.LEHB7
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB8-.LFB2745
	.uleb128 .LEHE8-.LEHB8
	.uleb128 .L143-.LFB2745
	.uleb128 0
	.uleb128 .LEHB9-.LFB2745
	.uleb128 .LEHE9-.LEHB9
	.uleb128 .L144-.LFB2745
	.uleb128 0
	.uleb128 .LEHB10-.LFB2745
	.uleb128 .LEHE10-.LEHB10
	.uleb128 .L145-.LFB2745
	.uleb128 0
	.uleb128 .LEHB11-.LFB2745
	.uleb128 .LEHE11-.LEHB11
	.uleb128 .L146-.LFB2745
	.uleb128 0
	.uleb128 .LEHB12-.LFB2745
	.uleb128 .LEHE12-.LEHB12
	.uleb128 0
	.uleb128 0
.LLSDACSE2745:
	.section	".text"
	.size	_ZN12_GLOBAL__N_17descendEii, .-_ZN12_GLOBAL__N_17descendEii
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_:
.LFB3474:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%i0+8], %i5
	cmp	%i5, 0
	be,pn	%icc, .L183
	 ld	[%fp+64], %l1
	ld	[%i1+4], %i3
	ld	[%i1], %i2
	mov	0, %l0
	ba,pt	%xcc, .L174
	 mov	1, %l2
.L183:
	add	%i0, 4, %i5
.L169:
	ld	[%i0+12], %g1
	cmp	%g1, %i5
	be,a,pn	%icc, .L184
	 st	%g0, [%l1]
	call	_ZSt18_Rb_tree_decrementPSt18_Rb_tree_node_base, 0
	 mov	%i5, %o0
	mov	%i5, %i2
	ba,pt	%xcc, .L175
	 mov	%o0, %i5
.L170:
	cmp	%o0, 0
.L188:
	bl,a,pn	%icc, .L185
	 ld	[%i5+8], %g1
	ld	[%i5+12], %g1
	mov	%l0, %g2
.L173:
	cmp	%g1, 0
	be,pn	%icc, .L186
	 andcc	%g2, 0xff, %g0
	mov	%g1, %i5
.L174:
	ld	[%i5+20], %i4
	cmp	%i3, %i4
	mov	%i4, %o2
	movleu	%icc, %i3, %o2
	cmp	%o2, 0
	be,pn	%icc, .L170
	 sub	%i3, %i4, %o0
	ld	[%i5+16], %o1
	call	memcmp, 0
	 mov	%i2, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L188
	 sub	%i3, %i4, %o0
	ba,pt	%xcc, .L188
	 cmp	%o0, 0
.L185:
	ba,pt	%xcc, .L173
	 mov	%l2, %g2
.L186:
	bne,pn	%icc, .L169
	 mov	%i5, %i2
.L175:
	ld	[%i5+20], %i3
	ld	[%i1+4], %i4
	cmp	%i3, %i4
	mov	%i4, %o2
	movleu	%icc, %i3, %o2
	ld	[%i5+16], %o0
	cmp	%o2, 0
	be,pn	%icc, .L178
	 ld	[%i1], %o1
	call	memcmp, 0
	 nop
	cmp	%o0, 0
	bne,pt	%icc, .L189
	 nop
.L178:
	sub	%i3, %i4, %o0
	cmp	%o0, 0
.L189:
	bl,a,pn	%icc, .L187
	 st	%g0, [%l1]
	st	%i5, [%l1]
	st	%g0, [%l1+4]
.L167:
	jmp	%i7+12
	 restore %g0, %l1, %o0
.L184:
	ba,pt	%xcc, .L167
	 st	%i5, [%l1+4]
.L187:
	ba,pt	%xcc, .L167
	 st	%i2, [%l1+4]
	.cfi_endproc
.LFE3474:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_:
.LFB3375:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%i1], %i5
	add	%i0, 4, %g1
	cmp	%i5, %g1
	be,pn	%icc, .L215
	 ld	[%fp+64], %i3
	ld	[%i2+4], %i4
	ld	[%i5+20], %i1
	cmp	%i4, %i1
	mov	%i1, %l0
	movleu	%icc, %i4, %l0
	ld	[%i2], %l1
	cmp	%l0, 0
	be,pn	%icc, .L196
	 ld	[%i5+16], %l2
	mov	%l0, %o2
	mov	%l2, %o1
	call	memcmp, 0
	 mov	%l1, %o0
	cmp	%o0, 0
	be,pt	%icc, .L197
	 subcc	%i4, %i1, %g0
	cmp	%o0, 0
	bl,a,pn	%icc, .L223
	 ld	[%i0+12], %g1
	mov	%l0, %o2
.L228:
	mov	%l1, %o1
	call	memcmp, 0
	 mov	%l2, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L224
	 sub	%i1, %i4, %o0
	ba,pt	%xcc, .L224
	 cmp	%o0, 0
.L215:
	ld	[%i0+20], %g1
	cmp	%g1, 0
	be,a,pn	%icc, .L225
	 st	%i3, [%sp+64]
	ld	[%i0+16], %i1
	ld	[%i1+20], %i4
	ld	[%i2+4], %i5
	cmp	%i4, %i5
	mov	%i5, %o2
	movleu	%icc, %i4, %o2
	ld	[%i1+16], %o0
	cmp	%o2, 0
	be,pn	%icc, .L193
	 ld	[%i2], %o1
	call	memcmp, 0
	 nop
	cmp	%o0, 0
	bne,pt	%icc, .L226
	 nop
.L193:
	sub	%i4, %i5, %o0
	cmp	%o0, 0
.L226:
	bl,a,pn	%icc, .L216
	 st	%g0, [%i3]
	st	%i3, [%sp+64]
.L225:
	mov	%i2, %o1
	mov	%i0, %o0
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 nop
	unimp	8
	return	%i7+12
	 mov	%o3, %o0
.L216:
	ba,pt	%xcc, .L190
	 st	%i1, [%i3+4]
.L219:
	ba,pt	%xcc, .L190
	 st	%g1, [%i3+4]
.L220:
	ba,pt	%xcc, .L190
	 st	%i1, [%i3+4]
.L202:
	mov	%i2, %o1
	mov	%i0, %o0
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 nop
	unimp	8
	return	%i7+12
	 mov	%o3, %o0
.L221:
	cmp	%g1, %i5
	be,a,pn	%icc, .L217
	 st	%g0, [%i3]
	call	_ZSt18_Rb_tree_incrementPSt18_Rb_tree_node_base, 0
	 mov	%i5, %o0
	mov	%o0, %i1
	ld	[%o0+20], %l0
	cmp	%i4, %l0
	mov	%l0, %o2
	movleu	%icc, %i4, %o2
	cmp	%o2, 0
	be,pn	%icc, .L207
	 ld	[%o0+16], %o1
	call	memcmp, 0
	 mov	%l1, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L227
	 nop
.L207:
	sub	%i4, %l0, %o0
	cmp	%o0, 0
.L227:
	bge,a,pn %icc, .L209
	 st	%i3, [%sp+64]
	ld	[%i5+12], %g1
	cmp	%g1, 0
	be,a,pn	%icc, .L218
	 st	%g0, [%i3]
	st	%i1, [%i3]
	ba,pt	%xcc, .L190
	 st	%i1, [%i3+4]
.L217:
	ba,pt	%xcc, .L190
	 st	%g1, [%i3+4]
.L218:
	ba,pt	%xcc, .L190
	 st	%i5, [%i3+4]
.L209:
	mov	%i2, %o1
	mov	%i0, %o0
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 nop
	unimp	8
	return	%i7+12
	 mov	%o3, %o0
.L197:
	bpos,pt	%icc, .L228
	 mov	%l0, %o2
.L211:
	ld	[%i0+12], %g1
.L223:
	cmp	%g1, %i5
	be,a,pn	%icc, .L219
	 st	%g1, [%i3]
	call	_ZSt18_Rb_tree_decrementPSt18_Rb_tree_node_base, 0
	 mov	%i5, %o0
	mov	%o0, %i1
	ld	[%o0+20], %l0
	cmp	%i4, %l0
	mov	%l0, %o2
	movleu	%icc, %i4, %o2
	cmp	%o2, 0
	be,pn	%icc, .L200
	 ld	[%o0+16], %o0
	call	memcmp, 0
	 mov	%l1, %o1
	cmp	%o0, 0
	bne,pt	%icc, .L229
	 nop
.L200:
	sub	%l0, %i4, %o0
	cmp	%o0, 0
.L229:
	bge,a,pn %icc, .L202
	 st	%i3, [%sp+64]
	ld	[%i1+12], %g1
	cmp	%g1, 0
	be,a,pn	%icc, .L220
	 st	%g0, [%i3]
	st	%i5, [%i3]
	ba,pt	%xcc, .L190
	 st	%i5, [%i3+4]
.L196:
	subcc	%i4, %i1, %g0
	bneg,pn	%icc, .L211
	 sub	%i1, %i4, %o0
	cmp	%o0, 0
.L224:
	bl,a,pn	%icc, .L221
	 ld	[%i0+16], %g1
	st	%i5, [%i3]
	st	%g0, [%i3+4]
.L190:
	mov	%i3, %i0
	return	%i7+12
	 nop
	.cfi_endproc
.LFE3375:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_:
.LFB3253:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0,.LLSDA3253
	save	%sp, -112, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ld	[%fp+64], %i2
	ld	[%i1], %i1
.LEHB13:
	call	_Znwj, 0
	 mov	44, %o0
.LEHE13:
	mov	%o0, %i5
	ld	[%i3], %g1
	add	%o0, 16, %i4
	add	%o0, 24, %i3
	st	%i3, [%o0+16]
	ld	[%g1], %o1
	stb	%g0, [%fp-9]
	ld	[%g1+4], %o2
	add	%fp, -9, %o3
	add	%o1, %o2, %o2
.LEHB14:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, 0
	 mov	%i4, %o0
.LEHE14:
	st	%g0, [%i5+40]
	st	%i1, [%fp-16]
	add	%fp, -8, %g1
	st	%g1, [%sp+64]
	mov	%i4, %o2
	add	%fp, -16, %o1
	mov	%i0, %o0
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, 0
	 nop
	unimp	8
	ld	[%fp-4], %i4
	cmp	%i4, 0
	be,pn	%icc, .L245
	 ld	[%fp-8], %g1
	cmp	%g1, 0
	be,pn	%icc, .L246
	 mov	1, %o0
.L235:
	add	%i0, 4, %o3
.L247:
	mov	%i4, %o2
	mov	%i5, %o1
	call	_ZSt29_Rb_tree_insert_and_rebalancebPSt18_Rb_tree_node_baseS0_RS_, 0
	 and	%o0, 1, %o0
	ld	[%i0+20], %g1
	add	%g1, 1, %g1
	st	%g1, [%i0+20]
	st	%i5, [%i2]
.L230:
	return	%i7+12
	 mov	%o2, %o0
.L243:
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
	mov	44, %o1
	call	_ZdlPvj, 0
	 mov	%i5, %o0
.LEHB15:
	call	__cxa_rethrow, 0
	 nop
.LEHE15:
.L242:
	call	__cxa_end_catch, 0
	 nop
.LEHB16:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE16:
.L246:
	add	%i0, 4, %g1
	cmp	%i4, %g1
	be,pn	%icc, .L247
	 add	%i0, 4, %o3
	ld	[%i5+20], %i1
	ld	[%i4+20], %i3
	cmp	%i1, %i3
	mov	%i3, %o2
	movleu	%icc, %i1, %o2
	cmp	%o2, 0
	be,pn	%icc, .L248
	 sub	%i1, %i3, %o0
	ld	[%i4+16], %o1
	call	memcmp, 0
	 ld	[%i5+16], %o0
	cmp	%o0, 0
	bne,a,pt %icc, .L235
	 srl	%o0, 31, %o0
	sub	%i1, %i3, %o0
.L248:
	ba,pt	%xcc, .L235
	 srl	%o0, 31, %o0
.L245:
	st	%g1, [%i2]
	ld	[%i5+16], %o0
	cmp	%i3, %o0
	be,a,pn	%icc, .L249
	 mov	44, %o1
	ld	[%i5+24], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	mov	44, %o1
.L249:
	call	_ZdlPvj, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L230
	 nop
	.cfi_endproc
.LFE3253:
	.section	.gcc_except_table
	.align 4
.LLSDA3253:
	.byte	0xff
	.byte	0
	.uleb128 .LLSDATT3253-.LLSDATTD3253
.LLSDATTD3253:
	.byte	0x1
	.uleb128 .LLSDACSE3253-.LLSDACSB3253
.LLSDACSB3253:
	.uleb128 .LEHB13-.LFB3253
	.uleb128 .LEHE13-.LEHB13
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB14-.LFB3253
	.uleb128 .LEHE14-.LEHB14
	.uleb128 .L243-.LFB3253
	.uleb128 0x1
	.uleb128 .LEHB15-.LFB3253
	.uleb128 .LEHE15-.LEHB15
	.uleb128 .L242-.LFB3253
	.uleb128 0
	.uleb128 .LEHB16-.LFB3253
	.uleb128 .LEHE16-.LEHB16
	.uleb128 0
	.uleb128 0
.LLSDACSE3253:
	.byte	0x1
	.byte	0
	.align 4
	.long	0
.LLSDATT3253:
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,comdat
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_
	.section	.rodata.str1.8
	.align 8
.LC8:
	.asciz	"pear"
	.align 8
.LC9:
	.asciz	"fig"
	.align 8
.LC10:
	.asciz	"plum"
	.align 8
.LC11:
	.asciz	"no exception"
	.align 8
.LC12:
	.asciz	"pointer size "
	.align 8
.LC13:
	.asciz	", "
	.align 8
.LC15:
	.asciz	"caught: "
	.align 8
.LC16:
	.asciz	" with "
	.align 8
.LC17:
	.asciz	" events before"
	.section	.rodata.cst8,"aM",@progbits,8
	.align 8
.LC14:
	.long	1073217536
	.long	0
	.section	".text"
	.align 4
	.global main
	.type	main, #function
	.proc	04
main:
.LFB2746:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0,.LLSDA2746
	save	%sp, -496, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	add	%fp, -190, %o2
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB17:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -372, %o0
.LEHE17:
	ba,pt	%xcc, .L354
	 add	%fp, -189, %o2
.L334:
	mov	5, %g1
.L253:
	mov	5, %g2
.L386:
	sub	%g2, %g1, %g2
	sll	%g2, 1, %g1
	add	%g1, %g2, %g1
	sll	%g1, 3, %g1
	add	%fp, -372, %g2
	add	%g2, %g1, %i5
	mov	%g2, %i4
	cmp	%i5, %i4
.L373:
	be,pn	%icc, .L294
	 add	%i5, -24, %i5
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L373
	 cmp	%i5, %i4
.L354:
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
.LEHB18:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -348, %o0
.LEHE18:
	ba,pt	%xcc, .L355
	 add	%fp, -188, %o2
.L336:
	ba,pt	%xcc, .L253
	 mov	4, %g1
.L355:
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB19:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -324, %o0
.LEHE19:
	ba,pt	%xcc, .L356
	 add	%fp, -187, %o2
.L335:
	ba,pt	%xcc, .L253
	 mov	3, %g1
.L356:
	sethi	%hi(.LC10), %o1
	or	%o1, %lo(.LC10), %o1
.LEHB20:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -300, %o0
.LEHE20:
	ba,pt	%xcc, .L357
	 add	%fp, -186, %o2
.L321:
	ba,pt	%xcc, .L253
	 mov	2, %g1
.L357:
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
.LEHB21:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -276, %o0
.LEHE21:
	ba,pt	%xcc, .L358
	 add	%fp, -185, %o2
.L338:
	ba,pt	%xcc, .L253
	 mov	1, %g1
.L358:
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB22:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -252, %o0
.LEHE22:
	ba,pt	%xcc, .L359
	 st	%g0, [%fp-200]
.L337:
	ba,pt	%xcc, .L253
	 mov	0, %g1
.L359:
	st	%g0, [%fp-196]
.LEHB23:
	call	_Znwj, 0
	 mov	144, %o0
.LEHE23:
	mov	%o0, %l1
	st	%o0, [%fp-204]
	add	%o0, 144, %i4
	st	%i4, [%fp-196]
	mov	%o0, %l0
	ba,pt	%xcc, .L264
	 add	%fp, -372, %i5
.L361:
	cmp	%i4, %l0
	be,pn	%icc, .L360
	 add	%i5, 24, %i5
.L264:
	add	%l0, 8, %g1
	st	%g1, [%l0]
	ld	[%i5], %o1
	stb	%g0, [%fp-377]
	ld	[%i5+4], %o2
	add	%fp, -377, %o3
	add	%o1, %o2, %o2
.LEHB24:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, 0
	 mov	%l0, %o0
.LEHE24:
	ba,pt	%xcc, .L361
	 add	%l0, 24, %l0
.L360:
	st	%l0, [%fp-200]
	add	%fp, -228, %i5
	ba,pt	%xcc, .L265
	 add	%fp, -372, %i4
.L333:
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
.L267:
	cmp	%l1, %l0
	bne,pn	%icc, .L268
	 nop
.LEHB25:
	call	__cxa_rethrow, 0
	 nop
.LEHE25:
.L332:
	call	__cxa_end_catch, 0
	 add	%fp, -228, %i5
	ld	[%fp-204], %o0
	ld	[%fp-196], %o1
	call	_ZdlPvj, 0
	 sub	%o1, %o0, %o1
.L270:
	add	%fp, -372, %i4
.L293:
	add	%i5, -24, %i5
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
	cmp	%i5, %i4
	bne,pn	%icc, .L293
	 mov	5, %g1
	ba,pt	%xcc, .L386
	 mov	5, %g2
.L268:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%l1, %o0
	ba,pt	%xcc, .L267
	 add	%l1, 24, %l1
.L271:
.L374:
	be,a,pn	%icc, .L362
	 st	%g0, [%fp-224]
.L265:
	add	%i5, -24, %i5
	ld	[%i5], %o0
	add	%i5, 8, %g1
	cmp	%o0, %g1
	be,a,pn	%icc, .L271
	 cmp	%i5, %i4
	ld	[%i5+8], %o1
	call	_ZdlPvj, 0
	 add	%o1, 1, %o1
	ba,pt	%xcc, .L374
	 cmp	%i5, %i4
.L362:
	st	%g0, [%fp-220]
	add	%fp, -224, %g1
	st	%g1, [%fp-216]
	st	%g1, [%fp-212]
	cmp	%l1, %l0
	be,pn	%icc, .L272
	 st	%g0, [%fp-208]
	mov	%l1, %i0
	add	%fp, -384, %l5
	sethi	%hi(_ZSt19piecewise_construct), %l4
	or	%l4, %lo(_ZSt19piecewise_construct), %l4
	ba,pt	%xcc, .L282
	 mov	%g1, %l2
.L274:
	sub	%i4, %i3, %o0
	cmp	%o0, 0
.L381:
	bl,a,pn	%icc, .L277
	 ld	[%i5+12], %i5
	mov	%i5, %i2
	ld	[%i5+8], %i5
.L277:
	cmp	%i5, 0
	be,pn	%icc, .L363
	 cmp	%i2, %l2
.L278:
	ld	[%i5+20], %i4
	cmp	%i4, %i3
	mov	%i3, %o2
	movleu	%icc, %i4, %o2
	cmp	%o2, 0
	be,pn	%icc, .L274
	 ld	[%i5+16], %o0
	call	memcmp, 0
	 mov	%i1, %o1
	cmp	%o0, 0
	bne,pt	%icc, .L381
	 sub	%i4, %i3, %o0
	ba,pt	%xcc, .L381
	 cmp	%o0, 0
.L363:
	be,a,pn	%icc, .L273
	 add	%fp, -224, %i2
	ld	[%i2+20], %i5
	cmp	%i3, %i5
	mov	%i5, %o2
	movleu	%icc, %i3, %o2
	cmp	%o2, 0
	be,pn	%icc, .L279
	 ld	[%i2+16], %o1
	call	memcmp, 0
	 mov	%i1, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L382
	 nop
.L279:
	sub	%i3, %i5, %o0
	cmp	%o0, 0
.L382:
	bge,a,pt %icc, .L383
	 ld	[%i2+40], %g1
.L273:
	st	%l3, [%fp-4]
	st	%i2, [%fp-388]
	st	%l5, [%sp+64]
	add	%fp, -5, %o4
	add	%fp, -4, %o3
	mov	%l4, %o2
	add	%fp, -388, %o1
	add	%fp, -228, %o0
.LEHB26:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_, 0
	 nop
	unimp	4
	ba,pt	%xcc, .L364
	 ld	[%fp-384], %i2
.L317:
	ba,pt	%xcc, .L273
	 mov	%l2, %i2
.L364:
	ld	[%i2+40], %g1
.L383:
	add	%g1, 1, %g1
	add	%i0, 24, %i0
	cmp	%l0, %i0
	be,pn	%icc, .L365
	 st	%g1, [%i2+40]
.L282:
	ld	[%fp-220], %i5
	cmp	%i5, 0
	be,pn	%icc, .L317
	 mov	%i0, %l3
	ld	[%i0+4], %i3
	ld	[%i0], %i1
	ba,pt	%xcc, .L278
	 mov	%l2, %i2
.L365:
	ld	[%fp-216], %i4
	add	%fp, -224, %g1
	cmp	%i4, %g1
	be,pn	%icc, .L272
	 sethi	%hi(_ZSt4cout), %i3
	or	%i3, %lo(_ZSt4cout), %i3
	mov	32, %i1
	mov	10, %i0
	ba,pt	%xcc, .L287
	 mov	%g1, %i2
.L367:
	ld	[%o0], %g1
	ld	[%g1-12], %g1
	add	%o0, %g1, %g1
	ld	[%g1+8], %g1
	cmp	%g1, 0
	be,pt	%icc, .L283
	 mov	%o0, %i5
	mov	1, %o2
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_i, 0
	 add	%fp, -374, %o1
	mov	%o0, %i5
	ld	[%i4+40], %o1
.L375:
	call	_ZNSolsEi, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L366
	 stb	%i0, [%fp-373]
.L283:
	call	_ZNSo3putEc, 0
	 mov	32, %o1
	ba,pt	%xcc, .L375
	 ld	[%i4+40], %o1
.L366:
	ld	[%o0], %g1
	ld	[%g1-12], %g1
	add	%o0, %g1, %g1
	ld	[%g1+8], %g1
	cmp	%g1, 0
	be,pt	%icc, .L285
	 mov	1, %o2
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_i, 0
	 add	%fp, -373, %o1
	ba,pt	%xcc, .L286
	 nop
.L285:
	call	_ZNSo3putEc, 0
	 mov	10, %o1
.L286:
	call	_ZSt18_Rb_tree_incrementPSt18_Rb_tree_node_base, 0
	 mov	%i4, %o0
	cmp	%o0, %i2
	be,pn	%icc, .L272
	 mov	%o0, %i4
.L287:
	ld	[%i4+20], %o2
	ld	[%i4+16], %o1
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_i, 0
	 mov	%i3, %o0
.LEHE26:
	ba,pt	%xcc, .L367
	 stb	%i1, [%fp-374]
.L272:
	mov	3, %o1
.LEHB27:
	call	_ZN12_GLOBAL__N_17descendEii, 0
	 mov	1, %o0
	add	%fp, -157, %o2
	sethi	%hi(.LC11), %o1
	or	%o1, %lo(.LC11), %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -184, %o0
.LEHE27:
	add	%fp, -184, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB28:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE28:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -184, %o0
	mov	0, %i0
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
.L379:
	or	%g1, %lo(_ZN12_GLOBAL__N_16eventsE), %g2
	ld	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)], %i5
	ld	[%g2+4], %i3
	cmp	%i5, %i3
	be,pn	%icc, .L288
	 sethi	%hi(_ZSt4cout), %i4
	or	%i4, %lo(_ZSt4cout), %i4
	ba,pt	%xcc, .L291
	 mov	10, %i2
.L368:
	ld	[%o0], %g1
	ld	[%g1-12], %g1
	add	%o0, %g1, %g1
	ld	[%g1+8], %g1
	cmp	%g1, 0
	be,pt	%icc, .L289
	 mov	1, %o2
.LEHB29:
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_i, 0
	 add	%fp, -372, %o1
	ba,pt	%xcc, .L376
	 add	%i5, 24, %i5
.L289:
	call	_ZNSo3putEc, 0
	 mov	10, %o1
	add	%i5, 24, %i5
.L376:
	cmp	%i3, %i5
	be,pn	%icc, .L384
	 sethi	%hi(.LC12), %o1
.L291:
	ld	[%i5+4], %o2
	ld	[%i5], %o1
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_i, 0
	 mov	%i4, %o0
	ba,pt	%xcc, .L368
	 stb	%i2, [%fp-372]
.L288:
	sethi	%hi(.LC12), %o1
.L384:
	or	%o1, %lo(.LC12), %o1
	sethi	%hi(_ZSt4cout), %o0
	call	_ZStlsISt11char_traitsIcEERSt13basic_ostreamIcT_ES5_PKc, 0
	 or	%o0, %lo(_ZSt4cout), %o0
	call	_ZNSo9_M_insertImEERSoT_, 0
	 mov	4, %o1
	sethi	%hi(.LC13), %o1
	call	_ZStlsISt11char_traitsIcEERSt13basic_ostreamIcT_ES5_PKc, 0
	 or	%o1, %lo(.LC13), %o1
	sub	%l0, %l1, %g1
	sra	%g1, 3, %g1
	sethi	%hi(-1431656448), %g2
	or	%g2, 683, %g2
	smul	%g1, %g2, %g1
	mov	%g1, %g3
	mov	0, %g2
	std	%g2, [%fp-400]
	ldd	[%fp-400], %f8
	fxtod	%f8, %f8
	sethi	%hi(.LC14), %g1
	ldd	[%g1+%lo(.LC14)], %f10
	fmuld	%f8, %f10, %f8
	std	%f8, [%fp-400]
	ld	[%fp-400], %o1
	call	_ZNSo9_M_insertIdEERSoT_, 0
	 ld	[%fp-396], %o2
	call	_ZSt4endlIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_, 0
	 nop
.LEHE29:
	ba,pt	%xcc, .L369
	 ld	[%fp-220], %o1
.L322:
	ba,pt	%xcc, .L270
	 add	%fp, -228, %i5
.L294:
.LEHB30:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE30:
.L325:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -184, %o0
	cmp	%i1, 1
.L377:
	bne,pn	%icc, .L380
	 ld	[%fp-220], %o1
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
	mov	%o0, %i5
	add	%fp, -33, %o2
	sethi	%hi(.LC15), %o1
	or	%o1, %lo(.LC15), %o1
.LEHB31:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, -60, %o0
.LEHE31:
	ba,pt	%xcc, .L370
	 ld	[%i5], %g1
.L324:
	ba,pt	%xcc, .L377
	 cmp	%i1, 1
.L370:
	ld	[%g1+8], %g1
	call	%g1, 0
	 mov	%i5, %o0
	mov	%o0, %o1
.LEHB32:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, -60, %o0
.LEHE32:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -84, %o0
	sethi	%hi(.LC16), %o1
	or	%o1, %lo(.LC16), %o1
.LEHB33:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, -84, %o0
.LEHE33:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -108, %o0
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
	or	%g1, %lo(_ZN12_GLOBAL__N_16eventsE), %g2
	ld	[%g2+4], %i5
	ld	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)], %g1
	sub	%i5, %g1, %i5
	sra	%i5, 3, %i5
	sethi	%hi(-1431656448), %g1
	or	%g1, 683, %g1
	smul	%i5, %g1, %i5
	mov	%i5, %g1
	mov	1, %o1
	sethi	%hi(9216), %g3
	or	%g3, 783, %g3
	sethi	%hi(-776530944), %g2
	or	%g2, 857, %g2
.L304:
	cmp	%g1, 9
	bleu,pn	%icc, .L300
	 cmp	%g1, 99
	bgu,pn	%icc, .L301
	 cmp	%g1, 999
	add	%o1, 1, %o1
.L300:
	add	%fp, -24, %g1
	st	%g1, [%fp-32]
	mov	0, %o2
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEjc, 0
	 add	%fp, -32, %o0
	mov	%i5, %o2
	ld	[%fp-28], %o1
	call	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, 0
	 ld	[%fp-32], %o0
	ld	[%fp-104], %o4
	ld	[%fp-28], %o2
	ld	[%fp-108], %o3
	add	%fp, -100, %g1
	cmp	%o3, %g1
	be,pn	%icc, .L319
	 add	%o4, %o2, %g2
	ld	[%fp-100], %g1
.L305:
	cmp	%g2, %g1
	bleu,pn	%icc, .L306
	 add	%fp, -24, %g1
	ld	[%fp-32], %g3
	cmp	%g3, %g1
	be,pn	%icc, .L307
	 mov	15, %g1
	ld	[%fp-24], %g1
.L307:
	cmp	%g2, %g1
	bgu,a,pn %icc, .L385
	 sethi	%hi(1073740800), %g1
	mov	0, %o2
	mov	0, %o1
.LEHB34:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEjjPKcj, 0
	 add	%fp, -32, %o0
.LEHE34:
	ba,pt	%xcc, .L371
	 mov	%o0, %o1
.L301:
	bgu,pn	%icc, .L302
	 cmp	%g1, %g3
	ba,pt	%xcc, .L300
	 add	%o1, 2, %o1
.L302:
	bgu,pn	%icc, .L303
	 nop
	ba,pt	%xcc, .L300
	 add	%o1, 3, %o1
.L303:
	umul	%g1, %g2, %g1
	srlx	%g1, 32, %g1
	srl	%g1, 13, %g1
	ba,pt	%xcc, .L304
	 add	%o1, 4, %o1
.L319:
	ba,pt	%xcc, .L305
	 mov	15, %g1
.L371:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -132, %o0
	sethi	%hi(.LC17), %o1
.L378:
	or	%o1, %lo(.LC17), %o1
.LEHB35:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, -132, %o0
.LEHE35:
	ba,pt	%xcc, .L372
	 mov	%o0, %o1
.L306:
	sethi	%hi(1073740800), %g1
.L385:
	or	%g1, 1023, %g1
	sub	%g1, %o4, %g1
	cmp	%o2, %g1
	bleu,pn	%icc, .L309
	 ld	[%fp-32], %o1
	sethi	%hi(.LC0), %o0
.LEHB36:
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.L329:
	ba,pt	%xcc, .L313
	 nop
.L309:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcj, 0
	 add	%fp, -108, %o0
.LEHE36:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -132, %o0
	ba,pt	%xcc, .L378
	 sethi	%hi(.LC17), %o1
.L372:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, -156, %o0
	add	%fp, -156, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB37:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE37:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -156, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -132, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -32, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -108, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -84, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -60, %o0
	call	__cxa_end_catch, 0
	 mov	5, %i0
	ba,pt	%xcc, .L379
	 sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
.L331:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -156, %o0
.L312:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -132, %o0
.L313:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -32, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -108, %o0
.L314:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -84, %o0
.L315:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, -60, %o0
.L316:
	call	__cxa_end_catch, 0
	 nop
	ld	[%fp-220], %o1
.L380:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 add	%fp, -228, %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev, 0
	 add	%fp, -204, %o0
.LEHB38:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE38:
.L330:
	ba,pt	%xcc, .L312
	 nop
.L328:
	ba,pt	%xcc, .L314
	 nop
.L327:
	ba,pt	%xcc, .L315
	 nop
.L326:
	ba,pt	%xcc, .L316
	 nop
.L323:
	ba,pt	%xcc, .L380
	 ld	[%fp-220], %o1
.L369:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 add	%fp, -228, %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev, 0
	 add	%fp, -204, %o0
	return	%i7+8
	 nop
	.cfi_endproc
.LFE2746:
	.section	.gcc_except_table
	.align 4
.LLSDA2746:
	.byte	0xff
	.byte	0
	.uleb128 .LLSDATT2746-.LLSDATTD2746
.LLSDATTD2746:
	.byte	0x1
	.uleb128 .LLSDACSE2746-.LLSDACSB2746
.LLSDACSB2746:
	.uleb128 .LEHB17-.LFB2746
	.uleb128 .LEHE17-.LEHB17
	.uleb128 .L334-.LFB2746
	.uleb128 0
	.uleb128 .LEHB18-.LFB2746
	.uleb128 .LEHE18-.LEHB18
	.uleb128 .L336-.LFB2746
	.uleb128 0
	.uleb128 .LEHB19-.LFB2746
	.uleb128 .LEHE19-.LEHB19
	.uleb128 .L335-.LFB2746
	.uleb128 0
	.uleb128 .LEHB20-.LFB2746
	.uleb128 .LEHE20-.LEHB20
	.uleb128 .L321-.LFB2746
	.uleb128 0
	.uleb128 .LEHB21-.LFB2746
	.uleb128 .LEHE21-.LEHB21
	.uleb128 .L338-.LFB2746
	.uleb128 0
	.uleb128 .LEHB22-.LFB2746
	.uleb128 .LEHE22-.LEHB22
	.uleb128 .L337-.LFB2746
	.uleb128 0
	.uleb128 .LEHB23-.LFB2746
	.uleb128 .LEHE23-.LEHB23
	.uleb128 .L322-.LFB2746
	.uleb128 0
	.uleb128 .LEHB24-.LFB2746
	.uleb128 .LEHE24-.LEHB24
	.uleb128 .L333-.LFB2746
	.uleb128 0x1
	.uleb128 .LEHB25-.LFB2746
	.uleb128 .LEHE25-.LEHB25
	.uleb128 .L332-.LFB2746
	.uleb128 0
	.uleb128 .LEHB26-.LFB2746
	.uleb128 .LEHE26-.LEHB26
	.uleb128 .L323-.LFB2746
	.uleb128 0
	.uleb128 .LEHB27-.LFB2746
	.uleb128 .LEHE27-.LEHB27
	.uleb128 .L324-.LFB2746
	.uleb128 0x5
	.uleb128 .LEHB28-.LFB2746
	.uleb128 .LEHE28-.LEHB28
	.uleb128 .L325-.LFB2746
	.uleb128 0x5
	.uleb128 .LEHB29-.LFB2746
	.uleb128 .LEHE29-.LEHB29
	.uleb128 .L323-.LFB2746
	.uleb128 0
	.uleb128 .LEHB30-.LFB2746
	.uleb128 .LEHE30-.LEHB30
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB31-.LFB2746
	.uleb128 .LEHE31-.LEHB31
	.uleb128 .L326-.LFB2746
	.uleb128 0
	.uleb128 .LEHB32-.LFB2746
	.uleb128 .LEHE32-.LEHB32
	.uleb128 .L327-.LFB2746
	.uleb128 0
	.uleb128 .LEHB33-.LFB2746
	.uleb128 .LEHE33-.LEHB33
	.uleb128 .L328-.LFB2746
	.uleb128 0
	.uleb128 .LEHB34-.LFB2746
	.uleb128 .LEHE34-.LEHB34
	.uleb128 .L329-.LFB2746
	.uleb128 0
	.uleb128 .LEHB35-.LFB2746
	.uleb128 .LEHE35-.LEHB35
	.uleb128 .L330-.LFB2746
	.uleb128 0
	.uleb128 .LEHB36-.LFB2746
	.uleb128 .LEHE36-.LEHB36
	.uleb128 .L329-.LFB2746
	.uleb128 0
	.uleb128 .LEHB37-.LFB2746
	.uleb128 .LEHE37-.LEHB37
	.uleb128 .L331-.LFB2746
	.uleb128 0
	.uleb128 .LEHB38-.LFB2746
	.uleb128 .LEHE38-.LEHB38
	.uleb128 0
	.uleb128 0
.LLSDACSE2746:
	.byte	0x2
	.byte	0
	.byte	0
	.byte	0
	.byte	0x1
	.byte	0x7d
	.align 4
	.long	0
	.long	_ZTISt9exception
.LLSDATT2746:
	.section	".text"
	.size	main, .-main
	.align 4
	.type	_GLOBAL__sub_I_main, #function
	.proc	020
_GLOBAL__sub_I_main:
.LFB3583:
	.cfi_startproc
	save	%sp, -96, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	sethi	%hi(_ZStL8__ioinit), %i4
	call	_ZNSt8ios_base4InitC1Ev, 0
	 or	%i4, %lo(_ZStL8__ioinit), %o0
	sethi	%hi(__dso_handle), %i5
	or	%i5, %lo(__dso_handle), %o2
	or	%i4, %lo(_ZStL8__ioinit), %o1
	sethi	%hi(_ZNSt8ios_base4InitD1Ev), %o0
	call	__cxa_atexit, 0
	 or	%o0, %lo(_ZNSt8ios_base4InitD1Ev), %o0
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
	or	%g1, %lo(_ZN12_GLOBAL__N_16eventsE), %o1
	st	%g0, [%g1+%lo(_ZN12_GLOBAL__N_16eventsE)]
	st	%g0, [%o1+4]
	st	%g0, [%o1+8]
	or	%i5, %lo(__dso_handle), %o2
	sethi	%hi(_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev), %o0
	call	__cxa_atexit, 0
	 or	%o0, %lo(_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev), %o0
	return	%i7+8
	 nop
	.cfi_endproc
.LFE3583:
	.size	_GLOBAL__sub_I_main, .-_GLOBAL__sub_I_main
	.section	.init_array,"aw"
	.align 4
	.long	_GLOBAL__sub_I_main
	.weak	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits
	.section	.rodata._ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits,"aG",@progbits,_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits,comdat
	.align 8
	.type	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits, #gnu_unique_object
	.size	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits, 201
_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits:
	.asciz	"00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899"
	.local	_ZN12_GLOBAL__N_16eventsE
	.common	_ZN12_GLOBAL__N_16eventsE,12,4
	.local	_ZStL8__ioinit
	.common	_ZStL8__ioinit,1,1
	.weak	_ZSt19piecewise_construct
	.section	.rodata._ZSt19piecewise_construct,"aG",@progbits,_ZSt19piecewise_construct,comdat
	.type	_ZSt19piecewise_construct, #gnu_unique_object
	.size	_ZSt19piecewise_construct, 1
_ZSt19piecewise_construct:
	.skip	1
	.hidden	__dso_handle
	.section	.note.GNU-stack,"",@progbits
