; float.asm - floating point arithmetic for BASIC 14K, and its numbers to and from text.
; A number takes 5 bytes: an exponent biased by 128 (0 for zero), then a 32-bit
; mantissa, high byte first, whose leading 1 is implied and whose top bit holds the sign.
; The value is 0.1mmm...m (binary) times 2^(exponent-128). The routines work on the
; unpacked accumulator fac (and arg for the right operand); each operation rounds its exact
; result to nearest, ties to even, through fac_ext, the bits below the mantissa.

SHORT_INT       = 1             ; an exponent byte that marks a 16-bit integer in the next two

        code
; fac = the number at X. Keeps X.
fp_load         = *
        clr     fac_exp
        clr     fac_ext
        ldaa    0,x
        cmpa    #SHORT_INT
        beq     .short
        staa    fac_exp+1
        beq     .zero
        ldaa    1,x
        tab
        andb    #$80
        stab    fac_sign
        oraa    #$80
        staa    fac_man
        ldaa    2,x
        staa    fac_man+1
        ldaa    3,x
        staa    fac_man+2
        ldaa    4,x
        staa    fac_man+3
        rts
.zero           = *
        jmp     fp_zero
.short          = *
        stx     unpack_x
        ldaa    1,x
        ldab    2,x
        ldx     #fac_exp
        bra     load_short

        code
; arg = the number at X. Keeps X.
fp_load_arg     = *
        clr     arg_exp
        clr     arg_sign
        ldaa    0,x
        cmpa    #SHORT_INT
        beq     .short
        staa    arg_exp+1
        beq     .done           ; a zero needs no mantissa: the routines test the exponent
        ldaa    1,x
        tab
        andb    #$80
        stab    arg_sign
        oraa    #$80
        staa    arg_man
        ldaa    2,x
        staa    arg_man+1
        ldaa    3,x
        staa    arg_man+2
        ldaa    4,x
        staa    arg_man+3
.done           = *
        rts
.short          = *
        stx     unpack_x
        ldaa    1,x
        ldab    2,x
        ldx     #arg_exp
load_short      = *             ; A:B unpacked at X, then X back from unpack_x
        jsr     unpack_short
        ldx     unpack_x
        rts

        code
; A:B, a signed integer, unpacked exactly at X (fac_exp or arg_exp). Keeps X.
unpack_short    = *
        clr     0,x
        clr     4,x
        clr     5,x
        clr     6,x
        clr     7,x
        tsta
        bpl     .positive
        jsr     negate          ; -32768 stays $8000, its magnitude unsigned
        psha
        ldaa    #$80
        staa    7,x
        pula
.positive       = *
        staa    2,x
        ldaa    #128+16         ; the exponent, counted down as the magnitude moves up
        staa    unpack_exp
        ldaa    2,x
        bne     .bits
        tstb
        beq     .zero
        tba                     ; a high byte of 0: a whole byte at once
        clrb
        psha
        ldaa    #128+8
        staa    unpack_exp
        pula
.bits           = *
        cmpa    #$10            ; 4, 2 and 1 places, as the top bits need
        bcc     .two
        aslb
        rola
        aslb
        rola
        aslb
        rola
        aslb
        rola
        dec     unpack_exp
        dec     unpack_exp
        dec     unpack_exp
        dec     unpack_exp
.two            = *
        cmpa    #$40
        bcc     .one
        aslb
        rola
        aslb
        rola
        dec     unpack_exp
        dec     unpack_exp
.one            = *
        tsta
        bmi     .done
        aslb
        rola
        dec     unpack_exp
.done           = *
        staa    2,x
        stab    3,x
        ldaa    unpack_exp
        staa    1,x
        rts
.zero           = *
        clr     1,x
        clr     7,x
        rts

        code
; The number at X = fac. Keeps X.
fp_store        = *
        ldaa    fac_exp+1
        staa    0,x
        beq     .zero
        ldaa    fac_man
        anda    #$7F
        oraa    fac_sign
        staa    1,x
        ldaa    fac_man+1
        staa    2,x
        ldaa    fac_man+2
        staa    3,x
        ldaa    fac_man+3
        staa    4,x
        rts
.zero           = *
        clr     1,x
        clr     2,x
        clr     3,x
        clr     4,x
        rts

        code
; fac = 0.
fp_zero         = *
        clr     fac_exp
        clr     fac_exp+1
        clr     fac_man
        clr     fac_man+1
        clr     fac_man+2
        clr     fac_man+3
        clr     fac_ext
        clr     fac_sign
        rts

        code
; fac = -fac.
fp_negate       = *
        tst     fac_exp+1
        beq     .done           ; zero keeps its plus sign
        ldaa    fac_sign
        eora    #$80
        staa    fac_sign
.done           = *
        rts

        code
; fac = A:B, a signed integer. Keeps X.
fp_from_int     = *
        stx     unpack_x
        ldx     #fac_exp
        jsr     unpack_short
        ldx     unpack_x
        rts

        code
; A:B = fac truncated towards zero; ?OVERFLOW ERROR outside -32768 to 32767. Keeps X.
fp_to_int       = *
        ldaa    fac_exp+1
        suba    #128+1
        bcs     .small          ; below 1, or zero
        cmpa    #15
        bhi     .over           ; 65536 or more
        ; the top 16 bits of the mantissa shift right by 144 - exponent
        ldaa    #128+16
        suba    fac_exp+1
        staa    fp_count
        ldaa    fac_man
        ldab    fac_man+1
        tst     fp_count
        beq     .shifted
.bit            = *
        lsra
        rorb
        dec     fp_count
        bne     .bit
.shifted        = *
        tst     fac_sign
        bmi     .negative
        tsta
        bmi     .over           ; 32768 or more
        rts
.negative       = *
        jsr     negate
        tsta
        bpl     .zero_or_over   ; a magnitude over 32768 comes out positive
        rts
.zero_or_over   = *
        tsta
        bne     .over
        tstb
        bne     .over
        rts
.small          = *
        clra
        clrb
        rts
.over           = *
        jmp     overflow

        code
; fac = fac - the number at X.
fp_subtract     = *
        jsr     fp_load_arg
        ldaa    arg_sign
        eora    #$80
        staa    arg_sign
        bra     fp_add_arg

        code
; fac = fac + the number at X.
fp_add          = *
        jsr     fp_load_arg
; fac = fac + arg; arg is spoilt.
fp_add_arg      = *
        tst     arg_exp+1
        beq     .done           ; x + 0 = x
        tst     fac_exp+1
        bne     .both
        ldx     arg_exp         ; 0 + y = y
        stx     fac_exp
        ldx     arg_man
        stx     fac_man
        ldx     arg_man+2
        stx     fac_man+2
        ldaa    arg_sign
        staa    fac_sign
.done           = *
        rts
.both           = *
        ; the larger exponent goes to fac
        ldaa    fac_exp+1
        suba    arg_exp+1
        bcc     .ordered
        ldx     arg_exp
        ldaa    fac_exp+1
        stx     fac_exp
        staa    arg_exp+1
        ldx     arg_man
        ldab    fac_man
        ldaa    fac_man+1
        stx     fac_man
        stab    arg_man
        staa    arg_man+1
        ldx     arg_man+2
        ldab    fac_man+2
        ldaa    fac_man+3
        stx     fac_man+2
        stab    arg_man+2
        staa    arg_man+3
        ldaa    arg_sign
        ldab    fac_sign
        staa    fac_sign
        stab    arg_sign
        ldaa    fac_exp+1
        suba    arg_exp+1
.ordered        = *
        ; A = how far arg's mantissa shifts right; past 40 bits it is below a 256th of
        ; fac's last place and cannot change the rounded sum
        cmpa    #40
        bcc     .done
        clr     arg_ext
.bytes          = *
        cmpa    #8
        bcs     .bits
        ldab    arg_ext         ; the byte that falls out only counts as not zero
        beq     .byte_gone
        ldab    #1
.byte_gone      = *
        orab    arg_man+3
        stab    arg_ext
        ldab    arg_man+2
        stab    arg_man+3
        ldab    arg_man+1
        stab    arg_man+2
        ldab    arg_man
        stab    arg_man+1
        clr     arg_man
        suba    #8
        bra     .bytes
.bits           = *
        tsta
        beq     .aligned
.bit            = *
        lsr     arg_man
        ror     arg_man+1
        ror     arg_man+2
        ror     arg_man+3
        ror     arg_ext
        bcc     .bit_gone
        ldab    arg_ext
        orab    #1
        stab    arg_ext
.bit_gone       = *
        deca
        bne     .bit
.aligned        = *
        ldaa    fac_sign
        cmpa    arg_sign
        bne     .subtract
        ldaa    arg_ext
        staa    fac_ext
        ldaa    fac_man+3
        adda    arg_man+3
        staa    fac_man+3
        ldaa    fac_man+2
        adca    arg_man+2
        staa    fac_man+2
        ldaa    fac_man+1
        adca    arg_man+1
        staa    fac_man+1
        ldaa    fac_man
        adca    arg_man
        staa    fac_man
        bcc     .normalize
        ; the carry comes back in at the top, one place up
        ror     fac_man
        ror     fac_man+1
        ror     fac_man+2
        ror     fac_man+3
        ror     fac_ext
        bcc     .carried
        ldaa    fac_ext
        oraa    #1
        staa    fac_ext
.carried        = *
        inc     fac_exp+1       ; at most 255 + 1: fp_normalize sees the 16-bit exponent
        bne     .normalize
        inc     fac_exp
.normalize      = *
        jmp     fp_normalize
.subtract       = *
        clra
        suba    arg_ext
        staa    fac_ext
        ldaa    fac_man+3
        sbca    arg_man+3
        staa    fac_man+3
        ldaa    fac_man+2
        sbca    arg_man+2
        staa    fac_man+2
        ldaa    fac_man+1
        sbca    arg_man+1
        staa    fac_man+1
        ldaa    fac_man
        sbca    arg_man
        staa    fac_man
        bcc     .normalize
        ; only with equal exponents, where arg_ext is 0: the difference changes sign
        com     fac_man
        com     fac_man+1
        com     fac_man+2
        neg     fac_man+3
        bne     .negated
        inc     fac_man+2
        bne     .negated
        inc     fac_man+1
        bne     .negated
        inc     fac_man
.negated        = *
        ldaa    fac_sign
        eora    #$80
        staa    fac_sign
        bra     .normalize

        code
; One bit of the multiplier, in C: when it is 1 the multiplicand adds into the product's high
; half, which then shifts down a place into B as B's next bit shifts out into C. Unrolled,
; since the count would cost a fifth of each bit.
multiply_bit    macro
        bcc     .shift
        ldaa    fac_man+3
        adda    fp_work+3
        staa    fac_man+3
        ldaa    fac_man+2
        adca    fp_work+2
        staa    fac_man+2
        ldaa    fac_man+1
        adca    fp_work+1
        staa    fac_man+1
        ldaa    fac_man
        adca    fp_work
        staa    fac_man
.shift          = *
        ror     fac_man
        ror     fac_man+1
        ror     fac_man+2
        ror     fac_man+3
        rorb
        endm

        code
; fac = fac * the number at X.
fp_multiply     = *
        jsr     fp_load_arg
; fac = fac * arg; arg is spoilt.
fp_multiply_arg = *
        tst     fac_exp+1
        beq     .zero
        tst     arg_exp+1
        bne     .multiply
.zero           = *
        jmp     fp_zero
.multiply       = *
        ldaa    fac_sign
        eora    arg_sign
        staa    fac_sign
        ; the exponent: fac + arg - 128, 16 bits
        ldaa    fac_exp+1
        adda    arg_exp+1
        staa    fac_exp+1
        ldaa    #0
        adca    #0
        staa    fac_exp
        ldaa    fac_exp+1
        suba    #128
        staa    fac_exp+1
        ldaa    fac_exp
        sbca    #0
        staa    fac_exp
        ; one mantissa is the multiplicand, in fp_work; the product's high half builds up in
        ; fac_man and each byte of the multiplier in arg_man, from the lowest, becomes a byte
        ; of the low half. A zero byte of the multiplier costs little, so a mantissa that ends
        ; in one (as an integer's does) and meets one that does not is the multiplier.
        tst     arg_man+3
        beq     .fac_multiplicand
        tst     fac_man+3
        bne     .fac_multiplicand
        ldx     arg_man
        stx     fp_work
        ldx     arg_man+2
        stx     fp_work+2
        ldx     fac_man
        stx     arg_man
        ldx     fac_man+2
        stx     arg_man+2
        bra     .clear
.fac_multiplicand = *
        ldx     fac_man
        stx     fp_work
        ldx     fac_man+2
        stx     fp_work+2
.clear          = *
        clr     fac_man
        clr     fac_man+1
        clr     fac_man+2
        clr     fac_man+3
        ldx     #arg_man+3
.byte           = *
        ldab    0,x
        bne     .bits
        ; no additions: the high half moves down a whole byte
        ldab    fac_man+3
        ldaa    fac_man+2
        staa    fac_man+3
        ldaa    fac_man+1
        staa    fac_man+2
        ldaa    fac_man
        staa    fac_man+1
        clr     fac_man
        bra     .next_byte
.bits           = *
        jsr     multiply_byte
.next_byte      = *
        stab    0,x
        dex
        cpx     #arg_man-1
        bne     .byte
        ; the product is fac_man and arg_man; its top bit is one of the top two
        tst     fac_man
        bmi     .rounding
        asl     arg_man+1
        rol     arg_man
        rol     fac_man+3
        rol     fac_man+2
        rol     fac_man+1
        rol     fac_man
        ldx     fac_exp
        dex
        stx     fac_exp
.rounding       = *
        ldaa    arg_man+1
        oraa    arg_man+2
        oraa    arg_man+3
        beq     .exact
        ldaa    #1
.exact          = *
        oraa    arg_man
        staa    fac_ext
        jmp     fp_normalize

        code
; B, a byte of the multiplier, times the multiplicand into the product's high half: B is the
; product's byte below it. Keeps X.
multiply_byte   = *
        lsrb
        multiply_bit
        multiply_bit
        multiply_bit
        multiply_bit
        multiply_bit
        multiply_bit
        multiply_bit
        multiply_bit
        rts

        code
; fac = fac / the number at X; ?DIVISION BY ZERO when it is 0.
fp_divide       = *
        jsr     fp_load_arg
; fac = fac / arg; arg is spoilt.
fp_divide_arg   = *
        tst     arg_exp+1
        beq     .by_zero
        tst     fac_exp+1
        bne     .divide
        rts                     ; 0 / y = 0
.by_zero        = *
        jmp     division_by_zero
.divide         = *
        ldaa    fac_sign
        eora    arg_sign
        staa    fac_sign
        ; the exponent: fac - arg + 128, 16 bits
        ldaa    fac_exp+1
        suba    arg_exp+1
        staa    fac_exp+1
        ldaa    #0
        sbca    #0
        staa    fac_exp
        ldaa    fac_exp+1
        adda    #128
        staa    fac_exp+1
        ldaa    fac_exp
        adca    #0
        staa    fac_exp
        ldaa    arg_man         ; a power of two: the mantissa stays and the exponent moves
        cmpa    #$80
        bne     .long
        ldaa    arg_man+1
        oraa    arg_man+2
        oraa    arg_man+3
        bne     .long
        ldx     fac_exp         ; the quotient of the mantissas is 1.m: one place more
        inx
        stx     fac_exp
        jmp     fp_normalize
.long           = *
        ; fac_man is the remainder; the quotient's bits, inverted, go to fp_work: 32 of them
        ; and 2 more in the fifth byte, then whether a remainder is left
        ; (C carries the remainder's top bit from byte to byte: no cpx or tst in between)
        ldx     #fp_work
        ldaa    #5
        staa    fp_ptr          ; the bytes still to make
        clc
.byte           = *
        ldaa    #8
        dec     fp_ptr
        bne     .count
        ldaa    #2
.count          = *
        staa    fp_count
        bsr     divide_bits
        stab    0,x
        inx
        ldaa    fp_ptr
        bne     .byte
        ; C = the remainder's bit shifted out at the top
        ldaa    #0
        rola
        oraa    fac_man
        oraa    fac_man+1
        oraa    fac_man+2
        oraa    fac_man+3
        beq     .exact
        ldaa    #1
.exact          = *
        ldab    fp_work+4
        comb
        aslb
        aslb
        aslb
        aslb
        aslb
        aslb
        aba
        staa    fac_ext
        ldaa    fp_work
        coma
        staa    fac_man
        ldaa    fp_work+1
        coma
        staa    fac_man+1
        ldaa    fp_work+2
        coma
        staa    fac_man+2
        ldaa    fp_work+3
        coma
        staa    fac_man+3
        ; below 1 the quotient's first bit was 0: fp_normalize shifts it out
        ldx     fac_exp
        inx
        stx     fac_exp
        jmp     fp_normalize

        code
; fp_count bits of fac_man / arg_man into B, inverted; C in and out is the remainder's bit
; above its 32. The remainder stays below the divisor, so 33 bits hold it once doubled.
divide_bits     = *
        bcs     .big
        ldaa    fac_man+3
        suba    arg_man+3
        staa    fp_trial+3
        ldaa    fac_man+2
        sbca    arg_man+2
        staa    fp_trial+2
        ldaa    fac_man+1
        sbca    arg_man+1
        staa    fp_trial+1
        ldaa    fac_man
        sbca    arg_man
        bcs     .bit            ; below the divisor: the bit is 0, kept as 1
        staa    fac_man
        ldaa    fp_trial+1
        staa    fac_man+1
        ldaa    fp_trial+2
        staa    fac_man+2
        ldaa    fp_trial+3
        staa    fac_man+3
        bra     .bit            ; C is still clear: the bit is 1, kept as 0
.big            = *
        ; 2^32 and more: the subtraction always borrows from the 33rd bit
        ldaa    fac_man+3
        suba    arg_man+3
        staa    fac_man+3
        ldaa    fac_man+2
        sbca    arg_man+2
        staa    fac_man+2
        ldaa    fac_man+1
        sbca    arg_man+1
        staa    fac_man+1
        ldaa    fac_man
        sbca    arg_man
        staa    fac_man
        clc
.bit            = *
        rolb
        asl     fac_man+3
        rol     fac_man+2
        rol     fac_man+1
        rol     fac_man
        dec     fp_count
        bne     divide_bits
        rts

        code
; A = -1, 0 or 1 as fac is below, equal to or above the number at X, with N and Z set from A.
fp_compare      = *
        jsr     fp_load_arg
        ldaa    fac_sign
        cmpa    arg_sign
        bne     .signs          ; zero's plus sign puts it above the negative numbers
        ldaa    fac_exp+1
        cmpa    arg_exp+1
        bne     .magnitude
        tsta
        beq     .equal          ; both zero
        ldaa    fac_man
        oraa    #$80
        cmpa    arg_man
        bne     .magnitude
        ldaa    fac_man+1
        cmpa    arg_man+1
        bne     .magnitude
        ldaa    fac_man+2
        cmpa    arg_man+2
        bne     .magnitude
        ldaa    fac_man+3
        cmpa    arg_man+3
        bne     .magnitude
.equal          = *
        clra
        rts
.magnitude      = *
        ; C: fac's magnitude is the smaller; a minus sign turns the answer round
        ldaa    #1
        bcc     .sign
        ldaa    #$FF
.sign           = *
        tst     fac_sign
        bpl     .done
        nega
.done           = *
        tsta
        rts
.signs          = *
        ldaa    #1
        tst     fac_sign
        bpl     .done
        ldaa    #$FF
        bra     .done

        code
; Makes fac's top mantissa bit 1, rounds fac_ext into the last place (to nearest, ties to
; even) and checks the 16-bit exponent: below 2 is zero (1 is SHORT_INT), over 255
; ?OVERFLOW ERROR. While
; fp_keep is not 0 it leaves fac_ext unrounded, for fp_to_text to round from.
fp_normalize    = *
        ldaa    fac_man
        bmi     .round
        oraa    fac_man+1
        oraa    fac_man+2
        oraa    fac_man+3
        oraa    fac_ext
        beq     .zero
.bytes          = *
        ldaa    fac_man
        bmi     .round
        bne     .bits
        ldaa    fac_man+1
        staa    fac_man
        ldaa    fac_man+2
        staa    fac_man+1
        ldaa    fac_man+3
        staa    fac_man+2
        ldaa    fac_ext
        staa    fac_man+3
        clr     fac_ext
        ldaa    fac_exp+1
        suba    #8
        staa    fac_exp+1
        bcc     .bytes
        dec     fac_exp
        bra     .bytes
.bits           = *
        ldx     fac_exp
.bit            = *
        dex
        asl     fac_ext
        rol     fac_man+3
        rol     fac_man+2
        rol     fac_man+1
        rol     fac_man
        bpl     .bit
        stx     fac_exp
.round          = *
        ldaa    fac_ext
        beq     .range
        tst     fp_keep
        bne     .range          ; the caller rounds from the bits below itself
        clr     fac_ext
        cmpa    #$80
        bcs     .range          ; below half the last place
        bne     .up
        ldaa    fac_man+3       ; a tie: up only to make the last place even
        bita    #1
        beq     .range
.up             = *
        inc     fac_man+3
        bne     .range
        inc     fac_man+2
        bne     .range
        inc     fac_man+1
        bne     .range
        inc     fac_man
        bne     .range
        ldaa    #$80            ; all ones went up to the next power of two
        staa    fac_man
        ldx     fac_exp
        inx
        stx     fac_exp
.range          = *
        ldaa    fac_exp
        bmi     .zero
        bne     .over
        ldaa    fac_exp+1
        cmpa    #SHORT_INT+1
        bcs     .zero
        rts
.zero           = *
        jmp     fp_zero
.over           = *
        jmp     overflow

        code
; fac = fac * 10^A, A signed: at most 10^13 at a time, each power exact, so that one rounding
; is all a scale within 10^-13 to 10^13 costs. With fp_keep not 0 the last step leaves its
; bits below the last place in fac_ext, unrounded.
fp_scale10      = *
        tsta
        bmi     .down
.up             = *
        cmpa    #13
        bls     .up_last
        suba    #13
        staa    fp_scale
        ldx     #fp_tens+13*5
        ldab    fp_keep         ; only the last step may keep its bits below
        pshb
        clr     fp_keep
        jsr     fp_multiply
        pulb
        stab    fp_keep
        ldaa    fp_scale
        bra     .up
.up_last        = *
        bsr     power_at
        jmp     fp_multiply
.down           = *
        nega                    ; -128 stays $80, read unsigned from here
.down_more      = *
        cmpa    #13
        bls     .down_last
        suba    #13
        staa    fp_scale
        ldx     #fp_tens+13*5
        ldab    fp_keep         ; only the last step may keep its bits below
        pshb
        clr     fp_keep
        jsr     fp_divide
        pulb
        stab    fp_keep
        ldaa    fp_scale
        bra     .down_more
.down_last      = *
        bsr     power_at
        jmp     fp_divide

        code
; X = the address of 10^A, A from 0 to 13.
power_at        = *
        ldx     #fp_tens
        tsta
        beq     .done
.next           = *
        inx
        inx
        inx
        inx
        inx
        deca
        bne     .next
.done           = *
        rts

        code
; fp_int = fp_int * 10 + A.
int_times10_add = *
        staa    fp_scale
        asl     fp_int+3
        rol     fp_int+2
        rol     fp_int+1
        rol     fp_int
        ldx     fp_int          ; twice the number, kept
        stx     fp_save
        ldx     fp_int+2
        stx     fp_save+2
        ldab    #2
.twice          = *
        asl     fp_int+3
        rol     fp_int+2
        rol     fp_int+1
        rol     fp_int
        decb
        bne     .twice
        ldaa    fp_int+3
        adda    fp_save+3
        staa    fp_int+3
        ldaa    fp_int+2
        adca    fp_save+2
        staa    fp_int+2
        ldaa    fp_int+1
        adca    fp_save+1
        staa    fp_int+1
        ldaa    fp_int
        adca    fp_save
        staa    fp_int
        ldaa    fp_int+3
        adda    fp_scale
        staa    fp_int+3
        bcc     .done
        inc     fp_int+2
        bne     .done
        inc     fp_int+1
        bne     .done
        inc     fp_int
.done           = *
        rts

        code
; fac = the decimal number whose text X points at: digits, a '.' and digits, then perhaps E,
; a sign and digits; X after it. The digits make an integer while it stays below 2^32 (9 or
; 10 of them; later ones are dropped), which one exact power of ten then scales: the result
; is correctly rounded when the power is within 10^-13 to 10^13, and within a few units of
; the last place beyond. Past 1.7E38 ?OVERFLOW ERROR; below 2.9E-39, 0.
fp_from_text    = *
        stx     fp_textp
        clr     fp_int
        clr     fp_int+1
        clr     fp_int+2
        clr     fp_int+3
        clr     fp_dexp
        clr     fp_point
        clr     fp_digits       ; not 0 once a digit was dropped
.char           = *
        ldx     fp_textp
        ldaa    0,x
        cmpa    #'.'
        bne     .digit
        tst     fp_point
        bne     .exponent       ; a second '.' ends the number
        inc     fp_point
        inx
        stx     fp_textp
        bra     .char
.digit          = *
        suba    #'0'
        bcs     .exponent
        cmpa    #9
        bhi     .exponent
        inx
        stx     fp_textp
        ; room for another digit while the integer is below 429496729 (2^32 / 10)
        ldab    fp_int+3
        subb    #$99
        ldab    fp_int+2
        sbcb    #$99
        ldab    fp_int+1
        sbcb    #$99
        ldab    fp_int
        sbcb    #$19
        bcs     .room
        ; no room: the first digit dropped rounds the integer, half up
        tst     fp_digits
        bne     .dropped
        inc     fp_digits
        cmpa    #5
        bcs     .dropped
        inc     fp_int+3        ; at most 4294967289: no carry out of the top
        bne     .dropped
        inc     fp_int+2
        bne     .dropped
        inc     fp_int+1
        bne     .dropped
        inc     fp_int
.dropped        = *
        tst     fp_point
        bne     .char           ; a dropped digit after the point
        inc     fp_dexp         ; before it, it still counts a power of ten
        bra     .char
.room           = *
        jsr     int_times10_add
        tst     fp_point
        beq     .char
        dec     fp_dexp
        bra     .char
.exponent       = *
        ldx     fp_textp
        ldaa    0,x
        cmpa    #'E'
        bne     .value
        clr     fp_esign
        inx
        ldaa    0,x
        cmpa    #'+'
        beq     .sign
        cmpa    #'-'
        bne     .first
        inc     fp_esign
.sign           = *
        inx
.first          = *
        ldaa    0,x
        suba    #'0'
        bcs     .value          ; no digits: the E is not the number's
        cmpa    #9
        bhi     .value
        clrb
.exp_digit      = *
        ldaa    0,x
        suba    #'0'
        bcs     .exp_done
        cmpa    #9
        bhi     .exp_done
        inx
        cmpb    #12
        bcs     .exp_room
        ldab    #120            ; far out of range already: stays there
        bra     .exp_digit
.exp_room       = *
        staa    fp_scale
        aslb                    ; B * 10 + the digit
        stab    fp_save+4
        aslb
        aslb
        addb    fp_save+4
        addb    fp_scale
        bra     .exp_digit
.exp_done       = *
        stx     fp_textp
        tst     fp_esign
        beq     .add
        negb
.add            = *
        ldaa    fp_dexp
        aba
        bvc     .in_byte
        ldaa    #127            ; too far either way: the sign is the E part's
        tstb
        bpl     .in_byte
        ldaa    #-128
.in_byte        = *
        staa    fp_dexp
.value          = *
        ldx     fp_int
        stx     fac_man
        ldx     fp_int+2
        stx     fac_man+2
        clr     fac_ext
        clr     fac_sign
        clr     fac_exp
        ldaa    #128+32
        staa    fac_exp+1
        jsr     fp_normalize
        tst     fac_exp+1
        beq     .done
        ldaa    fp_dexp
        jsr     fp_scale10
.done           = *
        ldx     fp_textp
        rts

        code
; fp_text = fac as text, ended by 0, and X at it; fac is spoilt. Nine significant digits,
; rounded, without trailing zeros: an integer below 1E9 plainly, 0.01 up to 1E9 with a
; point, others as d.ddddddddE+nn; a '-' in front of a negative number.
fp_to_text      = *
        ldx     #fp_text
        stx     fp_textp
        tst     fac_exp+1
        bne     .nonzero
        ldaa    #'0'
        staa    0,x
        clr     1,x
        rts
.nonzero        = *
        tst     fac_sign
        bpl     .plus
        ldaa    #'-'
        jsr     text_put
        clr     fac_sign
.plus           = *
        ldx     #fp_save
        jsr     fp_store
        ; the power of ten k, first guessed as (exponent - 129) * 0.30078
        ldab    fac_exp+1
        subb    #129
        stab    fp_esign
        bpl     .magnitude
        negb
.magnitude      = *
        clr     fp_dexp
        clra
        tstb
        beq     .guessed
.times          = *
        adda    #77
        bcc     .no_carry
        inc     fp_dexp
.no_carry       = *
        decb
        bne     .times
.guessed        = *
        ldaa    fp_dexp
        tst     fp_esign
        bpl     .guess
        nega
.guess          = *
        staa    fp_dexp
        clr     fp_esign        ; not 0 once k went up: then no going back down
.try            = *
        ; the number times 10^(8-k) should lie from 1E8 to below 1E9
        ldx     #fp_save
        jsr     fp_load
        ldaa    #8
        suba    fp_dexp
        inc     fp_keep         ; the scaled number's bits below the last place stay
        jsr     fp_scale10
        clr     fp_keep
        ldx     #fp_tens+9*5
        jsr     fp_compare
        bmi     .below
        inc     fp_dexp
        inc     fp_esign
        bra     .try
.below          = *
        tst     fp_esign
        bne     .scaled
        ldx     #fp_tens+8*5
        jsr     fp_compare
        bpl     .scaled
        dec     fp_dexp
        bra     .try
.scaled         = *
        ; to the nearest integer, ties to even: 2 to 5 bits shift out into fp_save+4, above
        ; the product's or quotient's own bits below the last place, which only count as
        ; not zero
        ldaa    #128+32
        suba    fac_exp+1
        staa    fp_scale
        ldx     fac_man
        stx     fp_int
        ldx     fac_man+2
        stx     fp_int+2
        ldaa    fac_ext
        staa    fp_save+4
        clr     fac_ext
        clrb                    ; not 0: a bit fell out below fp_save+4
.shift          = *
        lsr     fp_int
        ror     fp_int+1
        ror     fp_int+2
        ror     fp_int+3
        ror     fp_save+4
        bcc     .kept
        incb
.kept           = *
        dec     fp_scale
        bne     .shift
        ldaa    fp_save+4
        bpl     .rounded        ; below a half
        anda    #$7F
        aba
        bne     .up             ; above a half
        ldaa    fp_int+3
        bita    #1
        beq     .rounded        ; a tie, and even already
.up             = *
        inc     fp_int+3
        bne     .rounded
        inc     fp_int+2
        bne     .rounded
        inc     fp_int+1
        bne     .rounded
        inc     fp_int
.rounded        = *
        ldx     fp_int          ; 1000000000 ($3B9ACA00) is 100000000 a power up
        cpx     #$3B9A
        bne     .digits
        ldx     fp_int+2
        cpx     #$CA00
        bne     .digits
        ldx     #$05F5
        stx     fp_int
        ldx     #$E100
        stx     fp_int+2
        inc     fp_dexp
.digits         = *
        ; the 9 digits into fp_work and fp_trial, by subtracting each power of ten
        ldx     #fp_work
        stx     fp_ptr
        ldx     #int_powers
.digit          = *
        ldab    #'0'
.subtract       = *
        ldaa    fp_int+3
        suba    3,x
        staa    fp_int+3
        ldaa    fp_int+2
        sbca    2,x
        staa    fp_int+2
        ldaa    fp_int+1
        sbca    1,x
        staa    fp_int+1
        ldaa    fp_int
        sbca    0,x
        staa    fp_int
        bcs     .restore
        incb
        bra     .subtract
.restore        = *
        ldaa    fp_int+3
        adda    3,x
        staa    fp_int+3
        ldaa    fp_int+2
        adca    2,x
        staa    fp_int+2
        ldaa    fp_int+1
        adca    1,x
        staa    fp_int+1
        ldaa    fp_int
        adca    0,x
        staa    fp_int
        stx     fp_save
        ldx     fp_ptr
        stab    0,x
        inx
        stx     fp_ptr
        ldx     fp_save
        inx
        inx
        inx
        inx
        cpx     #int_powers+8*4
        bne     .digit
        ldaa    fp_int+3
        adda    #'0'
        ldx     fp_ptr
        staa    0,x
        ; the digits that count: trailing zeros go
        ldab    #9
.trailing       = *
        ldaa    0,x
        cmpa    #'0'
        bne     .counted
        dex
        decb
        bra     .trailing
.counted        = *
        stab    fp_digits
        ldx     #fp_work
        stx     fp_ptr
        ldaa    fp_dexp
        cmpa    #8
        bgt     .e_form
        cmpa    #-2
        blt     .e_form
        tsta
        bmi     .fraction
        inca                    ; k + 1 digits before the point, zeros if need be
        staa    fp_scale
.whole          = *
        jsr     text_digit
        dec     fp_scale
        bne     .whole
        tst     fp_digits
        beq     .end
.point          = *
        ldaa    #'.'
        jsr     text_put
.rest           = *
        jsr     text_digit
        tst     fp_digits
        bne     .rest
.end            = *
        ldx     fp_textp
        clr     0,x
        ldx     #fp_text
        rts
.fraction       = *
        ldaa    #'0'
        jsr     text_put
        ldaa    #'.'
        jsr     text_put
        ldaa    fp_dexp
        cmpa    #-1
        beq     .rest
        ldaa    #'0'
        jsr     text_put
        bra     .rest
.e_form         = *
        jsr     text_digit
        tst     fp_digits
        beq     .e
        ldaa    #'.'
        jsr     text_put
.e_rest         = *
        jsr     text_digit
        tst     fp_digits
        bne     .e_rest
.e              = *
        ldaa    #'E'
        jsr     text_put
        ldab    fp_dexp
        ldaa    #'+'
        tstb
        bpl     .e_sign
        negb
        ldaa    #'-'
.e_sign         = *
        jsr     text_put
        ldaa    #'0'
.tens           = *
        subb    #10
        bcs     .units
        inca
        bra     .tens
.units          = *
        jsr     text_put
        addb    #'0'+10
        tba
        jsr     text_put
        bra     .end

        code
; The next digit, or '0' once they are all out, to the text.
text_digit      = *
        ldaa    #'0'
        tst     fp_digits
        beq     text_put
        ldx     fp_ptr
        ldaa    0,x
        inx
        stx     fp_ptr
        dec     fp_digits
; A to the text. Keeps B.
text_put        = *
        ldx     fp_textp
        staa    0,x
        inx
        stx     fp_textp
        rts

        code
; 10^0 to 10^13, each exact in the format.
fp_tens   = *
        db      $81, $00, $00, $00, $00   ; 1E0
        db      $84, $20, $00, $00, $00   ; 1E1
        db      $87, $48, $00, $00, $00   ; 1E2
        db      $8A, $7A, $00, $00, $00   ; 1E3
        db      $8E, $1C, $40, $00, $00   ; 1E4
        db      $91, $43, $50, $00, $00   ; 1E5
        db      $94, $74, $24, $00, $00   ; 1E6
        db      $98, $18, $96, $80, $00   ; 1E7
        db      $9B, $3E, $BC, $20, $00   ; 1E8
        db      $9E, $6E, $6B, $28, $00   ; 1E9
        db      $A2, $15, $02, $F9, $00   ; 1E10
        db      $A5, $3A, $43, $B7, $40   ; 1E11
        db      $A8, $68, $D4, $A5, $10   ; 1E12
        db      $AC, $11, $84, $E7, $2A   ; 1E13
; 10^8 down to 10^1 as 32-bit integers, for the digits.
int_powers      = *
        db      $05, $F5, $E1, $00   ; 100000000
        db      $00, $98, $96, $80   ; 10000000
        db      $00, $0F, $42, $40   ; 1000000
        db      $00, $01, $86, $A0   ; 100000
        db      $00, $00, $27, $10   ; 10000
        db      $00, $00, $03, $E8   ; 1000
        db      $00, $00, $00, $64   ; 100
        db      $00, $00, $00, $0A   ; 10
