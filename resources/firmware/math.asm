; math.asm - BASIC 14K's functions of a number: INT, SQR, SIN, COS, TAN, ATN, LOG, EXP and
; the power. Each works on fac and leaves its result there. The functions reduce their
; argument to a small interval and take a polynomial there, whose coefficients the host fitted
; for the least greatest relative error (Remez) and rounded to the format; a reduction takes
; its constant off in parts short enough that their multiples are exact, so that it stays
; accurate far from 0.

        code
; fac = the largest whole number not above fac (BASIC's INT), exactly: the fraction's bits
; cleared, and a negative number that had a fraction one further down.
fp_floor        = *
        ldaa    fac_exp+1
        cmpa    #128+32
        bcc     .done           ; 2^31 and more are whole already
        cmpa    #128+1
        bcs     .below_one      ; zero too
        ldx     #math_x
        jsr     fp_store
        ldaa    #128+32         ; the fraction's bits: 1 to 31
        suba    fac_exp+1
        ldx     #fac_man+3
.byte           = *
        cmpa    #8
        bcs     .bits
        clr     0,x
        dex
        suba    #8
        bra     .byte
.bits           = *
        ldab    #$FF
        tsta
        beq     .masked
.mask           = *
        aslb
        deca
        bne     .mask
.masked         = *
        andb    0,x
        stab    0,x
        tst     fac_sign
        bpl     .done
        ldx     #math_x
        jsr     fp_compare
        beq     .done
        ldx     #number_one
        jmp     fp_subtract
.below_one      = *
        tst     fac_sign
        bmi     .minus_one
        jmp     fp_zero
.minus_one      = *
        ldx     #minus_one
        jmp     fp_load
.done           = *
        rts

        code
; fac = the square root of fac, correctly rounded: 33 bits of the mantissa's root, digit by
; digit, and whether a remainder is left. ?ILLEGAL QUANTITY for a negative number.
; The radicand shifts in from fac_man and fac_ext, two bits a step, into the remainder in
; fp_work; arg_man and arg_ext hold 4 times the root so far, from which the trial 4q+1 is a
; subtraction with the carry set.
fp_sqr          = *
        tst     fac_sign
        bpl     .positive
        jmp     illegal_quantity
.positive       = *
        tst     fac_exp+1
        bne     .root
        rts
.root           = *
        clr     fac_ext
        ; an odd exponent is made even by the radicand a place down: the root's is its half
        ldaa    fac_exp+1
        lsra
        bcc     .even
        lsr     fac_man
        ror     fac_man+1
        ror     fac_man+2
        ror     fac_man+3
        ror     fac_ext
        inca
.even           = *
        adda    #64
        staa    fac_exp+1
        ldx     #0
        stx     fp_work
        stx     fp_work+2
        stx     arg_man
        stx     arg_man+2
        clr     fp_work+4
        clr     arg_ext
        ldaa    #33
        staa    fp_count
.step           = *
        ldab    #2
.shift          = *
        asl     fac_ext
        rol     fac_man+3
        rol     fac_man+2
        rol     fac_man+1
        rol     fac_man
        rol     fp_work+4
        rol     fp_work+3
        rol     fp_work+2
        rol     fp_work+1
        rol     fp_work
        decb
        bne     .shift
        sec
        ldaa    fp_work+4
        sbca    arg_ext
        staa    fp_trial+3
        ldaa    fp_work+3
        sbca    arg_man+3
        staa    fp_trial+2
        ldaa    fp_work+2
        sbca    arg_man+2
        staa    fp_trial+1
        ldaa    fp_work+1
        sbca    arg_man+1
        staa    fp_trial
        ldab    fp_work
        sbcb    arg_man
        bcs     .double         ; below the trial: the root's next bit is 0
        stab    fp_work
        ldaa    fp_trial
        staa    fp_work+1
        ldaa    fp_trial+1
        staa    fp_work+2
        ldaa    fp_trial+2
        staa    fp_work+3
        ldaa    fp_trial+3
        staa    fp_work+4
        ldaa    arg_ext         ; a 1: 2 more before doubling makes 4q' = 8q + 4
        oraa    #2
        staa    arg_ext
.double         = *
        asl     arg_ext
        rol     arg_man+3
        rol     arg_man+2
        rol     arg_man+1
        rol     arg_man
        dec     fp_count
        bne     .step
        ; 4q down 3 places: the 32-bit root, and its 33rd bit at the top of arg_sign
        clr     arg_sign
        ldab    #3
.align          = *
        lsr     arg_man
        ror     arg_man+1
        ror     arg_man+2
        ror     arg_man+3
        ror     arg_ext
        ror     arg_sign
        decb
        bne     .align
        ldx     arg_man+1
        stx     fac_man
        ldx     arg_man+3
        stx     fac_man+2
        ldaa    fp_work
        oraa    fp_work+1
        oraa    fp_work+2
        oraa    fp_work+3
        oraa    fp_work+4
        beq     .exact
        ldaa    #1
.exact          = *
        oraa    arg_sign        ; never a tie: a root halfway would square to a fraction
        staa    fac_ext
        jmp     fp_normalize

        code
; fac = cos fac, fac in radians, as for fp_sin.
fp_cos          = *
        ldaa    #1              ; the sine a quarter turn on
        bra     sine
; fac = sin fac, fac in radians. ?ILLEGAL QUANTITY from 2^30 on, where the quarter turns no
; longer fit the reduction.
fp_sin          = *
        clra
; fac = sin(fac + A quarter turns): by the quarter turns k nearest it, sin r or cos r of what
; is left, within pi/4 either way, and turned round in the two quarters past pi.
sine            = *
        staa    math_quarter
        jsr     reduce_quarters
        ldab    math_quarter
        lsrb
        bcs     .cosine
        jsr     sine_series
        bra     .half
.cosine         = *
        jsr     cosine_series
.half           = *
        ldab    math_quarter
        bitb    #2
        beq     .done
        jmp     fp_negate
.done           = *
        rts

        code
; fac = tan fac, fac in radians: sin r / cos r, or -cos r / sin r an odd quarter turn on.
fp_tan          = *
        clr     math_quarter
        bsr     reduce_quarters
        jsr     sine_series
        ldx     #math_s
        jsr     fp_store
        ldx     #math_x
        jsr     fp_load
        jsr     cosine_series
        ldab    math_quarter
        lsrb
        bcs     .cotangent
        ldx     #math_x
        jsr     fp_store
        ldx     #math_s
        jsr     fp_load
        ldx     #math_x
        jmp     fp_divide
.cotangent      = *
        ldx     #math_s
        jsr     fp_divide
        jmp     fp_negate

        code
; fac = fac - k pi/2, k the whole number of quarter turns nearest it, so within pi/4 either
; way; also in math_x. k is added to math_quarter. ?ILLEGAL QUANTITY from 2^30 on.
reduce_quarters = *
        ldaa    fac_exp+1
        cmpa    #128+31
        bcc     .too_big
        ldx     #quarter_turns
        jsr     reduce
        ldaa    math_whole+1
        adda    math_quarter
        staa    math_quarter
        rts
.too_big        = *
        jmp     illegal_quantity

        code
; fac = sin r, r in fac: r + r z P(z) with z = r^2.
sine_series     = *
        ldx     #sine_polynomial
        jmp     odd_series

        code
; fac = cos r, r in fac: a polynomial in r^2.
cosine_series   = *
        ldx     #math_z
        jsr     fp_store
        jsr     fp_multiply
        ldx     #math_z
        jsr     fp_store
        ldx     #cosine_polynomial
        jmp     polynomial

        code
; fac = atn fac, from -pi/2 to pi/2: atn x = pi/2 - atn(1/x) takes x above 1 below it, and
; atn x = pi/6 + atn((x sqr 3 - 1) / (x + sqr 3)) one above tan(pi/12) below that, for the
; series t + t z P(z) with z = t^2.
fp_atn          = *
        ldaa    fac_sign
        staa    math_sign
        clr     fac_sign
        clr     math_invert
        clr     math_sixth
        ldx     #number_one
        jsr     fp_compare
        ble     .at_most_one
        inc     math_invert
        ldx     #math_t
        jsr     fp_store
        ldx     #number_one
        jsr     fp_load
        ldx     #math_t
        jsr     fp_divide
.at_most_one    = *
        ldx     #tan_twelfth_pi
        jsr     fp_compare
        ble     .series
        inc     math_sixth
        ldx     #math_x
        jsr     fp_store
        ldx     #root_three
        jsr     fp_add
        ldx     #math_z
        jsr     fp_store
        ldx     #math_x
        jsr     fp_load
        ldx     #root_three
        jsr     fp_multiply
        ldx     #number_one
        jsr     fp_subtract
        ldx     #math_z
        jsr     fp_divide
.series         = *
        ldx     #atn_polynomial
        bsr     odd_series
        tst     math_sixth
        beq     .inverse
        ldx     #sixth_pi
        jsr     fp_add
.inverse        = *
        tst     math_invert
        beq     .sign
        jsr     fp_negate
        ldx     #half_pi
        jsr     fp_add
.sign           = *
        tst     math_sign
        bpl     .done
        jmp     fp_negate
.done           = *
        rts

        code
; fac = t + t z P(z), t in fac and z = t^2, P the polynomial at X (as polynomial takes it):
; the last addition rounds a small correction to t, so the series keeps t's precision.
odd_series      = *
        stx     math_coef
        ldx     #math_t
        jsr     fp_store
        jsr     fp_multiply
        ldx     #math_z
        jsr     fp_store
        ldx     math_coef
        bsr     polynomial
        ldx     #math_z
        jsr     fp_multiply
        ldx     #math_t
        jsr     fp_multiply
        ldx     #math_t
        jmp     fp_add

        code
; fac = the polynomial at X in the number at math_z, by Horner's rule: X at its degree, then
; its coefficients from the highest power's down.
polynomial      = *
        ldaa    0,x
        staa    math_count
        inx
        stx     math_coef
        jsr     fp_load
.term           = *
        ldx     #math_z
        jsr     fp_multiply
        bsr     next_constant
        jsr     fp_add
        dec     math_count
        bne     .term
        rts

        code
; X = math_coef = the constant after the one at math_coef.
next_constant   = *
        ldx     math_coef
        inx
        inx
        inx
        inx
        inx
        stx     math_coef
        rts

        code
; fac = x - k c for the x in fac, with k the whole number nearest x f, and its low 16 bits in
; math_whole: X at f, then -c in three parts as add_multiples takes them. Adding 3 * 2^30
; rounds x f to a whole number in the mantissa's low bits, for |x f| below 2^30.
reduce          = *
        stx     math_coef
        ldx     #math_x
        jsr     fp_store
        ldx     math_coef
        jsr     fp_multiply
        ldx     #round_to_whole
        jsr     fp_add
        ldx     fac_man+2
        stx     math_whole
        ldx     #round_to_whole
        jsr     fp_subtract
        ldx     #math_k
        jsr     fp_store
        bsr     next_constant
; fac = math_x = math_x + math_k times each of the three numbers at X, in turn. The first two
; of a constant's parts have 16 bits, so that their multiples of a k below 2^16 are exact,
; and the first takes most of x off without a rounding.
add_multiples   = *
        stx     math_coef
        ldaa    #3
        staa    math_count
.part           = *
        ldx     #math_k
        jsr     fp_load
        ldx     math_coef
        jsr     fp_multiply
        ldx     #math_x
        jsr     fp_add
        ldx     #math_x
        jsr     fp_store
        bsr     next_constant
        dec     math_count
        bne     .part
        rts

        code
; fac = ln fac, the natural logarithm. ?ILLEGAL QUANTITY for 0 and below. fac = m 2^E with m
; from sqr(1/2) to sqr 2; ln m = u + u z P(z) with u = 2(m-1)/(m+1) and z = u^2; and E ln 2,
; in three parts, adds on.
fp_log          = *
        tst     fac_sign
        bmi     .illegal
        tst     fac_exp+1
        beq     .illegal
        ; the mantissa below sqr(1/2) ($B504F333.F9...) is doubled
        ldaa    fac_man+3
        suba    #$34
        ldaa    fac_man+2
        sbca    #$F3
        ldaa    fac_man+1
        sbca    #$04
        ldaa    fac_man
        sbca    #$B5
        ldab    #128
        adcb    #0              ; m's exponent byte
        pshb
        subb    fac_exp+1       ; -E, 16 bits
        ldaa    #0
        sbca    #0
        staa    math_whole
        stab    math_whole+1
        pulb
        stab    fac_exp+1
        ldx     #math_x
        jsr     fp_store
        ldx     #number_one
        jsr     fp_add
        dec     fac_exp+1       ; (m+1)/2, exactly
        ldx     #math_z
        jsr     fp_store
        ldx     #math_x
        jsr     fp_load
        ldx     #number_one
        jsr     fp_subtract     ; exact: m is near 1
        ldx     #math_z
        jsr     fp_divide
        ldx     #log_polynomial
        jsr     odd_series
        ldx     #math_x
        jsr     fp_store
        ldaa    math_whole
        ldab    math_whole+1
        jsr     fp_from_int
        ldx     #math_k
        jsr     fp_store
        ldx     #minus_ln2
        jmp     add_multiples
.illegal        = *
        jmp     illegal_quantity

        code
; fac = e^fac: 2^n e^r, with n the whole number nearest fac / ln 2 and r what is left, within
; ln(2)/2 either way, for the polynomial. ?OVERFLOW ERROR from 2^127 on; below 2^-128, 0.
fp_exp          = *
        ldaa    fac_exp+1
        cmpa    #128+8
        bcs     .in_range       ; below 128 either way: n fits 16 bits
        tst     fac_sign
        bmi     .zero
        jmp     overflow
.zero           = *
        jmp     fp_zero
.in_range       = *
        ldx     #ln2_multiples
        jsr     reduce
        ldx     #math_z
        jsr     fp_store
        ldx     #exp_polynomial
        jsr     polynomial
        ldaa    fac_exp+1
        adda    math_whole+1
        staa    fac_exp+1
        ldaa    fac_exp
        adca    math_whole
        staa    fac_exp
        jmp     fp_normalize

        code
; fac = fac ^ the number at X. A whole exponent from -32767 to 32767 takes repeated squaring,
; of 1/fac when it is negative, so that only the true result overflows; any other is
; exp(y ln |x|), its sign minus for a negative base to an odd power. 0^0 = 1, 0 to a negative
; power ?DIVISION BY ZERO, a negative base to a fraction ?ILLEGAL QUANTITY.
fp_power        = *
        stx     math_coef
        ldx     #math_base
        jsr     fp_store
        ldx     math_coef
        jsr     fp_load
        ldx     #math_exponent
        jsr     fp_store
        jsr     fp_floor
        ldx     #math_exponent
        jsr     fp_compare
        bne     .fraction
        ldaa    fac_exp+1
        cmpa    #128+15
        bls     power_by_squaring
        ; too big to square: odd when half of it is not whole
        dec     fac_exp+1
        ldx     #math_t
        jsr     fp_store
        jsr     fp_floor
        ldx     #math_t
        jsr     fp_compare
        beq     .even
        ldaa    math_base+1     ; the base's sign, from its packed form
        anda    #$80
        bra     .sign
.fraction       = *
        tst     math_base+1
        bmi     .illegal
.even           = *
        clra
.sign           = *
        staa    math_sign
        ldx     #math_base
        jsr     fp_load
        clr     fac_sign
        tst     fac_exp+1
        bne     .logarithm
        tst     math_exponent+1 ; 0 to a positive power is 0
        bmi     .by_zero
        rts
.logarithm      = *
        jsr     fp_log
        ldx     #math_exponent
        jsr     fp_multiply
        jsr     fp_exp
        tst     math_sign
        bpl     .done
        jmp     fp_negate
.done           = *
        rts
.illegal        = *
        jmp     illegal_quantity
.by_zero        = *
        jmp     division_by_zero

        code
; fac = the number at math_base to the power fac, whole and from -32767 to 32767: a factor of
; the square for each of its bits.
power_by_squaring = *
        jsr     fp_to_int
        staa    math_n
        stab    math_n+1
        tsta
        bpl     .positive
        jsr     negate          ; -32767 and up: a positive 16-bit number
        staa    math_n
        stab    math_n+1
        ldx     #number_one
        jsr     fp_load
        ldx     #math_base
        jsr     fp_divide
        ldx     #math_base
        jsr     fp_store
.positive       = *
        ldx     #number_one
        jsr     fp_load
        ldx     #math_result
        jsr     fp_store
.bit            = *
        lsr     math_n
        ror     math_n+1
        bcc     .square
        ldx     #math_result
        jsr     fp_load
        ldx     #math_base
        jsr     fp_multiply
        ldx     #math_result
        jsr     fp_store
.square         = *
        ldaa    math_n
        oraa    math_n+1
        beq     .done
        ldx     #math_base
        jsr     fp_load
        jsr     fp_multiply
        ldx     #math_base
        jsr     fp_store
        bra     .bit
.done           = *
        ldx     #math_result
        jmp     fp_load

        code
number_one      = *
        db      $81, $00, $00, $00, $00   ; 1
minus_one       = *
        db      $81, $80, $00, $00, $00   ; -1
round_to_whole  = *
        db      $A0, $40, $00, $00, $00   ; 3 * 2^30
half_pi         = *
        db      $81, $49, $0F, $DA, $A2   ; pi/2 = 1.57079632679
sixth_pi        = *
        db      $80, $06, $0A, $91, $C1   ; pi/6 = 0.523598775598
root_three      = *
        db      $81, $5D, $B3, $D7, $43   ; sqr 3 = 1.73205080757
tan_twelfth_pi  = *
        db      $7F, $09, $30, $A2, $F5   ; tan(pi/12) = 2 - sqr 3 = 0.267949192431
; 2/pi, then -pi/2 in parts: 16 bits, 16 bits and 32
quarter_turns   = *
        db      $80, $22, $F9, $83, $6E   ; 2/pi = 0.636619772368
        db      $81, $C9, $10, $00, $00   ; -1.57080078125
        db      $6F, $15, $77, $00, $00   ; 4.45439945906E-6
        db      $5E, $74, $B9, $EE, $5A   ; 5.56443167639E-11
; 1/ln 2, then -ln 2 in parts: 16 bits, 16 bits and 32
ln2_multiples   = *
        db      $81, $38, $AA, $3B, $29   ; 1/ln 2 = 1.44269504089
minus_ln2       = *
        db      $80, $B1, $72, $00, $00   ; -0.693145751953125
        db      $6D, $BF, $BF, $00, $00   ; -1.42861972563E-6
        db      $5C, $63, $08, $65, $43   ; 1.29053202688E-11
; sin r = r + r z P(z), z = r^2 up to (pi/4)^2
sine_polynomial = *
        db      3
        db      $6E, $36, $67, $AE, $C7   ; 2.718046466E-6
        db      $74, $D0, $07, $BA, $2F   ; -1.983930442E-4
        db      $7A, $08, $88, $84, $2F   ; 8.333329282E-3
        db      $7E, $AA, $AA, $AA, $A6   ; -0.1666666664
; cos r, in z = r^2 up to (pi/4)^2
cosine_polynomial = *
        db      5
        db      $6B, $91, $E3, $AF, $61   ; -2.717401736E-7
        db      $71, $50, $07, $56, $FB   ; 2.479895007E-5
        db      $77, $B6, $0B, $59, $99   ; -1.388888061E-3
        db      $7C, $2A, $AA, $AA, $A3   ; 0.04166666656
        db      $80, $80, $00, $00, $00   ; -0.5
        db      $81, $00, $00, $00, $00   ; 1
; atn t = t + t z P(z), z = t^2 up to tan(pi/12)^2
atn_polynomial  = *
        db      4
        db      $7D, $9C, $54, $BA, $B0   ; -0.07633348322
        db      $7D, $61, $4A, $4E, $F8   ; 0.1100050134
        db      $7E, $92, $3E, $F6, $06   ; -0.1428183023
        db      $7E, $4C, $CC, $A4, $8D   ; 0.1999994002
        db      $7F, $AA, $AA, $AA, $91   ; -0.3333333303
; ln m = u + u z P(z), z = u^2 up to (2(sqr 2 - 1)/(sqr 2 + 1))^2
log_polynomial  = *
        db      3
        db      $75, $71, $80, $D7, $AA   ; 4.606309715E-4
        db      $78, $12, $1C, $49, $99   ; 2.229469269E-3
        db      $7A, $4C, $CD, $3D, $BE   ; 0.01250010519
        db      $7D, $2A, $AA, $AA, $7F   ; 0.08333333206
; e^r, r up to ln(2)/2 either way
exp_polynomial  = *
        db      8
        db      $71, $4F, $6A, $17, $09   ; 2.472572493E-5
        db      $74, $50, $D8, $09, $73   ; 1.99169058E-4
        db      $77, $36, $0C, $63, $B2   ; 1.388919039E-3
        db      $7A, $08, $88, $3E, $78   ; 8.333264355E-3
        db      $7C, $2A, $AA, $A9, $F8   ; 0.04166666407
        db      $7E, $2A, $AA, $AA, $D3   ; 0.166666669
        db      $80, $00, $00, $00, $00   ; 0.5
        db      $81, $00, $00, $00, $00   ; 1
        db      $81, $00, $00, $00, $00   ; 1
