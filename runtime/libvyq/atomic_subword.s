! Atomic exchange and compare-exchange of 1- and 2-byte objects, for processors whose only
! atomic read-modify-write is the 4-byte compare-and-swap (cas).
!
! Each routine works on the aligned word that holds the object: it builds the whole new word
! from the word's current contents and retries the cas while only the other bytes of the word
! changed under it. SPARC is big-endian, so the byte at offset k of the word sits (3 - k) * 8
! bits up (a halfword at offset k: (2 - k) * 8). The value arguments are masked to the
! object's size (callers may pass them sign-extended); results come back zero-extended.
! Every routine is a full barrier, as the callers pass no memory order.
!
! Built unchanged for the 64-bit ABI and the 32-bit v8plus ABI: leaf routines using only %o
! registers and %g1.

	.section	".text"
	.align	4

! unsigned char __vyq_atomic_exchange_1_via_cmpxchg4(void *address, unsigned char value)
! Stores value at address and returns the byte that was there.
	.global	__vyq_atomic_exchange_1_via_cmpxchg4
	.type	__vyq_atomic_exchange_1_via_cmpxchg4, #function
__vyq_atomic_exchange_1_via_cmpxchg4:
	and	%o0, 3, %o2		! byte offset in the word
	andn	%o0, 3, %o0		! the aligned word
	xor	%o2, 3, %o2
	sll	%o2, 3, %o2		! shift of the byte
	mov	0xff, %o3
	sll	%o3, %o2, %o3		! mask of the byte
	and	%o1, 0xff, %o1
	ba,pt	%xcc, .Lexchange
	 sll	%o1, %o2, %o1		! new byte in place
	.size	__vyq_atomic_exchange_1_via_cmpxchg4, .-__vyq_atomic_exchange_1_via_cmpxchg4

! unsigned short __vyq_atomic_exchange_2_via_cmpxchg4(void *address, unsigned short value)
! Stores value at the 2-byte aligned address and returns the halfword that was there.
	.global	__vyq_atomic_exchange_2_via_cmpxchg4
	.type	__vyq_atomic_exchange_2_via_cmpxchg4, #function
__vyq_atomic_exchange_2_via_cmpxchg4:
	and	%o0, 2, %o2		! halfword offset in the word
	andn	%o0, 3, %o0		! the aligned word
	xor	%o2, 2, %o2
	sll	%o2, 3, %o2		! shift of the halfword
	sethi	%hi(0xffff), %o3
	or	%o3, %lo(0xffff), %o3
	and	%o1, %o3, %o1
	sll	%o3, %o2, %o3		! mask of the halfword
	sll	%o1, %o2, %o1		! new halfword in place
	! Fall through to the common loop.

! Exchange loop: %o0 the aligned word, %o1 the new field in place, %o2 the shift,
! %o3 the field's mask.
.Lexchange:
	membar	#StoreLoad | #LoadLoad | #StoreStore | #LoadStore
	ld	[%o0], %o4		! the word as last seen
1:	andn	%o4, %o3, %o5
	or	%o5, %o1, %o5		! the word with the new field
	cas	[%o0], %o4, %o5		! %o5: what the word held
	cmp	%o5, %o4
	bne,a,pn %icc, 1b		! the word moved: retry from what it held
	 mov	%o5, %o4
	membar	#StoreLoad | #LoadLoad | #StoreStore | #LoadStore
	and	%o4, %o3, %o4
	retl
	 srl	%o4, %o2, %o0		! the old field
	.size	__vyq_atomic_exchange_2_via_cmpxchg4, .-__vyq_atomic_exchange_2_via_cmpxchg4

! unsigned char __vyq_atomic_compare_exchange_1_via_cmpxchg4(void *address,
!     unsigned char expected, unsigned char desired)
! Stores desired at address if the byte there equals expected; returns the byte that was there
! (equal to expected exactly when the store happened).
	.global	__vyq_atomic_compare_exchange_1_via_cmpxchg4
	.type	__vyq_atomic_compare_exchange_1_via_cmpxchg4, #function
__vyq_atomic_compare_exchange_1_via_cmpxchg4:
	and	%o0, 3, %o4		! byte offset in the word
	andn	%o0, 3, %o0		! the aligned word
	xor	%o4, 3, %o4
	sll	%o4, 3, %o4		! shift of the byte
	mov	0xff, %o3
	and	%o1, %o3, %o1
	and	%o2, %o3, %o2
	sll	%o3, %o4, %o3		! mask of the byte
	sll	%o1, %o4, %o1		! expected byte in place
	sll	%o2, %o4, %o5		! desired byte in place
	ba,pt	%xcc, .Lcompare_exchange
	 mov	%o4, %o2		! the shift
	.size	__vyq_atomic_compare_exchange_1_via_cmpxchg4, .-__vyq_atomic_compare_exchange_1_via_cmpxchg4

! unsigned short __vyq_atomic_compare_exchange_2_via_cmpxchg4(void *address,
!     unsigned short expected, unsigned short desired)
! The same for the halfword at the 2-byte aligned address.
	.global	__vyq_atomic_compare_exchange_2_via_cmpxchg4
	.type	__vyq_atomic_compare_exchange_2_via_cmpxchg4, #function
__vyq_atomic_compare_exchange_2_via_cmpxchg4:
	and	%o0, 2, %o4		! halfword offset in the word
	andn	%o0, 3, %o0		! the aligned word
	xor	%o4, 2, %o4
	sll	%o4, 3, %o4		! shift of the halfword
	sethi	%hi(0xffff), %o3
	or	%o3, %lo(0xffff), %o3
	and	%o1, %o3, %o1
	and	%o2, %o3, %o2
	sll	%o3, %o4, %o3		! mask of the halfword
	sll	%o1, %o4, %o1		! expected halfword in place
	sll	%o2, %o4, %o5		! desired halfword in place
	mov	%o4, %o2		! the shift
	! Fall through to the common loop.

! Compare-exchange loop: %o0 the aligned word, %o1 the expected field in place, %o5 the
! desired field in place, %o2 the shift, %o3 the field's mask.
.Lcompare_exchange:
	membar	#StoreLoad | #LoadLoad | #StoreStore | #LoadStore
	ld	[%o0], %o4		! the word as last seen
1:	andn	%o4, %o3, %o4		! the other bytes as last seen
	or	%o4, %o5, %g1		! ... with the desired field
	or	%o4, %o1, %o4		! ... with the expected field
	cas	[%o0], %o4, %g1		! %g1: what the word held
	cmp	%g1, %o4
	be,pt	%icc, 2f		! stored
	 and	%g1, %o3, %o4		! the field that was there
	cmp	%o4, %o1
	be,a,pt	%icc, 1b		! the field was as expected, other bytes moved: retry
	 mov	%g1, %o4
2:	membar	#StoreLoad | #LoadLoad | #StoreStore | #LoadStore
	retl
	 srl	%o4, %o2, %o0		! the field that was there
	.size	__vyq_atomic_compare_exchange_2_via_cmpxchg4, .-__vyq_atomic_compare_exchange_2_via_cmpxchg4

	.section	.note.GNU-stack,"",@progbits
