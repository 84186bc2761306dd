; typed_expression.asm - BASIC 14K's expressions, over numbers and strings. The operators, from
; the loosest: OR, AND, NOT (bitwise, on 16-bit integers), the comparisons (giving 1 or 0),
; + and -, * and /, unary minus, ^; then numbers, variables, strings, parentheses and
; functions. One loop takes the operators by their precedence, so that an operand without
; an operator after it costs one look at the text. Every routine takes X at its text and
; leaves the result in value and value_type, and X after the text it used. A number is a
; short integer (SHORT_INT and 16 bits) while it fits, so that integer work stays fast, and
; floating point otherwise.

TYPE_NUMBER     = 0
TYPE_STRING     = $80

PREC_OR         = 1             ; the operators' precedences
PREC_AND        = 2
PREC_NOT        = 3
PREC_COMPARE    = 4
PREC_SUM        = 5
PREC_TERM       = 6
PREC_MINUS      = 7
PREC_POWER      = 8

OP_ADD          = 0             ; the operators
OP_SUBTRACT     = 2
OP_MULTIPLY     = 4
OP_DIVIDE       = 6
OP_POWER        = 8
OP_AND          = 10
OP_OR           = 12
OP_COMPARE      = $80           ; ORed with the CMP_ outcomes that make it true
CLASS_PREC      = $0F           ; an operator class: the precedence, and OP_ << 3 above it
                                ; ($80 and above for a comparison)

        code
expression      = *
        ldab    #PREC_OR
; The operand at X and the operators after it down to precedence B, left to right.
climb           = *
        pshb
        jsr     prefixed_operand
        bra     .next
; The same with the first operand already in value.
climb_on        = *
        pshb
.next           = *
        ldab    0,x             ; the operator there: its class in operator_classes
        stab    class_ptr+1
        stx     expr_x
        ldx     class_ptr
        ldaa    0,x
        ldx     expr_x
        staa    climb_op
        tab
        andb    #CLASS_PREC
.looked         = *
        pula                    ; the lowest precedence this climb takes
        cba
        bls     .taken
        rts
.taken          = *
        psha
        pshb                    ; the precedence, for the right operand
        ldab    climb_op        ; the operator, as an OP_ offset
        bmi     .compare
        inx
        lsrb
        lsrb
        lsrb
        andb    #~1&$FF
        bra     .right
.compare        = *
        jsr     comparison_mask ; the outcomes, X after the operator
        orab    #OP_COMPARE
.right          = *
        ldaa    0,x             ; a number, a string or a letter alone is taken at once, the
        cmpa    #'"'            ; left operand put aside in left
        beq     .easy
        cmpa    #NUMBER_TOKEN
        beq     .easy
        suba    #'0'
        cmpa    #9
        bls     .easy
        ldaa    0,x
        cmpa    #'A'
        bcs     .hard
        cmpa    #'Z'
        bhi     .hard
        jsr     letter_alone
        bcs     .easy_letter
.hard           = *
        pula                    ; the operator and the left operand wait on the stack
        pshb
        tab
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
        incb                    ; the right operand binds tighter
        bsr     climb
.apply          = *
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
        pulb
        jsr     apply_operator
        jmp     .next
.easy_letter    = *
        stab    climb_easy      ; the operator
        ldab    #1              ; not 0 for a letter alone
        bra     .put_aside
.easy           = *
        stab    climb_easy
        clrb
.put_aside      = *
        ldaa    value_type
        staa    left_type
        ldaa    value
        staa    left
        ldaa    value+1
        staa    left+1
        ldaa    value+2
        staa    left+2
        ldaa    value+3
        staa    left+3
        ldaa    value+4
        staa    left+4
        tstb
        bne     .letter
        jsr     primary
        bra     .easy_taken
.letter         = *
        ldab    0,x
        jsr     letter_value
.easy_taken     = *
        ldab    0,x             ; the operator after it
        stab    class_ptr+1
        stx     expr_x
        ldx     class_ptr
        ldaa    0,x
        ldx     expr_x
        staa    climb_op
        tab
        andb    #CLASS_PREC
        pula                    ; this operator's precedence
        cba
        bcs     .deeper
        ldab    climb_easy      ; it binds as tight or tighter: left op value now
        jsr     apply_operator
        ldab    climb_op
        andb    #CLASS_PREC
        jmp     .looked
.deeper         = *
        tab                     ; the right operand belongs to the tighter operator after it:
        incb                    ; left and the operator wait on the stack
        ldaa    climb_easy
        psha
        ldaa    left+4
        psha
        ldaa    left+3
        psha
        ldaa    left+2
        psha
        ldaa    left+1
        psha
        ldaa    left
        psha
        ldaa    left_type
        psha
        jsr     climb_on
        jmp     .apply

        code
; X at an operand: value = it, with the prefix operators - + and NOT.
prefixed_operand = *
        ldab    0,x
        cmpb    #'-'
        beq     .minus
        cmpb    #'+'
        beq     .plus
        cmpb    #TOKEN_NOT
        beq     .not
        jmp     primary
.plus           = *
        inx
        bra     prefixed_operand
.minus          = *
        inx
        ldab    #PREC_MINUS     ; -2^2 is -(2^2), -2*3 is (-2)*3
        jsr     climb
        jmp     negate_value
.not            = *
        inx
        ldab    #PREC_COMPARE   ; NOT A=B is NOT (A=B)
        jsr     climb
        jsr     value_integer
        coma
        comb
        jmp     set_integer

        code
; B = an operator (OP_): value = left op value.
apply_operator  = *
        tstb
        bmi     .compare
        beq     .add            ; each routine returns to apply_operator's caller
        cmpb    #OP_SUBTRACT
        beq     .subtract
        cmpb    #OP_MULTIPLY
        beq     .multiply
        cmpb    #OP_DIVIDE
        beq     .divide
        cmpb    #OP_POWER
        beq     .power
        cmpb    #OP_AND
        beq     .and
        jmp     or_values
.add            = *
        jmp     add_values
.subtract       = *
        jmp     subtract_values
.multiply       = *
        jmp     multiply_values
.divide         = *
        jmp     divide_values
.power          = *
        jmp     power_values
.and            = *
        jmp     and_values
.compare        = *
        stab    cmp_mask
        jsr     compare_left
        andb    cmp_mask
        beq     .false
        ldab    #1
.false          = *
        clra
        jmp     set_integer

        code
; left against value: B = CMP_LESS, CMP_EQUAL or CMP_GREATER.
compare_left    = *
        ldaa    left_type
        eora    value_type
        bmi     .mismatch
        tst     value_type
        bmi     .strings
        jsr     both_short
        bcc     .float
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
; value = left ^ value.
power_values    = *
        jsr     check_numbers
        stx     expr_x
        ldx     #left
        jsr     fp_load
        ldx     #value
        jsr     fp_power
        jmp     float_result

        code
and_values      = *
        jsr     bitwise_operands
        anda    operand
        andb    operand+1
        jmp     set_integer

or_values       = *
        jsr     bitwise_operands
        oraa    operand
        orab    operand+1
        jmp     set_integer

        code
; value = left + value: numbers, or strings joined.
add_values      = *
        ldaa    left_type
        anda    value_type
        bmi     .strings
        bsr     check_numbers
        bsr     both_short
        bcc     .float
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
; Carry set when left and value are both short integers (or 0).
both_short      = *
        ldaa    left            ; 0 has all five bytes 0: as a short integer it is 0 too, so
        cmpa    #SHORT_INT+1    ; a variable never given a value counts as one
        bcc     .done
        ldaa    value
        cmpa    #SHORT_INT+1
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
        bcc     .float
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
        jsr     check_numbers
        jsr     both_short
        bcc     .float
        jsr     short_signs     ; A:B = |left|, operand = |value|
        cmpa    operand         ; the smaller one's bits are the loop's
        bhi     .ordered
        bcs     .swap
        cmpb    operand+1
        bcc     .ordered
.swap           = *
        psha
        ldaa    operand
        staa    mul_left
        pula
        staa    operand
        ldaa    operand+1
        stab    operand+1
        tab
        ldaa    mul_left
.ordered        = *
        jsr     multiply_unsigned
        bcs     .float
        jsr     signed_result
        bcs     .float
        jmp     set_integer
.float          = *
        jsr     float_operands
        jsr     fp_multiply_arg
        jmp     float_result

        code
; A whole quotient of two short integers stays one.
divide_values   = *
        jsr     check_numbers
        jsr     both_short
        bcc     .float
        ldaa    value+1
        oraa    value+2
        beq     .by_zero
        jsr     short_signs
        jsr     divide_short
        psha
        ldaa    remainder
        oraa    remainder+1
        pula
        bne     .float
        jsr     signed_result
        bcs     .float
        jmp     set_integer
.float          = *
        jsr     float_operands
        jsr     fp_divide_arg
        jmp     float_result
.by_zero        = *
        jmp     division_by_zero

        code
; A:B / operand, unsigned: the quotient in A:B, the remainder in `remainder`; a power of two
; takes shifts instead of a division. Keeps X.
divide_short    = *
        staa    number
        stab    number+1
        ldaa    operand         ; d & (d - 1) is 0 for a power of two
        ldab    operand+1
        subb    #1
        sbca    #0
        staa    remainder
        stab    remainder+1
        anda    operand
        andb    operand+1
        staa    tmp
        orab    tmp
        bne     .divide
        ldaa    number          ; the remainder: the bits below d
        anda    remainder
        staa    remainder
        ldab    number+1
        andb    remainder+1
        stab    remainder+1
        ldaa    number
        ldab    number+1
.shift          = *
        lsr     operand
        ror     operand+1
        bcs     .done
        lsra
        rorb
        bra     .shift
.done           = *
        rts
.divide         = *
        ldaa    number
        ldab    number+1
        jmp     divide_unsigned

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
        cmpa    #SHORT_INT      ; 0 too, whose bytes are all 0
        bhi     .float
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
