	.file	"cxx_unwind.cpp"
	.section	".text"
	.section	.text._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev,"axG",@progbits,_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED5Ev,comdat
	.align 4
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.type	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev, #function
	.proc	020
_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev:
.LFB3051:
	.cfi_startproc
	save	%sp, -176, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ldx	[%i0], %i5
	ldx	[%i0+8], %i4
	cmp	%i5, %i4
	bne,a,pt %xcc, .L8
	 ldx	[%i5], %o0
	ldx	[%i0], %o0
.L9:
	brz,pn	%o0, .L10
	 nop
	ldx	[%i0+16], %o1
	call	_ZdlPvm, 0
	 sub	%o1, %o0, %o1
.L10:
	return	%i7+8
	 nop
.L3:
.L7:
	cmp	%i4, %i5
	be,a,pn	%xcc, .L9
	 ldx	[%i0], %o0
	ldx	[%i5], %o0
.L8:
	add	%i5, 16, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L3
	 add	%i5, 32, %i5
	ldx	[%i5+16], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ba,pt	%xcc, .L7
	 add	%i5, 32, %i5
	.cfi_endproc
.LFE3051:
	.size	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev, .-_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev
	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev = _ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED2Ev
	.section	.text._ZNSt8__detail18__to_chars_10_implIjEEvPcjT_,"axG",@progbits,_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_,comdat
	.align 4
	.weak	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_
	.type	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, #function
	.proc	020
_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_:
.LFB2880:
	.cfi_startproc
	.register	%g2, #scratch
	.register	%g3, #scratch
	cmp	%o2, 99
	bleu,pn	%icc, .L12
	 add	%o1, -1, %o1
	sethi	%hi(1374389248), %o4
	or	%o4, 287, %o4
	sethi	%hi(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g3
	or	%g3, %lo(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g3
	sethi	%hi(9216), %o5
	or	%o5, 783, %o5
.L13:
	umul	%o2, %o4, %g2
	srlx	%g2, 37, %g2
	sll	%g2, 1, %g1
	add	%g1, %g2, %g1
	sll	%g1, 3, %g1
	add	%g1, %g2, %g1
	sll	%g1, 2, %g1
	sub	%o2, %g1, %g1
	sll	%g1, 1, %g1
	mov	%o2, %g4
	srl	%g2, 0, %o2
	srl	%o1, 0, %g5
	add	%g1, 1, %g2
	srl	%g2, 0, %g2
	ldub	[%g3+%g2], %g2
	stb	%g2, [%o0+%g5]
	add	%o1, -1, %g2
	srl	%g2, 0, %g2
	srl	%g1, 0, %g1
	ldub	[%g3+%g1], %g1
	stb	%g1, [%o0+%g2]
	cmp	%g4, %o5
	bgu,pt	%icc, .L13
	 add	%o1, -2, %o1
.L12:
	cmp	%o2, 9
	bleu,pt	%icc, .L15
	 add	%o2, 48, %g1
	sll	%o2, 1, %o2
	sethi	%hi(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g1
	or	%g1, %lo(_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits), %g1
	add	%o2, 1, %g2
	srl	%g2, 0, %g2
	ldub	[%g1+%g2], %g2
	stb	%g2, [%o0+1]
	srl	%o2, 0, %o2
	ldub	[%g1+%o2], %g1
.L15:
	jmp	%o7+8
	 stb	%g1, [%o0]
	.cfi_endproc
.LFE2880:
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
.LFB3036:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0x1b,.LLSDA3036
	save	%sp, -176, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	mov	%i0, %i5
	call	strlen, 0
	 mov	%i1, %o0
	mov	%o0, %i4
	add	%i0, 16, %g1
	stx	%g1, [%i0]
	stx	%g0, [%i0+8]
	stb	%g0, [%i0+16]
	ldx	[%i2+8], %o1
	add	%o0, %o1, %o1
.LEHB0:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7reserveEm, 0
	 mov	%i0, %o0
	ldx	[%i0+8], %g2
	mov	-1, %g1
	srlx	%g1, 2, %g1
	sub	%g1, %g2, %g1
	cmp	%i4, %g1
	bgu,pn	%xcc, .L23
	 mov	%i4, %o2
	mov	%i1, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm, 0
	 mov	%i0, %o0
	ba,pt	%xcc, .L24
	 ldx	[%i2], %o1
.L23:
	sethi	%hi(.LC0), %o0
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.LEHE0:
.L21:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
.LEHB1:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE1:
.L24:
	ldx	[%i2+8], %o2
	ldx	[%i0+8], %g2
	mov	-1, %g1
	srlx	%g1, 2, %g1
	sub	%g1, %g2, %g1
	cmp	%o2, %g1
	bgu,a,pn %xcc, .L25
	 sethi	%hi(.LC0), %o0
.LEHB2:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm, 0
	 mov	%i0, %o0
	ba,pt	%xcc, .L27
	 nop
.L25:
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.LEHE2:
.L27:
	return	%i7+8
	 nop
	.cfi_endproc
.LFE3036:
	.global __gxx_personality_v0
	.section	.gcc_except_table._ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,"aG",@progbits,_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_,comdat
.LLSDA3036:
	.byte	0xff
	.byte	0xff
	.byte	0x1
	.uleb128 .LLSDACSE3036-.LLSDACSB3036
.LLSDACSB3036:
	.uleb128 .LEHB0-.LFB3036
	.uleb128 .LEHE0-.LEHB0
	.uleb128 .L21-.LFB3036
	.uleb128 0
	.uleb128 .LEHB1-.LFB3036
	.uleb128 .LEHE1-.LEHB1
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB2-.LFB3036
	.uleb128 .LEHE2-.LEHB2
	.uleb128 .L21-.LFB3036
	.uleb128 0
.LLSDACSE3036:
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
.LFB3040:
	.cfi_startproc
	save	%sp, -192, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	add	%i0, 16, %i4
	brz,pn	%i1, .L34
	 stx	%i4, [%i0]
	call	strlen, 0
	 mov	%i1, %o0
	mov	%o0, %i5
	cmp	%o0, 15
	bgu,pn	%xcc, .L35
	 stx	%o0, [%fp+2039]
	cmp	%o0, 1
	bne,pn	%xcc, .L32
	 nop
	ldub	[%i1], %g1
	stb	%g1, [%i0+16]
	ldx	[%fp+2039], %g1
.L36:
	stx	%g1, [%i0+8]
	ldx	[%i0], %g2
	stb	%g0, [%g2+%g1]
	return	%i7+8
	 nop
.L34:
	sethi	%hi(.LC1), %o0
	call	_ZSt19__throw_logic_errorPKc, 0
	 or	%o0, %lo(.LC1), %o0
.L35:
	mov	0, %o2
	add	%fp, 2039, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERmm, 0
	 mov	%i0, %o0
	mov	%o0, %i4
	stx	%o0, [%i0]
	ldx	[%fp+2039], %g1
	stx	%g1, [%i0+16]
	mov	%i5, %o2
.L37:
	mov	%i1, %o1
	call	memcpy, 0
	 mov	%i4, %o0
	ba,pt	%xcc, .L36
	 ldx	[%fp+2039], %g1
.L32:
	brz,a,pt %o0, .L36
	 ldx	[%fp+2039], %g1
	ba,pt	%xcc, .L37
	 mov	%i5, %o2
	.cfi_endproc
.LFE3040:
	.size	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_, .-_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_
	.weak	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_
	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_ = _ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC2IS3_EEPKcRKS3_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, #function
	.proc	020
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E:
.LFB3235:
	.cfi_startproc
	save	%sp, -176, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	brnz,a,pt %i1, .L45
	 ldx	[%i1+24], %o1
.L46:
	return	%i7+8
	 nop
.L43:
	ldx	[%i5+48], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	mov	72, %o1
.L44:
	call	_ZdlPvm, 0
	 mov	%i5, %o0
	brz,pn	%i1, .L46
	 nop
	ldx	[%i1+24], %o1
.L45:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 mov	%i0, %o0
	mov	%i1, %i5
	ldx	[%i5+32], %o0
	add	%i5, 48, %g1
	cmp	%o0, %g1
	bne,pt	%xcc, .L43
	 ldx	[%i1+16], %i1
	ba,pt	%xcc, .L44
	 mov	72, %o1
	.cfi_endproc
.LFE3235:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E
	.section	.text._ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag,"axG",@progbits,_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag,comdat
	.align 4
	.weak	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag
	.type	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, #function
	.proc	020
_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag:
.LFB3272:
	.cfi_startproc
	save	%sp, -192, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	sub	%i2, %i1, %i2
	cmp	%i2, 15
	bgu,pn	%xcc, .L52
	 stx	%i2, [%fp+2039]
	cmp	%i2, 1
	bne,pn	%xcc, .L50
	 ldx	[%i0], %o0
	ldub	[%i1], %g1
	stb	%g1, [%o0]
	ldx	[%fp+2039], %g1
.L53:
	stx	%g1, [%i0+8]
	ldx	[%i0], %g2
	stb	%g0, [%g2+%g1]
	return	%i7+8
	 nop
.L52:
	mov	0, %o2
	add	%fp, 2039, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_createERmm, 0
	 mov	%i0, %o0
	stx	%o0, [%i0]
	ldx	[%fp+2039], %g1
	stx	%g1, [%i0+16]
	mov	%i2, %o2
.L54:
	call	memcpy, 0
	 mov	%i1, %o1
	ba,pt	%xcc, .L53
	 ldx	[%fp+2039], %g1
.L50:
	brz,a,pt %i2, .L53
	 ldx	[%fp+2039], %g1
	ba,pt	%xcc, .L54
	 mov	%i2, %o2
	.cfi_endproc
.LFE3272:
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
.LFB3338:
	.cfi_startproc
	save	%sp, -176, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ldx	[%i0+8], %l3
	ldx	[%i0], %l1
	sub	%l3, %l1, %g2
	srax	%g2, 5, %g2
	mov	-1, %g1
	srlx	%g1, 6, %g1
	cmp	%g2, %g1
	be,pn	%xcc, .L78
	 mov	1, %g1
	cmp	%l3, %l1
	movne	%xcc, %g2, %g1
	add	%g2, %g1, %g1
	cmp	%g2, %g1
	bgu,pn	%xcc, .L58
	 mov	-1, %l2
	srlx	%l2, 6, %l2
	cmp	%g1, %l2
	movleu	%xcc, %g1, %l2
	sub	%i1, %l1, %i5
	brz,pt	%g1, .L59
	 mov	0, %l0
	ba,pt	%xcc, .L71
	 nop
.L78:
	sethi	%hi(.LC2), %o0
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC2), %o0
.L84:
	add	%o2, 1, %o2
	brz,a,pt %o2, .L85
	 ldx	[%i2+8], %g1
	call	memcpy, 0
	 mov	%i3, %o1
	ba,pt	%xcc, .L85
	 ldx	[%i2+8], %g1
.L80:
	ldx	[%i4-8], %o2
	add	%o2, 1, %o2
	brnz,pn	%o2, .L79
	 nop
.L64:
	ldx	[%i3-8], %g1
.L86:
	stx	%g1, [%i5+8]
	add	%i5, 32, %i5
	cmp	%i2, %i5
	be,pn	%xcc, .L62
	 add	%i4, 32, %i4
.L65:
	add	%i5, 16, %o0
	stx	%o0, [%i5]
	ldx	[%i4-16], %g1
	cmp	%g1, %i4
	be,pn	%xcc, .L80
	 mov	%i4, %i3
	stx	%g1, [%i5]
	ldx	[%i4], %g1
	ba,pt	%xcc, .L64
	 stx	%g1, [%i5+16]
.L79:
	call	memcpy, 0
	 mov	%i4, %o1
	ba,pt	%xcc, .L86
	 ldx	[%i3-8], %g1
.L74:
	mov	%l0, %i2
.L62:
	cmp	%i1, %l3
	be,pn	%xcc, .L66
	 add	%i2, 32, %i2
	add	%i1, 16, %i5
	add	%l3, 16, %l4
	ba,pt	%xcc, .L69
	 mov	%i2, %i4
.L83:
	ldx	[%i5-8], %o2
	add	%o2, 1, %o2
	brnz,pn	%o2, .L81
	 nop
.L68:
	ldx	[%i3-8], %g1
.L87:
	stx	%g1, [%i4+8]
	add	%i5, 32, %i5
	cmp	%l4, %i5
	be,pn	%xcc, .L82
	 add	%i4, 32, %i4
.L69:
	add	%i4, 16, %o0
	stx	%o0, [%i4]
	ldx	[%i5-16], %g1
	cmp	%g1, %i5
	be,pn	%xcc, .L83
	 mov	%i5, %i3
	stx	%g1, [%i4]
	ldx	[%i5], %g1
	ba,pt	%xcc, .L68
	 stx	%g1, [%i4+16]
.L81:
	call	memcpy, 0
	 mov	%i5, %o1
	ba,pt	%xcc, .L87
	 ldx	[%i3-8], %g1
.L82:
	sub	%l3, %i1, %l3
	add	%i2, %l3, %i2
.L66:
	brz,a,pn %l1, .L88
	 stx	%l0, [%i0]
	ldx	[%i0+16], %o1
	sub	%o1, %l1, %o1
	call	_ZdlPvm, 0
	 mov	%l1, %o0
	stx	%l0, [%i0]
.L88:
	stx	%i2, [%i0+8]
	sllx	%l2, 5, %l2
	add	%l0, %l2, %l0
	stx	%l0, [%i0+16]
	return	%i7+8
	 nop
.L58:
	sub	%i1, %l1, %i5
	srlx	%l2, 6, %l2
.L71:
	call	_Znwm, 0
	 sllx	%l2, 5, %o0
	mov	%o0, %l0
.L59:
	add	%l0, %i5, %i4
	add	%i4, 16, %o0
	stx	%o0, [%l0+%i5]
	ldx	[%i2], %g1
	add	%i2, 16, %i3
	cmp	%g1, %i3
	be,a,pn	%xcc, .L84
	 ldx	[%i2+8], %o2
	stx	%g1, [%l0+%i5]
	ldx	[%i2+16], %g1
	stx	%g1, [%i4+16]
	ldx	[%i2+8], %g1
.L85:
	stx	%g1, [%i4+8]
	stx	%i3, [%i2]
	stx	%g0, [%i2+8]
	cmp	%i1, %l1
	be,pn	%xcc, .L74
	 stb	%g0, [%i2+16]
	add	%l1, 16, %i4
	sub	%i1, %l1, %i2
	add	%l0, %i2, %i2
	ba,pt	%xcc, .L65
	 mov	%l0, %i5
	.cfi_endproc
.LFE3338:
	.size	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_, .-_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_
	.section	.text._ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_,"axG",@progbits,_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_,comdat
	.align 4
	.weak	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_
	.type	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, #function
	.proc	0110
_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_:
.LFB3212:
	.cfi_startproc
	save	%sp, -176, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ldx	[%i0+8], %i5
	ldx	[%i0+16], %g1
	cmp	%i5, %g1
	be,pn	%xcc, .L90
	 add	%i5, 16, %o0
	stx	%o0, [%i5]
	ldx	[%i1], %g1
	add	%i1, 16, %i4
	cmp	%g1, %i4
	be,a,pn	%xcc, .L94
	 ldx	[%i1+8], %o2
	stx	%g1, [%i5]
	ldx	[%i1+16], %g1
	stx	%g1, [%i5+16]
	ldx	[%i1+8], %g1
.L95:
	stx	%g1, [%i5+8]
	stx	%i4, [%i1]
	stx	%g0, [%i1+8]
	stb	%g0, [%i1+16]
	ldx	[%i0+8], %g1
	add	%g1, 32, %g1
	stx	%g1, [%i0+8]
	ldx	[%i0+8], %i0
.L96:
	return	%i7+8
	 add	%o0, -32, %o0
.L94:
	add	%o2, 1, %o2
	brz,a,pt %o2, .L95
	 ldx	[%i1+8], %g1
	call	memcpy, 0
	 mov	%i4, %o1
	ba,pt	%xcc, .L95
	 ldx	[%i1+8], %g1
.L90:
	mov	%i1, %o2
	mov	%i5, %o1
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJS5_EEEvN9__gnu_cxx17__normal_iteratorIPS5_S7_EEDpOT_, 0
	 mov	%i0, %o0
	ba,pt	%xcc, .L96
	 ldx	[%i0+8], %i0
	.cfi_endproc
.LFE3212:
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
.LFB2743:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0x1b,.LLSDA2743
	save	%sp, -304, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	sra	%i0, 31, %g1
	xor	%g1, %i0, %i4
	sub	%i4, %g1, %i4
	cmp	%i4, 9
	bleu,pn	%icc, .L135
	 srl	%i0, 31, %i3
	cmp	%i4, 99
	bleu,pn	%icc, .L136
	 cmp	%i4, 999
	bleu,pn	%icc, .L137
	 sethi	%hi(9216), %g2
	or	%g2, 783, %g2
	cmp	%i4, %g2
	bleu,pn	%icc, .L138
	 srl	%i4, 0, %g1
	mov	1, %i5
	mov	625, %g3
	sllx	%g3, 4, %g3
	mov	%g2, %g4
	udivx	%g1, %g3, %g1
.L158:
	mov	%g1, %g2
	cmp	%g1, 9
	bleu,pn	%icc, .L100
	 add	%i5, 4, %i5
	cmp	%g1, 99
	bleu,pn	%icc, .L101
	 cmp	%g2, 999
	bleu,pn	%icc, .L102
	 cmp	%g2, %g4
	bgu,a,pt %icc, .L158
	 udivx	%g1, %g3, %g1
.L103:
	ba,pt	%xcc, .L100
	 add	%i5, 3, %i5
.L136:
	mov	1, %i5
.L101:
	add	%i5, 1, %i5
.L100:
	add	%fp, 1935, %g1
	stx	%g1, [%fp+1919]
	add	%i3, %i5, %o1
	mov	45, %o2
	srl	%o1, 0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEmc, 0
	 add	%fp, 1919, %o0
	and	%i3, 0xff, %i3
	srl	%i4, 0, %o2
	srl	%i5, 0, %o1
	ldx	[%fp+1919], %o0
	call	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, 0
	 add	%o0, %i3, %o0
	mov	6, %o4
	sethi	%hi(.LC3), %o3
	or	%o3, %lo(.LC3), %o3
	mov	0, %o2
	mov	0, %o1
.LEHB3:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEmmPKcm, 0
	 add	%fp, 1919, %o0
.LEHE3:
	ba,pt	%xcc, .L148
	 mov	%o0, %i5
.L137:
	mov	1, %i5
.L102:
	ba,pt	%xcc, .L100
	 add	%i5, 2, %i5
.L138:
	ba,pt	%xcc, .L103
	 mov	1, %i5
.L135:
	ba,pt	%xcc, .L100
	 mov	1, %i5
.L148:
	add	%fp, 1967, %g1
	stx	%g1, [%fp+1951]
	ldx	[%o0], %g1
	add	%o0, 16, %i4
	cmp	%g1, %i4
	be,a,pn	%xcc, .L149
	 ldx	[%o0+8], %o2
	stx	%g1, [%fp+1951]
	ldx	[%o0+16], %g1
	stx	%g1, [%fp+1967]
	ldx	[%i5+8], %g1
.L155:
	stx	%g1, [%fp+1959]
	stx	%i4, [%i5]
	stx	%g0, [%i5+8]
	stb	%g0, [%i5+16]
	add	%fp, 2031, %g1
	stx	%g1, [%fp+2015]
	ldx	[%fp+1951], %g1
	add	%fp, 1967, %g2
	cmp	%g1, %g2
	be,pn	%xcc, .L150
	 ldx	[%fp+1959], %o2
	stx	%g1, [%fp+2015]
	ldx	[%fp+1967], %g1
	stx	%g1, [%fp+2031]
	ldx	[%fp+1959], %g1
.L156:
	stx	%g1, [%fp+2023]
	add	%fp, 1967, %g1
	stx	%g1, [%fp+1951]
	stx	%g0, [%fp+1959]
	stb	%g0, [%fp+1967]
	add	%fp, 2015, %o2
	sethi	%hi(.LC4), %o1
	or	%o1, %lo(.LC4), %o1
.LEHB4:
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 add	%fp, 1983, %o0
.LEHE4:
	ba,pt	%xcc, .L151
	 add	%fp, 1983, %o1
.L149:
	add	%o2, 1, %o2
	brz,a,pt %o2, .L155
	 ldx	[%i5+8], %g1
	mov	%i4, %o1
	call	memcpy, 0
	 add	%fp, 1967, %o0
	ba,pt	%xcc, .L155
	 ldx	[%i5+8], %g1
.L150:
	add	%o2, 1, %o2
	brz,a,pt %o2, .L156
	 ldx	[%fp+1959], %g1
	mov	%g2, %o1
	call	memcpy, 0
	 add	%fp, 2031, %o0
	ba,pt	%xcc, .L156
	 ldx	[%fp+1959], %g1
.L151:
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB5:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE5:
	ldx	[%fp+1983], %o0
	add	%fp, 1999, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L159
	 ldx	[%fp+1951], %o0
	ldx	[%fp+1999], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ldx	[%fp+1951], %o0
.L159:
	add	%fp, 1967, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L160
	 ldx	[%fp+1919], %o0
	ldx	[%fp+1967], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ldx	[%fp+1919], %o0
.L160:
	add	%fp, 1935, %g1
	cmp	%o0, %g1
	be,pn	%xcc, .L118
	 ldx	[%fp+1935], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
.L118:
	cmp	%i0, %i1
	be,pn	%icc, .L152
	 add	%i0, 1, %o0
	mov	%i1, %o1
.LEHB6:
	call	_ZN12_GLOBAL__N_17descendEii, 0
	 sra	%o0, 0, %o0
.LEHE6:
	ba,pt	%xcc, .L153
	 add	%o0, 1, %i0
.L145:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1983, %o0
.L116:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 2015, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1951, %o0
.L117:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1919, %o0
.LEHB7:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE7:
.L144:
	ba,pt	%xcc, .L116
	 nop
.L152:
	call	__cxa_allocate_exception, 0
	 mov	16, %o0
	mov	%o0, %i4
	srl	%i1, 31, %i3
	sra	%i1, 31, %g1
	xor	%g1, %i1, %i1
	sub	%i1, %g1, %i1
	mov	%i1, %g1
	mov	1, %i5
	sethi	%hi(9216), %g3
	or	%g3, 783, %g3
	mov	625, %g2
	sllx	%g2, 4, %g2
.L126:
	cmp	%g1, 9
	bleu,pn	%icc, .L122
	 cmp	%g1, 99
	bgu,pn	%icc, .L123
	 cmp	%g1, 999
	add	%i5, 1, %i5
.L122:
	add	%fp, 1935, %g1
	stx	%g1, [%fp+1919]
	add	%i3, %i5, %o1
	mov	45, %o2
	srl	%o1, 0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEmc, 0
	 add	%fp, 1919, %o0
	and	%i3, 0xff, %i3
	srl	%i1, 0, %o2
	srl	%i5, 0, %o1
	ldx	[%fp+1919], %o0
	call	_ZNSt8__detail18__to_chars_10_implIjEEvPcjT_, 0
	 add	%o0, %i3, %o0
	sethi	%hi(.LC5), %o2
	or	%o2, %lo(.LC5), %o2
	mov	0, %o1
.LEHB8:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6insertEmPKc, 0
	 add	%fp, 1919, %o0
.LEHE8:
	ba,pt	%xcc, .L154
	 mov	%o0, %o1
.L123:
	bgu,pn	%icc, .L124
	 cmp	%g1, %g3
	ba,pt	%xcc, .L122
	 add	%i5, 2, %i5
.L124:
	bgu,pn	%icc, .L125
	 srl	%g1, 0, %g4
	ba,pt	%xcc, .L122
	 add	%i5, 3, %i5
.L125:
	udivx	%g4, %g2, %g1
	ba,pt	%xcc, .L126
	 add	%i5, 4, %i5
.L154:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1951, %o0
	sethi	%hi(.LC6), %o1
	or	%o1, %lo(.LC6), %o1
.LEHB9:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, 1951, %o0
.LEHE9:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1983, %o0
	add	%fp, 1983, %o1
.LEHB10:
	call	_ZNSt13runtime_errorC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE, 0
	 mov	%i4, %o0
.LEHE10:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1983, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1951, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1919, %o0
	sethi	%hi(_ZNSt13runtime_errorD1Ev), %o2
	or	%o2, %lo(_ZNSt13runtime_errorD1Ev), %o2
	sethi	%hi(_ZTISt13runtime_error), %o1
	or	%o1, %lo(_ZTISt13runtime_error), %o1
.LEHB11:
	call	__cxa_throw, 0
	 mov	%i4, %o0
.LEHE11:
.L143:
	ba,pt	%xcc, .L157
	 add	%fp, 2015, %o2
.L153:
	add	%fp, 2015, %o2
	sethi	%hi(.LC7), %o1
	or	%o1, %lo(.LC7), %o1
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 add	%fp, 1983, %o0
	add	%fp, 1983, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
	ldx	[%fp+1983], %o0
	add	%fp, 1999, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L161
	 ldx	[%fp+2015], %o0
	ldx	[%fp+1999], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ldx	[%fp+2015], %o0
.L161:
	add	%fp, 2031, %g1
	cmp	%o0, %g1
	be,pn	%xcc, .L128
	 ldx	[%fp+2031], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
.L128:
	return	%i7+8
	 sra	%o0, 0, %o0
.L139:
	ba,pt	%xcc, .L117
	 nop
.L142:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1983, %o0
.L130:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1951, %o0
.L131:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1919, %o0
	call	__cxa_free_exception, 0
	 mov	%i4, %o0
	add	%fp, 2015, %o2
.L157:
	sethi	%hi(.LC7), %o1
	or	%o1, %lo(.LC7), %o1
	call	_ZStplIcSt11char_traitsIcESaIcEENSt7__cxx1112basic_stringIT_T0_T1_EEPKS5_RKS8_, 0
	 add	%fp, 1983, %o0
	add	%fp, 1983, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
	ldx	[%fp+1983], %o0
	add	%fp, 1999, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L162
	 ldx	[%fp+2015], %o0
	ldx	[%fp+1999], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ldx	[%fp+2015], %o0
.L162:
	add	%fp, 2031, %g1
	cmp	%o0, %g1
	be,pn	%xcc, .L134
	 ldx	[%fp+2031], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
.L134:
.LEHB12:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE12:
.L141:
	ba,pt	%xcc, .L130
	 nop
.L140:
	ba,pt	%xcc, .L131
	 nop
	.cfi_endproc
.LFE2743:
	.section	.gcc_except_table,"a",@progbits
.LLSDA2743:
	.byte	0xff
	.byte	0xff
	.byte	0x1
	.uleb128 .LLSDACSE2743-.LLSDACSB2743
.LLSDACSB2743:
	.uleb128 .LEHB3-.LFB2743
	.uleb128 .LEHE3-.LEHB3
	.uleb128 .L139-.LFB2743
	.uleb128 0
	.uleb128 .LEHB4-.LFB2743
	.uleb128 .LEHE4-.LEHB4
	.uleb128 .L144-.LFB2743
	.uleb128 0
	.uleb128 .LEHB5-.LFB2743
	.uleb128 .LEHE5-.LEHB5
	.uleb128 .L145-.LFB2743
	.uleb128 0
	.uleb128 .LEHB6-.LFB2743
	.uleb128 .LEHE6-.LEHB6
	.uleb128 .L143-.LFB2743
	.uleb128 0
	.uleb128 .LEHB7-.LFB2743
	.uleb128 .LEHE7-.LEHB7
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB8-.LFB2743
	.uleb128 .LEHE8-.LEHB8
	.uleb128 .L140-.LFB2743
	.uleb128 0
	.uleb128 .LEHB9-.LFB2743
	.uleb128 .LEHE9-.LEHB9
	.uleb128 .L141-.LFB2743
	.uleb128 0
	.uleb128 .LEHB10-.LFB2743
	.uleb128 .LEHE10-.LEHB10
	.uleb128 .L142-.LFB2743
	.uleb128 0
	.uleb128 .LEHB11-.LFB2743
	.uleb128 .LEHE11-.LEHB11
	.uleb128 .L143-.LFB2743
	.uleb128 0
	.uleb128 .LEHB12-.LFB2743
	.uleb128 .LEHE12-.LEHB12
	.uleb128 0
	.uleb128 0
.LLSDACSE2743:
	.section	".text"
	.size	_ZN12_GLOBAL__N_17descendEii, .-_ZN12_GLOBAL__N_17descendEii
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_:
.LFB3472:
	.cfi_startproc
	save	%sp, -208, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	ldx	[%i0+16], %i5
	brz,pn	%i5, .L182
	 mov	0, %l1
	ldx	[%i1+8], %i3
	ldx	[%i1], %l0
	mov	1, %l3
	sethi	%hi(2147483648), %i2
	ba,pt	%xcc, .L171
	 xnor	%g0, %i2, %l2
.L182:
	add	%i0, 8, %i5
.L165:
	ldx	[%i0+24], %g1
	cmp	%g1, %i5
	be,a,pn	%xcc, .L178
	 mov	%i5, %i4
	call	_ZSt18_Rb_tree_decrementPSt18_Rb_tree_node_base, 0
	 mov	%i5, %o0
	mov	%i5, %i4
	ba,pt	%xcc, .L172
	 mov	%o0, %i5
.L166:
.L184:
	cmp	%g1, %i2
	bge,pn	%xcc, .L168
	 cmp	%g1, %l2
	ble,a,pn %xcc, .L185
	 ldx	[%i5+16], %g1
.L167:
	cmp	%g1, 0
	bl,a,pn	%icc, .L169
	 ldx	[%i5+16], %g1
.L168:
	ldx	[%i5+24], %g1
	mov	%l1, %g2
.L170:
	brz,pn	%g1, .L183
	 andcc	%g2, 0xff, %g0
	mov	%g1, %i5
.L171:
	ldx	[%i5+40], %i4
	cmp	%i3, %i4
	mov	%i4, %o2
	movleu	%xcc, %i3, %o2
	brz,pn	%o2, .L166
	 sub	%i3, %i4, %g1
	ldx	[%i5+32], %o1
	call	memcmp, 0
	 mov	%l0, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L167
	 mov	%o0, %g1
	ba,pt	%xcc, .L184
	 sub	%i3, %i4, %g1
.L169:
.L185:
	ba,pt	%xcc, .L170
	 mov	%l3, %g2
.L183:
	bne,pn	%icc, .L165
	 mov	%i5, %i4
.L172:
	ldx	[%i5+40], %i2
	ldx	[%i1+8], %i3
	cmp	%i2, %i3
	mov	%i3, %o2
	movleu	%xcc, %i2, %o2
	brz,pn	%o2, .L186
	 sub	%i2, %i3, %g1
	ldx	[%i1], %o1
	call	memcmp, 0
	 ldx	[%i5+32], %o0
	cmp	%o0, 0
	bne,pt	%icc, .L175
	 mov	%o0, %g1
	sub	%i2, %i3, %g1
.L186:
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L179
	 xnor	%g0, %g2, %g2
	cmp	%g1, %g2
	ble,a,pn %xcc, .L173
	 mov	0, %i5
.L175:
	cmp	%g1, 0
	movge	%icc, 0, %i4
	movl	%icc, 0, %i5
.L173:
	mov	%i5, %i0
	return	%i7+8
	 mov	%o4, %o1
.L178:
	ba,pt	%xcc, .L173
	 mov	0, %i5
.L179:
	ba,pt	%xcc, .L173
	 mov	0, %i4
	.cfi_endproc
.LFE3472:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_:
.LFB3373:
	.cfi_startproc
	save	%sp, -208, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	add	%i0, 8, %g1
	cmp	%i1, %g1
	be,a,pn	%xcc, .L219
	 ldx	[%i0+40], %g1
	ldx	[%i2+8], %i5
	ldx	[%i1+40], %i4
	cmp	%i5, %i4
	mov	%i4, %i3
	movleu	%xcc, %i5, %i3
	ldx	[%i2], %l0
	brz,pn	%i3, .L194
	 ldx	[%i1+32], %l1
	mov	%i3, %o2
	mov	%l1, %o1
	call	memcmp, 0
	 mov	%l0, %o0
	cmp	%o0, 0
	be,pt	%icc, .L195
	 sub	%i5, %i4, %g1
	cmp	%o0, 0
	bl,a,pn	%icc, .L226
	 ldx	[%i0+24], %g1
	mov	%i3, %o2
.L224:
	mov	%l0, %o1
	call	memcmp, 0
	 mov	%l1, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L206
	 mov	%o0, %g1
.L205:
	sub	%i4, %i5, %g1
.L225:
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L207
	 xnor	%g0, %g2, %g2
	cmp	%g1, %g2
	ble,a,pn %xcc, .L227
	 ldx	[%i0+32], %g1
.L206:
	cmp	%g1, 0
	bl,a,pn	%icc, .L208
	 ldx	[%i0+32], %g1
.L207:
	stx	%i1, [%fp+2031]
	stx	%g0, [%fp+2039]
.L193:
	ldx	[%fp+2031], %i0
	ldx	[%fp+2039], %i1
	return	%i7+8
	 nop
.L219:
	brz,a,pn %g1, .L228
	 mov	%i2, %o1
	ldx	[%i0+32], %i3
	ldx	[%i3+40], %i4
	ldx	[%i2+8], %i5
	cmp	%i4, %i5
	mov	%i5, %o2
	movleu	%xcc, %i4, %o2
	ldx	[%i3+32], %o0
	brz,pn	%o2, .L190
	 ldx	[%i2], %o1
	call	memcmp, 0
	 nop
	cmp	%o0, 0
	bne,pt	%icc, .L191
	 mov	%o0, %g1
.L190:
	sub	%i4, %i5, %g1
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L189
	 xnor	%g0, %g2, %g2
	cmp	%g1, %g2
	ble,a,pn %xcc, .L229
	 stx	%g0, [%fp+2031]
.L191:
	cmp	%g1, 0
	bl,a,pn	%icc, .L192
	 stx	%g0, [%fp+2031]
.L189:
	mov	%i2, %o1
.L228:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 mov	%i0, %o0
	stx	%o0, [%fp+2031]
	ba,pt	%xcc, .L193
	 stx	%o1, [%fp+2039]
.L192:
.L229:
	ba,pt	%xcc, .L193
	 stx	%i3, [%fp+2039]
.L197:
	ldx	[%i0+24], %g1
.L226:
	cmp	%g1, %i1
	be,a,pn	%xcc, .L220
	 stx	%g1, [%fp+2031]
	call	_ZSt18_Rb_tree_decrementPSt18_Rb_tree_node_base, 0
	 mov	%i1, %o0
	mov	%o0, %i4
	ldx	[%o0+40], %i3
	cmp	%i5, %i3
	mov	%i3, %o2
	movleu	%xcc, %i5, %o2
	brz,pn	%o2, .L200
	 ldx	[%o0+32], %o0
	call	memcmp, 0
	 mov	%l0, %o1
	cmp	%o0, 0
	bne,pt	%icc, .L201
	 mov	%o0, %g1
.L200:
	sub	%i3, %i5, %g1
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L202
	 xnor	%g0, %g2, %g2
	cmp	%g1, %g2
	ble,a,pn %xcc, .L230
	 ldx	[%i4+24], %g1
.L201:
	cmp	%g1, 0
	bge,a,pn %icc, .L231
	 mov	%i2, %o1
	ldx	[%i4+24], %g1
.L230:
	brz,a,pn %g1, .L221
	 stx	%g0, [%fp+2031]
	stx	%i1, [%fp+2031]
	ba,pt	%xcc, .L193
	 stx	%i1, [%fp+2039]
.L220:
	ba,pt	%xcc, .L193
	 stx	%g1, [%fp+2039]
.L221:
	ba,pt	%xcc, .L193
	 stx	%i4, [%fp+2039]
.L202:
	mov	%i2, %o1
.L231:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 mov	%i0, %o0
	stx	%o0, [%fp+2031]
	ba,pt	%xcc, .L193
	 stx	%o1, [%fp+2039]
.L208:
.L227:
	cmp	%g1, %i1
	be,a,pn	%xcc, .L222
	 stx	%g0, [%fp+2031]
	call	_ZSt18_Rb_tree_incrementPSt18_Rb_tree_node_base, 0
	 mov	%i1, %o0
	mov	%o0, %i4
	ldx	[%o0+40], %i3
	cmp	%i5, %i3
	mov	%i3, %o2
	movleu	%xcc, %i5, %o2
	brz,pn	%o2, .L210
	 ldx	[%o0+32], %o1
	call	memcmp, 0
	 mov	%l0, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L211
	 mov	%o0, %g1
.L210:
	sub	%i5, %i3, %g1
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L212
	 xnor	%g0, %g2, %g2
	cmp	%g1, %g2
	ble,a,pn %xcc, .L232
	 ldx	[%i1+24], %g1
.L211:
	cmp	%g1, 0
	bge,pn	%icc, .L233
	 mov	%i2, %o1
	ldx	[%i1+24], %g1
.L232:
	brz,a,pn %g1, .L223
	 stx	%g0, [%fp+2031]
	stx	%i4, [%fp+2031]
	ba,pt	%xcc, .L193
	 stx	%i4, [%fp+2039]
.L222:
	ba,pt	%xcc, .L193
	 stx	%g1, [%fp+2039]
.L223:
	ba,pt	%xcc, .L193
	 stx	%i1, [%fp+2039]
.L212:
	mov	%i2, %o1
.L233:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE24_M_get_insert_unique_posERS7_, 0
	 mov	%i0, %o0
	stx	%o0, [%fp+2031]
	ba,pt	%xcc, .L193
	 stx	%o1, [%fp+2039]
.L195:
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bl,pt	%xcc, .L234
	 mov	%g1, %g3
	ba,pt	%xcc, .L224
	 mov	%i3, %o2
.L194:
	sub	%i5, %i4, %g1
	sethi	%hi(2147483648), %g2
	cmp	%g1, %g2
	bge,pn	%xcc, .L205
	 mov	%g1, %g3
	sethi	%hi(2147483648), %g2
.L234:
	xnor	%g0, %g2, %g2
	cmp	%g3, %g2
	ble,pn	%xcc, .L197
	 cmp	%g1, 0
	bl,a,pn	%icc, .L226
	 ldx	[%i0+24], %g1
	brnz,pt	%i3, .L224
	 mov	%i3, %o2
	ba,pt	%xcc, .L225
	 sub	%i4, %i5, %g1
	.cfi_endproc
.LFE3373:
	.size	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, .-_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_
	.section	.text._ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,"axG",@progbits,_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_,comdat
	.align 4
	.weak	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_
	.type	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_, #function
	.proc	010
_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_:
.LFB3251:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0x1b,.LLSDA3251
	save	%sp, -192, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
.LEHB13:
	call	_Znwm, 0
	 mov	72, %o0
.LEHE13:
	mov	%o0, %i5
	ldx	[%i3], %g1
	add	%o0, 32, %i4
	add	%o0, 48, %i3
	stx	%i3, [%o0+32]
	ldx	[%g1], %o1
	ldx	[%g1+8], %o2
	mov	0, %o3
	add	%o1, %o2, %o2
.LEHB14:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, 0
	 mov	%i4, %o0
.LEHE14:
	st	%g0, [%i5+64]
	mov	%i4, %o2
	mov	%i1, %o1
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE29_M_get_insert_hint_unique_posESt23_Rb_tree_const_iteratorIS8_ERS7_, 0
	 mov	%i0, %o0
	mov	%o1, %i4
	stx	%o0, [%fp+2031]
	stx	%o1, [%fp+2039]
	brz,pn	%o1, .L252
	 mov	%o0, %g1
	brz,pn	%g1, .L253
	 mov	1, %o0
.L240:
	add	%i0, 8, %o3
.L254:
	mov	%i4, %o2
	mov	%i5, %o1
	call	_ZSt29_Rb_tree_insert_and_rebalancebPSt18_Rb_tree_node_baseS0_RS_, 0
	 and	%o0, 1, %o0
	ldx	[%i0+40], %g1
	add	%g1, 1, %g1
	stx	%g1, [%i0+40]
	mov	%i5, %i0
.L257:
	return	%i7+8
	 nop
.L250:
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
	mov	72, %o1
	call	_ZdlPvm, 0
	 mov	%i5, %o0
.LEHB15:
	call	__cxa_rethrow, 0
	 nop
.LEHE15:
.L249:
	call	__cxa_end_catch, 0
	 nop
.LEHB16:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE16:
.L253:
	add	%i0, 8, %g1
	cmp	%o1, %g1
	be,pn	%xcc, .L254
	 add	%i0, 8, %o3
	ldx	[%i5+40], %i3
	ldx	[%o1+40], %i2
	cmp	%i3, %i2
	mov	%i2, %o2
	movleu	%xcc, %i3, %o2
	brz,a,pn %o2, .L255
	 sub	%i3, %i2, %i3
	ldx	[%o1+32], %o1
	call	memcmp, 0
	 ldx	[%i5+32], %o0
	cmp	%o0, 0
	bne,pt	%icc, .L242
	 mov	%o0, %g1
	sub	%i3, %i2, %i3
.L255:
	sethi	%hi(2147483648), %g1
	cmp	%i3, %g1
	bge,pn	%xcc, .L247
	 sethi	%hi(2147483648), %g2
	sethi	%hi(-2147483648), %g1
	xnor	%g0, %g2, %g2
	cmp	%i3, %g2
	movg	%xcc, %i3, %g1
.L242:
	ba,pt	%xcc, .L240
	 srl	%g1, 31, %o0
.L247:
	sethi	%hi(2147482624), %g1
	ba,pt	%xcc, .L242
	 or	%g1, 1023, %g1
.L252:
	mov	%o0, %i0
	ldx	[%i5+32], %o0
	cmp	%i3, %o0
	be,a,pn	%xcc, .L256
	 mov	72, %o1
	ldx	[%i5+48], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	mov	72, %o1
.L256:
	call	_ZdlPvm, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L257
	 nop
	.cfi_endproc
.LFE3251:
	.section	.gcc_except_table
	.align 8
.LLSDA3251:
	.byte	0xff
	.byte	0
	.uleb128 .LLSDATT3251-.LLSDATTD3251
.LLSDATTD3251:
	.byte	0x1
	.uleb128 .LLSDACSE3251-.LLSDACSB3251
.LLSDACSB3251:
	.uleb128 .LEHB13-.LFB3251
	.uleb128 .LEHE13-.LEHB13
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB14-.LFB3251
	.uleb128 .LEHE14-.LEHB14
	.uleb128 .L250-.LFB3251
	.uleb128 0x1
	.uleb128 .LEHB15-.LFB3251
	.uleb128 .LEHE15-.LEHB15
	.uleb128 .L249-.LFB3251
	.uleb128 0
	.uleb128 .LEHB16-.LFB3251
	.uleb128 .LEHE16-.LEHB16
	.uleb128 0
	.uleb128 0
.LLSDACSE3251:
	.byte	0x1
	.byte	0
	.align 8
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
.LLSDATT3251:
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
.LFB2744:
	.cfi_startproc
	.cfi_personality 0,__gxx_personality_v0
	.cfi_lsda 0x1b,.LLSDA2744
	save	%sp, -640, %sp
	.cfi_window_save
	.cfi_register 15, 31
	.cfi_def_cfa_register 30
	add	%fp, 2030, %o2
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB17:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1759, %o0
.LEHE17:
	ba,pt	%xcc, .L371
	 add	%fp, 2031, %o2
.L351:
	mov	5, %g1
.L261:
	mov	5, %g2
.L405:
	sub	%g2, %g1, %g1
	sllx	%g1, 5, %g1
	add	%fp, 1759, %g2
	add	%g2, %g1, %i5
	mov	%g2, %i4
	cmp	%i5, %i4
.L392:
	be,pn	%xcc, .L305
	 add	%i5, -32, %i5
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L392
	 cmp	%i5, %i4
.L371:
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
.LEHB18:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1791, %o0
.LEHE18:
	ba,pt	%xcc, .L372
	 add	%fp, 2032, %o2
.L353:
	ba,pt	%xcc, .L261
	 mov	4, %g1
.L372:
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB19:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1823, %o0
.LEHE19:
	ba,pt	%xcc, .L373
	 add	%fp, 2033, %o2
.L352:
	ba,pt	%xcc, .L261
	 mov	3, %g1
.L373:
	sethi	%hi(.LC10), %o1
	or	%o1, %lo(.LC10), %o1
.LEHB20:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1855, %o0
.LEHE20:
	ba,pt	%xcc, .L374
	 add	%fp, 2034, %o2
.L337:
	ba,pt	%xcc, .L261
	 mov	2, %g1
.L374:
	sethi	%hi(.LC9), %o1
	or	%o1, %lo(.LC9), %o1
.LEHB21:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1887, %o0
.LEHE21:
	ba,pt	%xcc, .L375
	 add	%fp, 2035, %o2
.L355:
	ba,pt	%xcc, .L261
	 mov	1, %g1
.L375:
	sethi	%hi(.LC8), %o1
	or	%o1, %lo(.LC8), %o1
.LEHB22:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1919, %o0
.LEHE22:
	ba,pt	%xcc, .L376
	 stx	%g0, [%fp+2007]
.L354:
	ba,pt	%xcc, .L261
	 mov	0, %g1
.L376:
	stx	%g0, [%fp+2015]
.LEHB23:
	call	_Znwm, 0
	 mov	192, %o0
.LEHE23:
	mov	%o0, %l1
	stx	%o0, [%fp+1999]
	add	%o0, 192, %i4
	stx	%i4, [%fp+2015]
	mov	%o0, %l0
	ba,pt	%xcc, .L272
	 add	%fp, 1759, %i5
.L378:
	cmp	%i4, %l0
	be,pn	%xcc, .L377
	 add	%i5, 32, %i5
.L272:
	add	%l0, 16, %g1
	stx	%g1, [%l0]
	ldx	[%i5], %o1
	ldx	[%i5+8], %o2
	mov	0, %o3
	add	%o1, %o2, %o2
.LEHB24:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructIPcEEvT_S7_St20forward_iterator_tag, 0
	 mov	%l0, %o0
.LEHE24:
	ba,pt	%xcc, .L378
	 add	%l0, 32, %l0
.L377:
	stx	%l0, [%fp+2007]
	add	%fp, 1951, %i5
	ba,pt	%xcc, .L273
	 add	%fp, 1759, %i4
.L350:
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
.L275:
	cmp	%l1, %l0
	bne,pn	%xcc, .L276
	 nop
.LEHB25:
	call	__cxa_rethrow, 0
	 nop
.LEHE25:
.L349:
	call	__cxa_end_catch, 0
	 add	%fp, 1951, %i5
	ldx	[%fp+1999], %o0
	ldx	[%fp+2015], %o1
	call	_ZdlPvm, 0
	 sub	%o1, %o0, %o1
.L278:
	add	%fp, 1759, %i4
.L304:
	add	%i5, -32, %i5
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%i5, %o0
	cmp	%i5, %i4
	bne,pn	%xcc, .L304
	 mov	5, %g1
	ba,pt	%xcc, .L405
	 mov	5, %g2
.L276:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 mov	%l1, %o0
	ba,pt	%xcc, .L275
	 add	%l1, 32, %l1
.L279:
.L393:
	be,a,pn	%xcc, .L379
	 st	%g0, [%fp+1959]
.L273:
	add	%i5, -32, %i5
	ldx	[%i5], %o0
	add	%i5, 16, %g1
	cmp	%o0, %g1
	be,a,pn	%xcc, .L279
	 cmp	%i5, %i4
	ldx	[%i5+16], %o1
	call	_ZdlPvm, 0
	 add	%o1, 1, %o1
	ba,pt	%xcc, .L393
	 cmp	%i5, %i4
.L379:
	stx	%g0, [%fp+1967]
	add	%fp, 1959, %g1
	stx	%g1, [%fp+1975]
	stx	%g1, [%fp+1983]
	cmp	%l1, %l0
	be,pn	%xcc, .L280
	 stx	%g0, [%fp+1991]
	mov	%l1, %i0
	sethi	%hi(_ZSt19piecewise_construct), %l5
	or	%l5, %lo(_ZSt19piecewise_construct), %l5
	mov	%g1, %l3
	sethi	%hi(2147483648), %i1
	ba,pt	%xcc, .L291
	 xnor	%g0, %i1, %l2
.L282:
	sub	%l6, %i4, %g1
.L394:
	cmp	%g1, %i1
	bge,pn	%xcc, .L284
	 cmp	%g1, %l2
	ble,a,pn %xcc, .L286
	 ldx	[%i5+24], %i5
.L283:
	cmp	%g1, 0
	bl,a,pn	%icc, .L286
	 ldx	[%i5+24], %i5
.L284:
	mov	%i5, %i3
	ldx	[%i5+16], %i5
.L286:
	brz,pn	%i5, .L380
	 cmp	%i3, %l3
.L287:
	ldx	[%i5+40], %l6
	cmp	%l6, %i4
	mov	%i4, %o2
	movleu	%xcc, %l6, %o2
	brz,pn	%o2, .L282
	 ldx	[%i5+32], %o0
	call	memcmp, 0
	 mov	%i2, %o1
	cmp	%o0, 0
	bne,pt	%icc, .L283
	 mov	%o0, %g1
	ba,pt	%xcc, .L394
	 sub	%l6, %i4, %g1
.L380:
	be,a,pn	%xcc, .L281
	 add	%fp, 1959, %i3
	ldx	[%i3+40], %i5
	cmp	%i4, %i5
	mov	%i5, %o2
	movleu	%xcc, %i4, %o2
	brz,pn	%o2, .L288
	 ldx	[%i3+32], %o1
	call	memcmp, 0
	 mov	%i2, %o0
	cmp	%o0, 0
	bne,pt	%icc, .L289
	 mov	%o0, %g1
.L288:
	sub	%i4, %i5, %g1
	cmp	%g1, %i1
	bge,pn	%xcc, .L290
	 cmp	%g1, %l2
	ble,a,pn %xcc, .L401
	 stx	%l4, [%fp+2039]
.L289:
	cmp	%g1, 0
	bge,a,pt %icc, .L402
	 lduw	[%i3+64], %g1
.L281:
	stx	%l4, [%fp+2039]
.L401:
	add	%fp, 2038, %o4
	add	%fp, 2039, %o3
	mov	%l5, %o2
	mov	%i3, %o1
.LEHB26:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE22_M_emplace_hint_uniqueIJRKSt21piecewise_construct_tSt5tupleIJRS7_EESJ_IJEEEEESt17_Rb_tree_iteratorIS8_ESt23_Rb_tree_const_iteratorIS8_EDpOT_, 0
	 add	%fp, 1951, %o0
	ba,pt	%xcc, .L381
	 mov	%o0, %i3
.L333:
	ba,pt	%xcc, .L281
	 mov	%l3, %i3
.L381:
.L290:
	lduw	[%i3+64], %g1
.L402:
	add	%g1, 1, %g1
	add	%i0, 32, %i0
	cmp	%l0, %i0
	be,pn	%xcc, .L382
	 st	%g1, [%i3+64]
.L291:
	ldx	[%fp+1967], %i5
	brz,pn	%i5, .L333
	 mov	%i0, %l4
	ldx	[%i0+8], %i4
	ldx	[%i0], %i2
	ba,pt	%xcc, .L287
	 mov	%l3, %i3
.L382:
	ldx	[%fp+1975], %i4
	add	%fp, 1959, %g1
	cmp	%i4, %g1
	be,pn	%xcc, .L280
	 sethi	%hi(_ZSt4cout), %i3
	or	%i3, %lo(_ZSt4cout), %i3
	mov	32, %i1
	mov	10, %i0
	ba,pt	%xcc, .L296
	 mov	%g1, %i2
.L384:
	ldx	[%o0], %g1
	ldx	[%g1-24], %g1
	add	%o0, %g1, %g1
	ldx	[%g1+16], %g1
	brz,pt	%g1, .L292
	 mov	%o0, %i5
	mov	1, %o2
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_l, 0
	 add	%fp, 1695, %o1
	mov	%o0, %i5
	ldsw	[%i4+64], %o1
.L395:
	call	_ZNSolsEi, 0
	 mov	%i5, %o0
	ba,pt	%xcc, .L383
	 stb	%i0, [%fp+1727]
.L292:
	call	_ZNSo3putEc, 0
	 mov	32, %o1
	ba,pt	%xcc, .L395
	 ldsw	[%i4+64], %o1
.L383:
	ldx	[%o0], %g1
	ldx	[%g1-24], %g1
	add	%o0, %g1, %g1
	ldx	[%g1+16], %g1
	brz,pt	%g1, .L294
	 mov	1, %o2
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_l, 0
	 add	%fp, 1727, %o1
	ba,pt	%xcc, .L295
	 nop
.L294:
	call	_ZNSo3putEc, 0
	 mov	10, %o1
.L295:
	call	_ZSt18_Rb_tree_incrementPSt18_Rb_tree_node_base, 0
	 mov	%i4, %o0
	cmp	%o0, %i2
	be,pn	%xcc, .L280
	 mov	%o0, %i4
.L296:
	ldx	[%i4+40], %o2
	ldx	[%i4+32], %o1
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_l, 0
	 mov	%i3, %o0
.LEHE26:
	ba,pt	%xcc, .L384
	 stb	%i1, [%fp+1695]
.L280:
	mov	3, %o1
.LEHB27:
	call	_ZN12_GLOBAL__N_17descendEii, 0
	 mov	1, %o0
	add	%fp, 2036, %o2
	sethi	%hi(.LC11), %o1
	or	%o1, %lo(.LC11), %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1759, %o0
.LEHE27:
	add	%fp, 1759, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB28:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE28:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1759, %o0
	mov	0, %i0
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
.L399:
	ldx	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)], %i5
	ldx	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)+8], %i3
	cmp	%i5, %i3
	be,pn	%xcc, .L297
	 sethi	%hi(_ZSt4cout), %i4
	or	%i4, %lo(_ZSt4cout), %i4
	ba,pt	%xcc, .L300
	 mov	10, %i1
.L385:
	ldx	[%o0], %g1
	ldx	[%g1-24], %g1
	add	%o0, %g1, %g1
	ldx	[%g1+16], %g1
	brz,pt	%g1, .L298
	 mov	1, %o2
.LEHB29:
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_l, 0
	 add	%fp, 1759, %o1
	ba,pt	%xcc, .L396
	 add	%i5, 32, %i5
.L298:
	call	_ZNSo3putEc, 0
	 mov	10, %o1
	add	%i5, 32, %i5
.L396:
	cmp	%i3, %i5
	be,pn	%xcc, .L403
	 sethi	%hi(.LC12), %o1
.L300:
	ldx	[%i5+8], %o2
	ldx	[%i5], %o1
	call	_ZSt16__ostream_insertIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_PKS3_l, 0
	 mov	%i4, %o0
	ba,pt	%xcc, .L385
	 stb	%i1, [%fp+1759]
.L297:
	sethi	%hi(.LC12), %o1
.L403:
	or	%o1, %lo(.LC12), %o1
	sethi	%hi(_ZSt4cout), %o0
	call	_ZStlsISt11char_traitsIcEERSt13basic_ostreamIcT_ES5_PKc, 0
	 or	%o0, %lo(_ZSt4cout), %o0
	call	_ZNSo9_M_insertImEERSoT_, 0
	 mov	8, %o1
	sethi	%hi(.LC13), %o1
	call	_ZStlsISt11char_traitsIcEERSt13basic_ostreamIcT_ES5_PKc, 0
	 or	%o1, %lo(.LC13), %o1
	sub	%l0, %l1, %l1
	brlz,pn	%l1, .L301
	 srax	%l1, 5, %g2
	stx	%g2, [%fp+1591]
	ldd	[%fp+1591], %f8
	fxtod	%f8, %f8
.L302:
	sethi	%hi(.LC14), %g1
	ldd	[%g1+%lo(.LC14)], %f2
	call	_ZNSo9_M_insertIdEERSoT_, 0
	 fmuld	%f8, %f2, %f2
	ba,pt	%xcc, .L386
	 nop
.L301:
	srlx	%g2, 1, %g1
	and	%g2, 1, %g2
	or	%g1, %g2, %g1
	stx	%g1, [%fp+1591]
	ldd	[%fp+1591], %f8
	fxtod	%f8, %f8
	ba,pt	%xcc, .L302
	 faddd	%f8, %f8, %f8
.L386:
	call	_ZSt4endlIcSt11char_traitsIcEERSt13basic_ostreamIT_T0_ES6_, 0
	 nop
.LEHE29:
	ba,pt	%xcc, .L387
	 ldx	[%fp+1967], %o1
.L338:
	ba,pt	%xcc, .L278
	 add	%fp, 1951, %i5
.L305:
.LEHB30:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE30:
.L341:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1759, %o0
	cmp	%i1, 1
.L397:
	bne,pn	%xcc, .L400
	 ldx	[%fp+1967], %o1
	call	__cxa_begin_catch, 0
	 mov	%i0, %o0
	mov	%o0, %i5
	add	%fp, 2037, %o2
	sethi	%hi(.LC15), %o1
	or	%o1, %lo(.LC15), %o1
.LEHB31:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1IS3_EEPKcRKS3_, 0
	 add	%fp, 1599, %o0
.LEHE31:
	ba,pt	%xcc, .L388
	 ldx	[%i5], %g1
.L340:
	ba,pt	%xcc, .L397
	 cmp	%i1, 1
.L388:
	ldx	[%g1+16], %g1
	call	%g1, 0
	 mov	%i5, %o0
	mov	%o0, %o1
.LEHB32:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, 1599, %o0
.LEHE32:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1631, %o0
	sethi	%hi(.LC16), %o1
	or	%o1, %lo(.LC16), %o1
.LEHB33:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, 1631, %o0
.LEHE33:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1663, %o0
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
	ldx	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)+8], %i5
	ldx	[%g1+%lo(_ZN12_GLOBAL__N_16eventsE)], %g1
	sub	%i5, %g1, %i5
	srax	%i5, 5, %i5
	mov	%i5, %g1
	mov	1, %o1
	sethi	%hi(10238976), %g3
	srlx	%g3, 10, %g3
	mov	625, %g2
	sllx	%g2, 4, %g2
.L315:
	cmp	%g1, 9
	bleu,pn	%xcc, .L311
	 cmp	%g1, 99
	bgu,pn	%xcc, .L312
	 cmp	%g1, 999
	add	%o1, 1, %o1
.L311:
	add	%fp, 1711, %g1
	stx	%g1, [%fp+1695]
	mov	0, %o2
	srl	%o1, 0, %o1
.LEHB34:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE12_M_constructEmc, 0
	 add	%fp, 1695, %o0
.LEHE34:
	ba,pt	%xcc, .L389
	 ldx	[%fp+1695], %g3
.L312:
	bgu,pn	%xcc, .L313
	 cmp	%g1, %g3
	ba,pt	%xcc, .L311
	 add	%o1, 2, %o1
.L313:
	bgu,a,pn %xcc, .L314
	 udivx	%g1, %g2, %g1
	ba,pt	%xcc, .L311
	 add	%o1, 3, %o1
.L314:
	ba,pt	%xcc, .L315
	 add	%o1, 4, %o1
.L389:
	ldx	[%fp+1703], %g2
	add	%g2, -1, %g2
	sethi	%hi(_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits), %g4
	or	%g4, %lo(_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits), %g4
.L316:
	cmp	%i5, 99
	bgu,pn	%xcc, .L317
	 cmp	%i5, 9
	bleu,pn	%xcc, .L318
	 sethi	%hi(_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits), %g1
	sllx	%i5, 1, %i5
	or	%g1, %lo(_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits), %g1
	add	%g1, %i5, %g2
	ldub	[%g2+1], %g2
	stb	%g2, [%g3+1]
	ldub	[%g1+%i5], %i5
.L319:
	stb	%i5, [%g3]
	ldx	[%fp+1671], %o4
	ldx	[%fp+1703], %o2
	ldx	[%fp+1663], %o3
	add	%fp, 1679, %g1
	cmp	%o3, %g1
	be,pn	%xcc, .L335
	 add	%o4, %o2, %g2
	ldx	[%fp+1679], %g1
.L320:
	cmp	%g2, %g1
	bleu,pn	%xcc, .L321
	 add	%fp, 1711, %g1
	ldx	[%fp+1695], %g3
	cmp	%g3, %g1
	be,pn	%xcc, .L322
	 mov	15, %g1
	ldx	[%fp+1711], %g1
.L322:
	cmp	%g2, %g1
	bgu,a,pn %xcc, .L404
	 mov	-1, %g1
	mov	0, %o2
	mov	0, %o1
.LEHB35:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_replaceEmmPKcm, 0
	 add	%fp, 1695, %o0
.LEHE35:
	ba,pt	%xcc, .L390
	 mov	%o0, %o1
.L317:
	udivx	%i5, 100, %g5
	sllx	%g5, 1, %g1
	add	%g1, %g5, %g1
	sllx	%g1, 3, %g1
	add	%g1, %g5, %g1
	sllx	%g1, 2, %g1
	sub	%i5, %g1, %g1
	sllx	%g1, 1, %g1
	mov	%g5, %i5
	srl	%g2, 0, %g5
	add	%g4, %g1, %i4
	ldub	[%i4+1], %i4
	stb	%i4, [%g3+%g5]
	add	%g2, -1, %g5
	srl	%g5, 0, %g5
	ldub	[%g4+%g1], %g1
	stb	%g1, [%g3+%g5]
	ba,pt	%xcc, .L316
	 add	%g2, -2, %g2
.L318:
	ba,pt	%xcc, .L319
	 add	%i5, 48, %i5
.L335:
	ba,pt	%xcc, .L320
	 mov	15, %g1
.L390:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1727, %o0
	sethi	%hi(.LC17), %o1
.L398:
	or	%o1, %lo(.LC17), %o1
.LEHB36:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE6appendEPKc, 0
	 add	%fp, 1727, %o0
.LEHE36:
	ba,pt	%xcc, .L391
	 mov	%o0, %o1
.L321:
	mov	-1, %g1
.L404:
	srlx	%g1, 2, %g1
	sub	%g1, %o4, %g1
	cmp	%o2, %g1
	bleu,pn	%xcc, .L324
	 ldx	[%fp+1695], %o1
	sethi	%hi(.LC0), %o0
.LEHB37:
	call	_ZSt20__throw_length_errorPKc, 0
	 or	%o0, %lo(.LC0), %o0
.L346:
	ba,pt	%xcc, .L328
	 nop
.L324:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE9_M_appendEPKcm, 0
	 add	%fp, 1663, %o0
.LEHE37:
	mov	%o0, %o1
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1727, %o0
	ba,pt	%xcc, .L398
	 sethi	%hi(.LC17), %o1
.L391:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEC1EOS4_, 0
	 add	%fp, 1759, %o0
	add	%fp, 1759, %o1
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHB38:
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE12emplace_backIJS5_EEERS5_DpOT_, 0
	 or	%o0, %lo(_ZN12_GLOBAL__N_16eventsE), %o0
.LEHE38:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1759, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1727, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1695, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1663, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1631, %o0
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1599, %o0
	call	__cxa_end_catch, 0
	 mov	5, %i0
	ba,pt	%xcc, .L399
	 sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %g1
.L348:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1759, %o0
.L327:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1727, %o0
.L328:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1695, %o0
.L329:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1663, %o0
.L330:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1631, %o0
.L331:
	call	_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE10_M_disposeEv, 0
	 add	%fp, 1599, %o0
.L332:
	call	__cxa_end_catch, 0
	 nop
	ldx	[%fp+1967], %o1
.L400:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 add	%fp, 1951, %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev, 0
	 add	%fp, 1999, %o0
.LEHB39:
	call	_Unwind_Resume, 0
	 mov	%i0, %o0
.LEHE39:
.L347:
	ba,pt	%xcc, .L327
	 nop
.L345:
	ba,pt	%xcc, .L329
	 nop
.L344:
	ba,pt	%xcc, .L330
	 nop
.L343:
	ba,pt	%xcc, .L331
	 nop
.L342:
	ba,pt	%xcc, .L332
	 nop
.L339:
	ba,pt	%xcc, .L400
	 ldx	[%fp+1967], %o1
.L387:
	call	_ZNSt8_Rb_treeINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESt4pairIKS5_iESt10_Select1stIS8_ESt4lessIS5_ESaIS8_EE8_M_eraseEPSt13_Rb_tree_nodeIS8_E, 0
	 add	%fp, 1951, %o0
	call	_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev, 0
	 add	%fp, 1999, %o0
	return	%i7+8
	 sra	%o0, 0, %o0
	.cfi_endproc
.LFE2744:
	.section	.gcc_except_table
	.align 8
.LLSDA2744:
	.byte	0xff
	.byte	0
	.uleb128 .LLSDATT2744-.LLSDATTD2744
.LLSDATTD2744:
	.byte	0x1
	.uleb128 .LLSDACSE2744-.LLSDACSB2744
.LLSDACSB2744:
	.uleb128 .LEHB17-.LFB2744
	.uleb128 .LEHE17-.LEHB17
	.uleb128 .L351-.LFB2744
	.uleb128 0
	.uleb128 .LEHB18-.LFB2744
	.uleb128 .LEHE18-.LEHB18
	.uleb128 .L353-.LFB2744
	.uleb128 0
	.uleb128 .LEHB19-.LFB2744
	.uleb128 .LEHE19-.LEHB19
	.uleb128 .L352-.LFB2744
	.uleb128 0
	.uleb128 .LEHB20-.LFB2744
	.uleb128 .LEHE20-.LEHB20
	.uleb128 .L337-.LFB2744
	.uleb128 0
	.uleb128 .LEHB21-.LFB2744
	.uleb128 .LEHE21-.LEHB21
	.uleb128 .L355-.LFB2744
	.uleb128 0
	.uleb128 .LEHB22-.LFB2744
	.uleb128 .LEHE22-.LEHB22
	.uleb128 .L354-.LFB2744
	.uleb128 0
	.uleb128 .LEHB23-.LFB2744
	.uleb128 .LEHE23-.LEHB23
	.uleb128 .L338-.LFB2744
	.uleb128 0
	.uleb128 .LEHB24-.LFB2744
	.uleb128 .LEHE24-.LEHB24
	.uleb128 .L350-.LFB2744
	.uleb128 0x1
	.uleb128 .LEHB25-.LFB2744
	.uleb128 .LEHE25-.LEHB25
	.uleb128 .L349-.LFB2744
	.uleb128 0
	.uleb128 .LEHB26-.LFB2744
	.uleb128 .LEHE26-.LEHB26
	.uleb128 .L339-.LFB2744
	.uleb128 0
	.uleb128 .LEHB27-.LFB2744
	.uleb128 .LEHE27-.LEHB27
	.uleb128 .L340-.LFB2744
	.uleb128 0x5
	.uleb128 .LEHB28-.LFB2744
	.uleb128 .LEHE28-.LEHB28
	.uleb128 .L341-.LFB2744
	.uleb128 0x5
	.uleb128 .LEHB29-.LFB2744
	.uleb128 .LEHE29-.LEHB29
	.uleb128 .L339-.LFB2744
	.uleb128 0
	.uleb128 .LEHB30-.LFB2744
	.uleb128 .LEHE30-.LEHB30
	.uleb128 0
	.uleb128 0
	.uleb128 .LEHB31-.LFB2744
	.uleb128 .LEHE31-.LEHB31
	.uleb128 .L342-.LFB2744
	.uleb128 0
	.uleb128 .LEHB32-.LFB2744
	.uleb128 .LEHE32-.LEHB32
	.uleb128 .L343-.LFB2744
	.uleb128 0
	.uleb128 .LEHB33-.LFB2744
	.uleb128 .LEHE33-.LEHB33
	.uleb128 .L344-.LFB2744
	.uleb128 0
	.uleb128 .LEHB34-.LFB2744
	.uleb128 .LEHE34-.LEHB34
	.uleb128 .L345-.LFB2744
	.uleb128 0
	.uleb128 .LEHB35-.LFB2744
	.uleb128 .LEHE35-.LEHB35
	.uleb128 .L346-.LFB2744
	.uleb128 0
	.uleb128 .LEHB36-.LFB2744
	.uleb128 .LEHE36-.LEHB36
	.uleb128 .L347-.LFB2744
	.uleb128 0
	.uleb128 .LEHB37-.LFB2744
	.uleb128 .LEHE37-.LEHB37
	.uleb128 .L346-.LFB2744
	.uleb128 0
	.uleb128 .LEHB38-.LFB2744
	.uleb128 .LEHE38-.LEHB38
	.uleb128 .L348-.LFB2744
	.uleb128 0
	.uleb128 .LEHB39-.LFB2744
	.uleb128 .LEHE39-.LEHB39
	.uleb128 0
	.uleb128 0
.LLSDACSE2744:
	.byte	0x2
	.byte	0
	.byte	0
	.byte	0
	.byte	0x1
	.byte	0x7d
	.align 8
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.byte	0
	.xword	_ZTISt9exception
.LLSDATT2744:
	.section	".text"
	.size	main, .-main
	.align 4
	.type	_GLOBAL__sub_I_main, #function
	.proc	020
_GLOBAL__sub_I_main:
.LFB3581:
	.cfi_startproc
	save	%sp, -176, %sp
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
	sethi	%hi(_ZN12_GLOBAL__N_16eventsE), %o1
	stx	%g0, [%o1+%lo(_ZN12_GLOBAL__N_16eventsE)]
	stx	%g0, [%o1+%lo(_ZN12_GLOBAL__N_16eventsE)+8]
	stx	%g0, [%o1+%lo(_ZN12_GLOBAL__N_16eventsE)+16]
	or	%i5, %lo(__dso_handle), %o2
	or	%o1, %lo(_ZN12_GLOBAL__N_16eventsE), %o1
	sethi	%hi(_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev), %o0
	call	__cxa_atexit, 0
	 or	%o0, %lo(_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EED1Ev), %o0
	return	%i7+8
	 nop
	.cfi_endproc
.LFE3581:
	.size	_GLOBAL__sub_I_main, .-_GLOBAL__sub_I_main
	.section	.init_array,"aw"
	.align 8
	.xword	_GLOBAL__sub_I_main
	.weak	_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits
	.section	.rodata._ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits,"aG",@progbits,_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits,comdat
	.align 8
	.type	_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits, #gnu_unique_object
	.size	_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits, 201
_ZZNSt8__detail18__to_chars_10_implImEEvPcjT_E8__digits:
	.asciz	"00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899"
	.weak	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits
	.section	.rodata._ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits,"aG",@progbits,_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits,comdat
	.align 8
	.type	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits, #gnu_unique_object
	.size	_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits, 201
_ZZNSt8__detail18__to_chars_10_implIjEEvPcjT_E8__digits:
	.asciz	"00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899"
	.local	_ZN12_GLOBAL__N_16eventsE
	.common	_ZN12_GLOBAL__N_16eventsE,24,8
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
