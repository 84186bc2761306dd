; primaries.asm - what BASIC 14K's expressions are made of: numbers, variables and array
; elements, strings in quotes, parentheses, $hex constants and the functions.

        code
; X after a '$': value = the hex number there.
hex_constant    = *
        jsr     read_hex
        bcc     .done
        tst     hex_count
        beq     .error
        jmp     overflow
.done           = *
        jmp     set_integer
.error          = *
        jmp     syntax_error

        code
primary         = *
        ldab    0,x
        cmpb    #'0'
        bcs     .not_digit
        cmpb    #'9'
        bls     .number
.not_digit      = *
        cmpb    #'A'
        bcs     .not_letter
        cmpb    #'Z'
        bhi     .not_letter
        jmp     .variable
.not_letter     = *
        cmpb    #'.'
        beq     .point
        inx
        cmpb    #'('
        beq     .parenthesis
        cmpb    #'"'
        beq     .string
        cmpb    #'$'
        beq     hex_constant
        cmpb    #NUMBER_TOKEN
        beq     .token
        cmpb    #FIRST_FUNCTION
        bcs     .error
        cmpb    #LAST_FUNCTION
        bhi     .error
        stx     expr_x          ; the function's routine takes over, X at its text
        subb    #FIRST_FUNCTION
        aslb
        ldx     #function_table
        jsr     x_plus_b
        ldx     0,x
        stx     tmp
        ldaa    tmp+1
        psha
        ldaa    tmp
        psha
        ldx     expr_x
        rts
.error          = *
        jmp     syntax_error
.point          = *
        jmp     .decimal
.token          = *
        dex                     ; a number kept as its value
        jsr     read_decimal
        jmp     set_integer
.parenthesis    = *
        jsr     check_stack
        jsr     expression
        jmp     close_parenthesis
.string         = *
        stx     string_ptr      ; up to the closing quote or the end of the line
        clrb
.in_string      = *
        ldaa    0,x
        beq     .string_end
        inx
        cmpa    #'"'
        beq     .string_end
        incb
        bra     .in_string
.string_end     = *
        stx     expr_x
        tba
        jsr     push_temp
        jmp     string_result
.number         = *
        ldaa    1,x             ; a digit alone is the commonest number
        cmpa    #'.'
        beq     .long
        cmpa    #'E'
        beq     .long
        suba    #'0'
        cmpa    #9
        bls     .long
        inx
        subb    #'0'
        clra
        jmp     set_integer
.long           = *
.decimal        = *
        jmp     read_number_text ; a short integer when it is one, else floating point
.variable       = *
        ldaa    1,x             ; a letter alone is one of the numbers A to Z
        cmpa    #'Z'            ; (letter_alone's test, kept here for speed)
        bhi     .letter
        cmpa    #'A'
        bcc     .named
        cmpa    #'9'
        bhi     .letter
        cmpa    #'0'
        bcc     .named
        cmpa    #'$'
        beq     .named
        cmpa    #'('
        bne     .letter
.named          = *
        jsr     read_name
        ldaa    0,x
        cmpa    #'('
        beq     .element
        jsr     find_scalar
        bra     variable_value
.element        = *
        jsr     array_element
        bra     variable_value
.letter         = *
; value = the number B, a letter alone at X; X after it.
letter_value    = *
        inx
        stx     expr_x
        subb    #'A'            ; its place: letter_variables + 5 * the letter's number
        tba
        aslb
        aslb
        aba
        adda    #letter_variables&$FF
        staa    tmp+1
        ldaa    #letter_variables>>8
        adca    #0
        staa    tmp
        ldx     tmp
        jmp     number_value

        code
; value = the variable at var_ptr, of name's type: a number's 5 bytes, or the address of a
; string's descriptor. Keeps X.
variable_value  = *
        tst     name+1
        bmi     .string
        stx     expr_x
        ldx     var_ptr
; value = the number at X, X back from expr_x.
number_value    = *
        ldaa    0,x
        staa    value
        ldaa    1,x
        staa    value+1
        ldaa    2,x
        staa    value+2
        ldaa    3,x
        staa    value+3
        ldaa    4,x
        staa    value+4
        clr     value_type
        ldx     expr_x
        rts
.string         = *
        ldaa    var_ptr
        ldab    var_ptr+1
        bra     string_value

; value = the string whose descriptor is at X, X back from expr_x.
string_result   = *
        stx     tmp
        ldaa    tmp
        ldab    tmp+1
        ldx     expr_x
; value = the string whose descriptor is at A:B. Keeps X.
string_value    = *
        staa    value
        stab    value+1
        ldaa    #TYPE_STRING
        staa    value_type
        rts

        code
; A = a string's length, string_ptr its address: X = a temporary descriptor of it, one of
; TEMP_STRING_COUNT that the statement under way may hold and that the strings' tidying keeps.
push_temp       = *
        ldab    temp_count
        cmpb    #TEMP_STRING_COUNT
        bcc     .full
        inc     temp_count
        pshb
        aslb
        stab    tmp
        pulb
        addb    tmp             ; 3 bytes each
        ldx     #temp_strings
        jsr     x_plus_b
        staa    0,x
        ldaa    string_ptr
        staa    1,x
        ldaa    string_ptr+1
        staa    2,x
        rts
.full           = *
        jmp     out_of_memory

        code
; The string in value gives its temporary descriptor back when it is the last one made.
; Keeps X.
free_temp       = *
        stx     tmp
        ldab    temp_count
        beq     .done
        decb
        tba
        aslb
        aba                     ; 3 bytes each
        tab
        addb    #temp_strings&$FF
        ldaa    #temp_strings>>8
        adca    #0
        cmpa    value
        bne     .done
        cmpb    value+1
        bne     .done
        dec     temp_count
.done           = *
        ldx     tmp
        rts

        code
; Where each function's routine starts, from FIRST_FUNCTION on; the tokens between that
; are no functions are errors.
function_table  = *
        dw      abs_function, rnd_function, peek_function, key_function
        dw      ti_function, fre_function, chr_function
        dw      syntax_error                            ; MON
        dw      syntax_error, syntax_error, syntax_error ; DIM DATA READ
        dw      syntax_error, syntax_error, syntax_error ; RESTORE ON DEF
        dw      syntax_error, syntax_error, syntax_error ; AND OR NOT
        dw      fn_function
        dw      syntax_error, syntax_error              ; TAB SPC
        dw      int_function, sgn_function, sqr_function, sin_function
        dw      cos_function, tan_function, atn_function, log_function
        dw      exp_function, len_function, asc_function, val_function
        dw      left_function, right_function, mid_function, str_function

        code
; "(number)" after a function's keyword: fac = it, X after the ')' kept in expr_x.
fac_argument    = *
        jsr     argument
        tst     value_type
        bmi     .mismatch
        stx     expr_x
        ldx     #value
        jmp     fp_load
.mismatch       = *
        jmp     type_mismatch

        code
; A number in fac that is a 16-bit integer becomes a short integer in value, any other
; is stored as it is; X back from expr_x.
compact_result  = *
        ldaa    fac_exp+1
        cmpa    #128+16
        bcc     .float          ; 32768 or more
        jsr     fp_to_int
        ldx     expr_x
        jmp     set_integer
.float          = *
        jmp     float_result

        code
int_function    = *
        bsr     fac_argument
        jsr     fp_floor
        bra     compact_result

sqr_function    = *
        bsr     fac_argument
        jsr     fp_sqr
        jmp     float_result

sin_function    = *
        bsr     fac_argument
        jsr     fp_sin
        jmp     float_result

cos_function    = *
        bsr     fac_argument
        jsr     fp_cos
        jmp     float_result

tan_function    = *
        bsr     fac_argument
        jsr     fp_tan
        jmp     float_result

atn_function    = *
        bsr     fac_argument
        jsr     fp_atn
        jmp     float_result

log_function    = *
        bsr     fac_argument
        jsr     fp_log
        jmp     float_result

exp_function    = *
        bsr     fac_argument
        jsr     fp_exp
        jmp     float_result

        code
abs_function    = *
        jsr     argument
        tst     value_type
        bmi     .mismatch
        tst     value+1         ; the sign bit, of a short integer as of floating point
        bpl     .done
        jmp     negate_value
.done           = *
        rts
.mismatch       = *
        jmp     type_mismatch

        code
sgn_function    = *
        bsr     fac_argument
        ldx     expr_x
        clra
        clrb
        tst     fac_exp+1
        beq     .done
        incb
        tst     fac_sign
        bpl     .done
        ldaa    #$FF
        ldab    #$FF
.done           = *
        jmp     set_integer

        code
; RND(1) is a fraction from 0 up to 1; RND(n) for a larger n an integer from 1 to n.
rnd_function    = *
        jsr     argument
        jsr     value_integer
        cmpa    #0
        bne     .range
        cmpb    #1
        beq     .fraction
.range          = *
        jsr     random
        jmp     set_integer
.fraction       = *
        stx     expr_x
        jsr     next_random     ; two draws make the 32 bits
        staa    fac_man
        stab    fac_man+1
        jsr     next_random
        staa    fac_man+2
        stab    fac_man+3
        clr     fac_ext
        clr     fac_sign
        clr     fac_exp
        ldaa    #128
        staa    fac_exp+1
        jsr     fp_normalize
        jmp     float_result

        code
peek_function   = *
        jsr     argument
        jsr     value_address
        stx     expr_x
        staa    tmp
        stab    tmp+1
        ldx     tmp
        ldab    0,x
        clra
        ldx     expr_x
        jmp     set_integer

key_function    = *
        jsr     waiting_key
        jmp     set_integer

ti_function     = *
        stx     expr_x
        ldx     ticks           ; one load, so a tick cannot split it
        stx     tmp
        ldx     expr_x
        ldaa    tmp
        ldab    tmp+1
        jmp     set_integer

fre_function    = *
        stx     expr_x
        jsr     collect_strings
        ldx     expr_x
        jsr     free_bytes
        jmp     set_integer
