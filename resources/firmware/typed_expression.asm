; typed_expression.asm - BASIC 14K's expressions, over numbers and strings, by precedence:
; OR, AND, NOT (bitwise, on 16-bit integers), the comparisons (giving 1 or 0), + and -,
; * and /, unary minus, ^, then numbers, variables, strings, parentheses and functions.
; Every routine takes X at its text and leaves the result in value and value_type, and X
; after the text it used. A number is a short integer (SHORT_INT and 16 bits) while it fits,
; so that integer work stays fast, and floating point otherwise.

TYPE_NUMBER     = 0
TYPE_STRING     = $80

        code
expression      = *
        bsr     and_expression
.more           = *
        ldab    0,x
        cmpb    #TOKEN_OR
        beq     .or
        rts
.or             = *
        inx
        jsr     save_value
        bsr     and_expression
        jsr     take_left
        jsr     bitwise_operands
        oraa    operand
        orab    operand+1
        jsr     set_integer
        bra     .more

        code
and_expression  = *
        bsr     not_expression
.more           = *
        ldab    0,x
        cmpb    #TOKEN_AND
        beq     .and
        rts
.and            = *
        inx
        jsr     save_value
        bsr     not_expression
        jsr     take_left
        jsr     bitwise_operands
        anda    operand
        andb    operand+1
        jsr     set_integer
        bra     .more

        code
not_expression  = *
        ldab    0,x
        cmpb    #TOKEN_NOT
        bne     comparison
        inx
        bsr     not_expression
        jsr     value_integer
        coma
        comb
        jmp     set_integer

        code
comparison      = *
        jsr     sum
.more           = *
        ldab    0,x
        subb    #'<'            ; '<', '=' and '>' follow each other
        cmpb    #'>'-'<'
        bls     .compare
        rts
.compare        = *
        jsr     comparison_mask
        pshb
        jsr     save_value
        jsr     sum
        jsr     take_left
        pula
        staa    cmp_mask
        bsr     compare_left
        andb    cmp_mask
        beq     .false
        ldab    #1
.false          = *
        clra
        jsr     set_integer
        bra     .more

        code
; left against value: B = CMP_LESS, CMP_EQUAL or CMP_GREATER.
compare_left    = *
        ldaa    left_type
        eora    value_type
        bmi     .mismatch
        tst     value_type
        bmi     .strings
        jsr     both_short
        bne     .float
        ldaa    value+1
        ldab    value+2
        staa    operand
        stab    operand+1
        ldaa    left+1
        ldab    left+2
        jmp     compare_values
.float          = *
        stx     expr_x
        ldx     #left
        jsr     fp_load
        ldx     #value
        jsr     fp_compare
        ldx     expr_x
        ldab    #CMP_LESS
        tsta
        bmi     .done
        ldab    #CMP_EQUAL
        tsta
        beq     .done
        ldab    #CMP_GREATER
.done           = *
        rts
.strings        = *
        jmp     compare_strings
.mismatch       = *
        jmp     type_mismatch

        code
sum             = *
        bsr     term
.more           = *
        ldab    0,x
        cmpb    #'+'
        beq     .add
        cmpb    #'-'
        beq     .subtract
        rts
.add            = *
        inx
        jsr     save_value
        bsr     term
        jsr     take_left
        bsr     add_values
        bra     .more
.subtract       = *
        inx
        jsr     save_value
        bsr     term
        jsr     take_left
        jsr     subtract_values
        bra     .more

        code
term            = *
        bsr     unary
.more           = *
        ldab    0,x
        cmpb    #'*'
        beq     .multiply
        cmpb    #'/'
        beq     .divide
        rts
.multiply       = *
        inx
        jsr     save_value
        bsr     unary
        jsr     take_left
        jsr     multiply_values
        bra     .more
.divide         = *
        inx
        jsr     save_value
        bsr     unary
        jsr     take_left
        jsr     divide_values
        bra     .more

        code
unary           = *
        ldab    0,x
        cmpb    #'+'
        beq     .plus
        cmpb    #'-'
        bne     power
        inx
        bsr     unary
        jmp     negate_value
.plus           = *
        inx
        bra     unary

        code
power           = *
        jsr     primary
.more           = *
        ldab    0,x
        cmpb    #'^'
        beq     .power
        rts
.power          = *
        inx
        jsr     save_value
        bsr     unary
        jsr     take_left
        jsr     check_numbers
        stx     expr_x
        ldx     #left
        jsr     fp_load
        ldx     #value
        jsr     fp_power
        jsr     float_result
        bra     .more

        code
; value = left + value: numbers, or strings joined.
add_values      = *
        ldaa    left_type
        anda    value_type
        bmi     .strings
        bsr     check_numbers
        bsr     both_short
        bne     .float
        ldaa    left+1
        ldab    left+2
        addb    value+2
        adca    value+1
        bvs     .float
        jmp     set_integer
.float          = *
        bsr     float_operands
        jsr     fp_add_arg
        bra     float_result
.strings        = *
        jmp     concatenate

        code
; ?TYPE MISMATCH unless left and value are numbers.
check_numbers   = *
        ldaa    left_type
        oraa    value_type
        bmi     .mismatch
        rts
.mismatch       = *
        jmp     type_mismatch

        code
; Z set when left and value are both short integers.
both_short      = *
        ldaa    left
        cmpa    #SHORT_INT
        bne     .done
        ldaa    value
        cmpa    #SHORT_INT
.done           = *
        rts

        code
; fac = left and arg = value, X kept in expr_x.
float_operands  = *
        stx     expr_x
        ldx     #left
        jsr     fp_load
        ldx     #value
        jmp     fp_load_arg

; value = fac, X back from expr_x.
float_result    = *
        ldx     #value
        jsr     fp_store
        clr     value_type
        ldx     expr_x
        rts

        code
subtract_values = *
        bsr     check_numbers
        bsr     both_short
        bne     .float
        ldaa    left+1
        ldab    left+2
        subb    value+2
        sbca    value+1
        bvs     .float
        jmp     set_integer
.float          = *
        bsr     float_operands
        ldaa    arg_sign
        eora    #$80
        staa    arg_sign
        jsr     fp_add_arg
        bra     float_result

        code
multiply_values = *
        bsr     check_numbers
        bsr     both_short
        bne     .float
        jsr     short_signs     ; A:B = |left|, operand = |value|
        jsr     multiply_unsigned
        bcs     .float
        jsr     signed_result
        bcs     .float
        jmp     set_integer
.float          = *
        bsr     float_operands
        jsr     fp_multiply_arg
        bra     float_result

        code
; A whole quotient of two short integers stays one.
divide_values   = *
        bsr     check_numbers
        bsr     both_short
        bne     .float
        ldaa    value+1
        oraa    value+2
        beq     .by_zero
        jsr     short_signs
        jsr     divide_unsigned
        psha
        ldaa    remainder
        oraa    remainder+1
        pula
        bne     .float
        jsr     signed_result
        bcs     .float
        jmp     set_integer
.float          = *
        bsr     float_operands
        jsr     fp_divide_arg
        bra     float_result
.by_zero        = *
        jmp     division_by_zero

        code
; For two short integers: A:B = |left|, operand = |value|, div_sign not 0 when the result
; is negative.
short_signs     = *
        clr     div_sign
        ldaa    value+1
        ldab    value+2
        tsta
        bpl     .value_positive
        jsr     negate
        com     div_sign
.value_positive = *
        staa    operand
        stab    operand+1
        ldaa    left+1
        ldab    left+2
        tsta
        bpl     .left_positive
        jsr     negate
        com     div_sign
.left_positive  = *
        rts

; A:B, a magnitude, with the sign of div_sign; carry set when it is no 16-bit integer.
signed_result   = *
        tst     div_sign
        beq     .positive
        jsr     negate
        tsta
        bmi     .fits
        bne     .over           ; more than 32768
        tstb
        beq     .fits
.over           = *
        sec
        rts
.positive       = *
        tsta
        bmi     .over
.fits           = *
        clc
        rts

        code
; value = -value.
negate_value    = *
        tst     value_type
        bmi     .mismatch
        ldaa    value
        beq     .done           ; 0 keeps its plus sign
        cmpa    #SHORT_INT
        bne     .float
        ldaa    value+1
        ldab    value+2
        jsr     negate
        tsta
        bpl     set_integer
        cmpa    value+1         ; -32768 is its own negation: 32768 is floating point
        bne     set_integer
        ldaa    #128+16
        staa    value
        clr     value+1
        clr     value+2
        clr     value+3
        clr     value+4
        rts
.float          = *
        ldaa    value+1
        eora    #$80
        staa    value+1
.done           = *
        rts
.mismatch       = *
        jmp     type_mismatch

        code
; value = A:B, a short integer. Keeps X.
set_integer     = *
        staa    value+1
        stab    value+2
        ldaa    #SHORT_INT
        staa    value
        clr     value_type
        rts

        code
; A:B = the number in value, truncated; ?OVERFLOW ERROR outside -32768 to 32767, ?TYPE
; MISMATCH for a string. Keeps X.
value_integer   = *
        tst     value_type
        bmi     .mismatch
        ldaa    value
        cmpa    #SHORT_INT
        bne     .float
        ldaa    value+1
        ldab    value+2
        rts
.float          = *
        stx     expr_x
        ldx     #value
        jsr     fp_load
        ldx     expr_x
        jmp     fp_to_int
.mismatch       = *
        jmp     type_mismatch

; The same for an address: 0 to 65535 too, as its 16 bits. Keeps X.
value_address   = *
        tst     value_type
        bmi     value_integer
        ldaa    value
        cmpa    #128+16         ; 32768 to 65535: the mantissa's top 16 bits
        bne     value_integer
        ldaa    value+1
        bmi     value_integer   ; negative
        oraa    #$80
        ldab    value+2
        rts

        code
; X at an expression: A:B = its value as an integer, X after it.
integer_expression = *
        jsr     expression
        bra     value_integer

; The same for an address.
address_expression = *
        jsr     expression
        bra     value_address

; The same for a number or a string: value_type and value.
numeric_expression = *
        jsr     expression
        tst     value_type
        bmi     .mismatch
        rts
.mismatch       = *
        jmp     type_mismatch

        code
; The 16-bit integers of left (A:B) and value (operand), for AND and OR.
bitwise_operands = *
        bsr     value_integer
        staa    operand
        stab    operand+1
        ldaa    left_type
        staa    value_type
        ldaa    left
        staa    value
        ldaa    left+1
        staa    value+1
        ldaa    left+2
        staa    value+2
        ldaa    left+3
        staa    value+3
        ldaa    left+4
        staa    value+4
        bsr     value_integer
        rts

        code
; The value and its type onto the stack, under the return address. Keeps X.
save_value      = *
        pula
        pulb
        staa    tmp
        stab    tmp+1
        ldaa    value+4
        psha
        ldaa    value+3
        psha
        ldaa    value+2
        psha
        ldaa    value+1
        psha
        ldaa    value
        psha
        ldaa    value_type
        psha
        ldaa    tmp+1
        psha
        ldaa    tmp
        psha
        rts

; left and left_type = the value save_value put on the stack. Keeps X.
take_left       = *
        pula
        pulb
        staa    tmp
        stab    tmp+1
        pula
        staa    left_type
        pula
        staa    left
        pula
        staa    left+1
        pula
        staa    left+2
        pula
        staa    left+3
        pula
        staa    left+4
        ldaa    tmp+1
        psha
        ldaa    tmp
        psha
        rts
