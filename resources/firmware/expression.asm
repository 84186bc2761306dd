; expression.asm - BASIC 8K's expressions over 16-bit signed integers, by precedence: comparisons
; (giving 1 or 0), + and -, * and /, unary minus, then numbers, variables, parentheses and
; functions. Every routine takes X at its text and leaves the value in A:B (high byte in A)
; and X after the text it used.

; In BASIC 8K every value is an integer and an address.
integer_expression = expression
address_expression = expression

        code
expression      = *
        jsr     sum
.more           = *
        pshb                    ; B holds the value: look at the text with it put aside
        ldab    0,x
        subb    #'<'            ; '<', '=' and '>' follow each other
        cmpb    #'>'-'<'
        bls     .compare
        pulb
        rts
.compare        = *
        psha                    ; the left side waits on the stack
        jsr     comparison_mask
        pshb
        jsr     sum
        staa    operand
        stab    operand+1
        pula
        staa    cmp_mask
        pula
        pulb
        jsr     compare_values
        andb    cmp_mask
        beq     .false
        ldab    #1
.false          = *
        clra
        bra     .more

        code
sum             = *
        bsr     term
.more           = *
        pshb
        ldab    0,x
        cmpb    #'+'
        beq     .add
        cmpb    #'-'
        beq     .subtract
        pulb
        rts
.add            = *
        pulb
        bsr     .right
        addb    operand+1
        adca    operand
        bra     .more
.subtract       = *
        pulb
        bsr     .right
        subb    operand+1
        sbca    operand
        bra     .more
.right          = *
        inx                     ; operand = the term after the operator; A:B kept
        psha
        pshb
        bsr     term
        staa    operand
        stab    operand+1
        pulb
        pula
        rts

        code
term            = *
        bsr     unary
.more           = *
        pshb
        ldab    0,x
        cmpb    #'*'
        beq     .multiply
        cmpb    #'/'
        beq     .divide
        pulb
        rts
.multiply       = *
        pulb
        bsr     .right
        jsr     multiply
        bra     .more
.divide         = *
        pulb
        bsr     .right
        jsr     divide
        bra     .more
.right          = *
        inx                     ; operand = the factor after the operator; A:B kept
        psha
        pshb
        bsr     unary
        staa    operand
        stab    operand+1
        pulb
        pula
        rts

        code
; A minus before digits belongs to the number, so -32768 can be typed.
unary           = *
        ldab    0,x
        cmpb    #'-'
        bne     primary
        inx
        ldab    0,x
        subb    #'0'
        cmpb    #9
        bhi     .operator
        jsr     read_decimal
        bcc     .negate
        jmp     overflow
.operator       = *
        bsr     unary
.negate         = *
        jmp     negate

        code
primary         = *
        ldab    0,x
        cmpb    #'0'
        bcs     .not_digit
        cmpb    #'9'
        bhi     .not_digit
        jmp     read_number
.not_digit      = *
        cmpb    #'A'
        bcs     .not_letter
        cmpb    #'Z'
        bls     .variable
.not_letter     = *
        inx
        cmpb    #'('
        beq     .parenthesis
        cmpb    #'$'
        beq     .hex
        cmpb    #TOKEN_ABS
        beq     .abs
        cmpb    #TOKEN_RND
        beq     .rnd
        cmpb    #TOKEN_PEEK
        beq     .peek
        cmpb    #TOKEN_KEY
        beq     .key
        cmpb    #TOKEN_TI
        beq     .ti
        cmpb    #TOKEN_FRE
        beq     .fre
.error          = *
        jmp     syntax_error
.variable       = *
        inx
        aslb
        addb    #(variables-2*'A')&$FF
        stab    value_ptr+1     ; var_ptr may hold the variable being assigned
        stx     text_ptr
        ldx     value_ptr
        ldaa    0,x
        ldab    1,x
        ldx     text_ptr
        rts
.parenthesis    = *
        jsr     check_stack
        jsr     expression
        jmp     close_parenthesis
.hex            = *
        jsr     read_hex
        bcc     .hex_done
        tst     hex_count
        beq     .error
        jmp     overflow
.hex_done       = *
        rts
.abs            = *
        jsr     argument
        tsta
        bpl     .positive
        jsr     negate
.positive       = *
        rts
.rnd            = *
        jsr     argument
        jmp     random
.peek           = *
        jsr     argument
        stx     text_ptr
        staa    tmp
        stab    tmp+1
        ldx     tmp
        ldab    0,x
        clra
        ldx     text_ptr
        rts
.key            = *
        jmp     waiting_key
.ti             = *
        stx     text_ptr
        ldx     ticks           ; one load, so a tick cannot split it
        stx     tmp
        ldx     text_ptr
        ldaa    tmp
        ldab    tmp+1
        rts
.fre            = *
        jmp     free_bytes

