; arithmetic.asm - multiplying, dividing and random numbers on A:B, and reading numbers from
; text. Products and sums wrap modulo 65536; quotients are truncated towards zero.

        code
; A:B * operand, the low 16 bits. Keeps X.
multiply        = *
        staa    mul_left
        stab    mul_left+1
        clra
        clrb
.bit            = *
        lsr     operand
        ror     operand+1
        bcc     .shift
        addb    mul_left+1
        adca    mul_left
.shift          = *
        asl     mul_left+1
        rol     mul_left
        tst     operand
        bne     .bit
        tst     operand+1
        bne     .bit
        rts

        code
; A:B / operand, signed. Keeps X.
divide          = *
        tst     operand
        bne     .divisor
        tst     operand+1
        beq     .by_zero
.divisor        = *
        clr     div_sign
        tsta
        bpl     .dividend_positive
        jsr     negate
        com     div_sign
.dividend_positive = *
        tst     operand
        bpl     .divisor_positive
        psha
        pshb
        ldaa    operand
        ldab    operand+1
        jsr     negate
        staa    operand
        stab    operand+1
        pulb
        pula
        com     div_sign
.divisor_positive = *
        bsr     divide_unsigned
        tst     div_sign
        beq     .done
        jmp     negate
.done           = *
        rts
.by_zero        = *
        jmp     division_by_zero

        code
; A:B / operand, both unsigned: quotient in A:B, remainder in `remainder`. Keeps X.
divide_unsigned = *
        staa    number
        stab    number+1
        clr     remainder
        clr     remainder+1
        ldaa    #16
        tst     number          ; a high byte of 0 gives 8 quotient bits of 0 at once
        bne     .count
        ldab    number+1
        stab    number
        clr     number+1
        ldaa    #8
.count          = *
        staa    div_count
.skip           = *             ; the dividend's leading zeros give quotient bits of 0 at once
        tst     number
        bmi     .divide
        asl     number+1
        rol     number
        dec     div_count
        bne     .skip
        bra     .done           ; a dividend of 0
.divide         = *
        tst     operand         ; a divisor below 256: the remainder fits in B
        beq     .byte_divisor
.bit            = *
        asl     number+1
        rol     number
        rol     remainder+1
        rol     remainder
        ldaa    remainder
        ldab    remainder+1
        subb    operand+1
        sbca    operand
        bcs     .next
        staa    remainder
        stab    remainder+1
        inc     number+1
.next           = *
        dec     div_count
        bne     .bit
.done           = *
        ldaa    number
        ldab    number+1
        rts
.byte_divisor   = *
        clrb
.byte_bit       = *
        asl     number+1
        rol     number
        rolb
        bcs     .take           ; 256 or more is more than the divisor
        cmpb    operand+1
        bcs     .byte_next
.take           = *
        subb    operand+1
        inc     number+1
.byte_next      = *
        dec     div_count
        bne     .byte_bit
        stab    remainder+1
        ldaa    number
        ldab    number+1
        rts

        code
; A:B = n: a random number from 1 to n, or 0 when n is below 1. Keeps X.
random          = *
        tsta
        bmi     .none
        bne     .draw
        tstb
        beq     .none
.draw           = *
        staa    operand
        stab    operand+1
        bsr     next_random
        jsr     divide_unsigned
        ldaa    remainder
        ldab    remainder+1
        addb    #1
        adca    #0
        rts
.none           = *
        clra
        clrb
        rts

        code
; A:B = the next number of the sequence, 1 to 65535. Keeps X.
next_random     = *
        ldaa    rnd_seed        ; the sequence never leaves 0
        oraa    rnd_seed+1
        bne     .seeded
        inc     rnd_seed+1
.seeded         = *
        ldaa    rnd_seed        ; xorshift: x ^= x << 7, x ^= x >> 9, x ^= x << 8
        ldab    rnd_seed+1
        lsra
        rorb
        ldaa    #0
        rora
        eora    rnd_seed+1
        eorb    rnd_seed
        stab    rnd_seed
        staa    rnd_seed+1
        lsrb
        eorb    rnd_seed+1
        stab    rnd_seed+1
        eorb    rnd_seed
        stab    rnd_seed
        ldaa    rnd_seed
        ldab    rnd_seed+1
        rts

        code
; X at a digit: A:B = the decimal number there, X after it. Carry set when it is over 32768,
; the most a number with a minus in front may be; X is then left inside it.
read_decimal    = *
        if      ROM14K
        ldaa    0,x
        cmpa    #NUMBER_TOKEN
        beq     .token
        endc
        clr     number
        clrb                    ; below 25 the number takes its digits a byte at a time
.small          = *
        ldaa    0,x
        suba    #'0'
        cmpa    #9
        bhi     .small_done
        cmpb    #25
        bcc     .large
        inx
        aslb                    ; B * 10 + the digit
        stab    tmp
        aslb
        aslb
        addb    tmp
        aba
        tab
        bra     .small
.small_done     = *
        stab    number+1
        clra
        clc
        rts
        if      ROM14K
.token          = *
        ldaa    1,x             ; 7 bits and 7 bits, the top bit of each set
        anda    #$7F
        ldab    2,x
        aslb
        lsra
        rorb
        inx
        inx
        inx
        staa    number
        stab    number+1
        clc
        rts
        endc
.large          = *
        stab    number+1
.digit          = *
        ldab    0,x
        subb    #'0'
        cmpb    #9
        bhi     .done
        inx
        stab    tmp             ; the digit
        ldaa    number          ; number * 10 = number * 8 + number * 2, and the digit
        ldab    number+1
        aslb
        rola
        bcs     .over
        staa    number
        stab    number+1
        aslb
        rola
        bcs     .over
        aslb
        rola
        bcs     .over
        addb    number+1
        adca    number
        bcs     .over
        addb    tmp
        adca    #0
        bcs     .over
        staa    number
        stab    number+1
        bra     .digit
.done           = *
        ldaa    number
        ldab    number+1
        tsta
        bpl     .fits
        cmpa    #$80
        bne     .over
        tstb
        bne     .over
.fits           = *
        clc
        rts
.over           = *
        sec
        rts

        code
; X at a digit: A:B = the number there, X after it; ?OVERFLOW ERROR over 32767.
read_number     = *
        bsr     read_decimal
        bcs     .over
        tsta
        bmi     .over
        rts
.over           = *
        jmp     overflow

        code
; X at a digit: line_number = the number there, X after it; carry set when it is not a
; line number (1 to 32767).
read_line_number = *
        jsr     read_decimal
        staa    line_number
        stab    line_number+1
        bcs     .bad
        tsta
        bmi     .bad
        bne     .good
        tstb
        beq     .bad
.good           = *
        clc
        rts
.bad            = *
        sec
        rts

        code
; X after a '$': A:B = the hex number there, X after it; carry set when no digit follows,
; or when the digits do not fit in 16 bits (hex_count is then not 0).
read_hex        = *
        clr     number
        clr     number+1
        clr     hex_count
.digit          = *
        ldaa    0,x
        bsr     hex_value
        bcs     .done
        inx
        inc     hex_count
        ldab    #4
.shift          = *
        asl     number+1
        rol     number
        bcs     .over
        decb
        bne     .shift
        oraa    number+1
        staa    number+1
        bra     .digit
.done           = *
        ldaa    number
        ldab    number+1
        tst     hex_count
        beq     .none
        clc
        rts
.none           = *
.over           = *
        sec
        rts

        code
; A = a character: carry clear and A = its value when it is a hex digit, carry set if not.
hex_value       = *
        jsr     fold
        suba    #'0'
        cmpa    #10
        bcs     .digit
        suba    #'A'-'0'
        cmpa    #6
        bcc     .not_hex
        adda    #10
.digit          = *
        clc
        rts
.not_hex        = *
        sec
        rts
