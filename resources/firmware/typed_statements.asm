; typed_statements.asm - BASIC 14K's statements that take numbers and strings: LET, PRINT
; (with TAB and SPC), INPUT, IF, FOR and NEXT, DIM and ON. A FOR frame holds the
; variable's address, the limit and the step as numbers of 5 bytes.

        code
; The value's 5 bytes to X on; X back from expr_x.
value_to_x      = *
        ldaa    value
        staa    0,x
        ldaa    value+1
        staa    1,x
        ldaa    value+2
        staa    2,x
        ldaa    value+3
        staa    3,x
        ldaa    value+4
        staa    4,x
        ldx     expr_x
        rts

        code
; target = var_ptr and target_type = B, for the assignment that follows. Keeps X.
take_target     = *
        stab    target_type
        ldaa    var_ptr
        staa    target
        ldaa    var_ptr+1
        staa    target+1
        rts

        code
; The value into the variable at target; ?TYPE MISMATCH when their types differ. Keeps X.
assign_value    = *
        ldaa    value_type
        cmpa    target_type
        bne     .mismatch
        tsta
        bmi     .string
        stx     expr_x
        ldx     target
        bra     value_to_x
.string         = *
        jmp     store_string
.mismatch       = *
        jmp     type_mismatch

        code
let_statement   = *
        ldx     text_ptr
        jsr     assignable
        bsr     take_target
        ldaa    0,x
        cmpa    #'='
        bne     .error
        inx
        jsr     expression
        bsr     assign_value
        jmp     statement_done
.error          = *
        jmp     syntax_error

        code
; Prints the value: a number as PRINT shows it, a string's characters as they are. Keeps X.
put_value       = *
        tst     value_type
        bmi     .string
        ldaa    value
        cmpa    #SHORT_INT
        bne     .float
        ldaa    value+1
        ldab    value+2
        jmp     put_number
.float          = *
        stx     expr_x
        ldx     #value
        jsr     fp_load
        jsr     fp_to_text
        jsr     put_message
        ldx     expr_x
        rts
.string         = *
        stx     expr_x
        ldx     value
        ldab    0,x
        beq     .done
        ldx     1,x
.char           = *
        ldaa    0,x
        jsr     put_char
        inx
        decb
        bne     .char
.done           = *
        jsr     free_temp
        ldx     expr_x
        rts

        code
print_statement = *
        ldx     text_ptr
        jsr     channel_prefix
.item           = *
        ldaa    0,x
        beq     .end_line
        cmpa    #':'
        beq     .end_line
        cmpa    #';'
        beq     .separator
        cmpa    #','
        beq     .tab
        cmpa    #TOKEN_TAB
        beq     .tab_to
        cmpa    #TOKEN_SPC
        beq     .spaces
        jsr     expression
        bsr     put_value
        bra     .item
.tab            = *
        jsr     next_tab_stop
.separator      = *
        inx                     ; a separator at the end keeps the line open
        ldaa    0,x
        beq     .done
        cmpa    #':'
        beq     .done
        bra     .item
.tab_to         = *
        bsr     .count          ; on to that column, unless the line is past it
        subb    out_column
        bls     .item
        bra     .blanks
.spaces         = *
        bsr     .count
        tstb
        beq     .item
.blanks         = *
        ldaa    #' '
        jsr     put_char
        decb
        bne     .blanks
        bra     .item
.count          = *
        inx
        jsr     argument
        jsr     value_integer
        tsta
        bne     .bad
        rts
.bad            = *
        jmp     illegal_quantity
.end_line       = *
        jsr     new_line
.done           = *
        jsr     restore_output
        jmp     statement_done

        code
; INPUT's variable at X, found and made ready for its value; X after it.
input_variable  = *
        clr     temp_count
        jsr     assignable
        jmp     take_target

        code
; X at an answer: its value into the variable, a string as it is or in quotes; X after it
; and the blanks that follow; carry set when it is not a value of the variable's type. A
; number too big for the format is ?REDO too, through answer_stack.
input_answer    = *
        jsr     skip_spaces
        tst     target_type
        bmi     .string
        sts     answer_stack    ; the stack as INPUT has it, above this routine's return
        ldaa    answer_stack+1
        adda    #2
        staa    answer_stack+1
        ldaa    answer_stack
        adca    #0
        staa    answer_stack
        jsr     read_answer_number
        ldab    #0
        rolb                    ; the carry
        clr     answer_stack
        clr     answer_stack+1
        tstb
        bne     .bad
        bra     .store
.string         = *
        jsr     read_item_string
.store          = *
        jsr     assign_value
        jsr     skip_spaces
        clc
        rts
.bad            = *
        sec
        rts

        code
; X at an answer's number (decimal, floating point or $hex, maybe negative): value = it, X
; after it; carry set when there is none there.
read_answer_number = *
        clr     input_sign
        ldaa    0,x
        cmpa    #'-'
        bne     .unsigned
        inc     input_sign
        inx
.unsigned       = *
        ldaa    0,x
        cmpa    #'$'
        beq     .hex
        cmpa    #'.'
        beq     .number
        suba    #'0'
        cmpa    #9
        bhi     .bad
.number         = *
        jsr     read_number_text
.sign           = *
        tst     input_sign
        beq     .good
        jsr     negate_value
.good           = *
        clc
        rts
.hex            = *
        inx
        jsr     read_hex
        bcs     .bad
        jsr     set_integer
        bra     .sign
.bad            = *
        sec
        rts

        code
; X at an item of an answer or of DATA: value = the string there, in quotes, or else up
; to a comma or the end; X after it.
read_item_string = *
        ldaa    0,x
        cmpa    #'"'
        beq     .quoted
        stx     string_ptr
        clrb
.plain          = *
        ldaa    0,x
        beq     .end
        cmpa    #','
        beq     .end
        cmpa    #':'
        beq     .end
        inx
        incb
        bra     .plain
.quoted         = *
        inx
        stx     string_ptr
        clrb
.in_quotes      = *
        ldaa    0,x
        beq     .end
        inx
        cmpa    #'"'
        beq     .end
        incb
        bra     .in_quotes
.end            = *
        stx     expr_x
        tba
        jsr     push_temp
        jmp     string_result

        code
; X at digits or a '.': value = the number there, a short integer when it is one; X after.
read_number_text = *
        stx     expr_x
        ldaa    0,x
        cmpa    #'.'
        beq     .decimal
        jsr     read_decimal
        bcs     .decimal
        tsta
        bmi     .decimal
        pshb
        ldab    0,x
        cmpb    #'.'
        beq     .not_short
        cmpb    #'E'
        beq     .not_short
        pulb
        jmp     set_integer
.not_short      = *
        pulb
.decimal        = *
        ldx     expr_x
        jsr     fp_from_text
        stx     expr_x
        jmp     float_result

        code
if_statement    = *
        ldx     text_ptr
        jsr     numeric_expression
        bsr     value_is_zero
        jmp     if_outcome

        code
; B = 0 when the number in value is 0. Keeps X.
value_is_zero   = *
        ldab    value
        beq     .done
        cmpb    #SHORT_INT
        bne     .done
        ldab    value+1
        orab    value+2
.done           = *
        rts

        code
; FOR v = first TO limit [STEP step]: v is a number's scalar.
for_statement   = *
        ldx     text_ptr
        bra     .start
.error          = *
        jmp     syntax_error
.start          = *
        jsr     loop_variable
        jsr     make_scalar
        clrb
        jsr     take_target
        ldaa    0,x
        cmpa    #'='
        bne     .error
        inx
        jsr     numeric_expression
        jsr     assign_value
        ldaa    0,x
        cmpa    #TOKEN_TO
        bne     .error
        inx
        jsr     numeric_expression
        clrb
        jsr     keep_value
        ldaa    0,x
        cmpa    #TOKEN_STEP
        bne     .step_one
        inx
        jsr     numeric_expression
        bra     .step
.step_one       = *
        clra
        ldab    #1
        jsr     set_integer
.step           = *
        ldab    #5
        jsr     keep_value
        jsr     end_of_statement
        stx     frame_text
        ldx     control_sp      ; a loop on the same variable starts afresh
.look           = *
        cpx     ram_top
        beq     .new_frame
        ldaa    0,x
        cmpa    #FOR_MARK
        bne     .new_frame      ; loops outside the subroutine are left alone
        ldaa    1,x
        ldab    2,x
        pshb
        ldab    #FOR_FRAME
        jsr     x_plus_b
        pulb
        cmpa    target
        bne     .look
        cmpb    target+1
        bne     .look
        stx     control_sp      ; that loop and the ones inside it end
.new_frame      = *
        ldab    #FOR_FRAME
        jsr     push_frame
        ldaa    #FOR_MARK
        staa    0,x
        ldaa    target
        staa    1,x
        ldaa    target+1
        staa    2,x
        ldaa    for_values
        staa    3,x
        ldaa    for_values+1
        staa    4,x
        ldaa    for_values+2
        staa    5,x
        ldaa    for_values+3
        staa    6,x
        ldaa    for_values+4
        staa    7,x
        ldaa    for_values+5
        staa    8,x
        ldaa    for_values+6
        staa    9,x
        ldaa    for_values+7
        staa    10,x
        ldaa    for_values+8
        staa    11,x
        ldaa    for_values+9
        staa    12,x
        ldaa    frame_text
        staa    13,x
        ldaa    frame_text+1
        staa    14,x
        ldaa    current_line
        staa    15,x
        ldaa    current_line+1
        staa    16,x
        ldx     frame_text
        jmp     statement_done

        code
; X at FOR's or NEXT's variable: name = it, X after it; a string or an array is refused.
loop_variable   = *
        bsr     number_name
        ldaa    0,x
        cmpa    #'('
        beq     .error
        rts
.error          = *
        jmp     syntax_error

        code
; X at a number's name: name = it, X after it; ?TYPE MISMATCH for a string's name, ?SYNTAX
; ERROR when no letter starts it.
number_name     = *
        ldaa    0,x
        cmpa    #'A'
        bcs     .error
        cmpa    #'Z'
        bhi     .error
        jsr     read_name
        tst     name+1
        bmi     .mismatch
        rts
.mismatch       = *
        jmp     type_mismatch
.error          = *
        jmp     syntax_error

; The value into the 5 bytes at for_values + B. Keeps X.
keep_value      = *
        stx     expr_x
        ldx     #for_values
        jsr     x_plus_b
        jmp     value_to_x

        code
; NEXT [v [, v ...]]: the loop goes on while its variable has not passed the limit.
next_statement  = *
        ldx     text_ptr
.variable       = *
        ldaa    0,x
        cmpa    #'A'
        bcs     .innermost
        cmpa    #'Z'
        bhi     .innermost
        jsr     letter_alone
        bcc     .named
        inx
        jsr     letter_place
        bra     .found
.named          = *
        jsr     loop_variable
        jsr     find_scalar
.found          = *
        ldaa    var_ptr
        staa    frame_var
        ldaa    var_ptr+1
        staa    frame_var+1
        ldaa    0,x
        cmpa    #','
        beq     .listed
        bra     .find
.innermost      = *
        clr     frame_var       ; 0: the innermost loop
        clr     frame_var+1
.find           = *
        jsr     end_of_statement
.listed         = *
        stx     frame_text
.frame          = *
        ldx     control_sp
        cpx     ram_top
        beq     .none
        ldaa    0,x
        cmpa    #FOR_MARK
        bne     .none
        ldaa    frame_var
        oraa    frame_var+1
        beq     .this
        ldaa    frame_var
        cmpa    1,x
        bne     .inner
        ldaa    frame_var+1
        cmpa    2,x
        beq     .this
.inner          = *
        ldab    #FOR_FRAME    ; an inner loop left unfinished ends
        jsr     pop_frame
        bra     .frame
.none           = *
        jmp     next_without_for
.this           = *
        stx     frame_line
        jsr     step_loop
        ldx     frame_line
        bcc     .again
        ldab    #FOR_FRAME
        jsr     pop_frame
        ldx     frame_text
        ldaa    0,x
        cmpa    #','
        bne     .done
        inx
        bra     .variable
.done           = *
        jmp     statement_done
.again          = *
        ldaa    15,x
        staa    current_line
        ldaa    16,x
        staa    current_line+1
        ldx     13,x
        jmp     statement_done

        code
; The FOR frame at frame_line: its variable += step; carry set when it passed the limit.
step_loop       = *
        ldx     1,x
        stx     var_ptr
        ldaa    0,x             ; the variable and the step both short: an integer sum
        cmpa    #SHORT_INT
        bne     .float_sum
        ldx     frame_line
        ldaa    8,x
        cmpa    #SHORT_INT
        bne     .float_sum
        ldab    10,x
        ldaa    9,x
        ldx     var_ptr
        addb    2,x
        adca    1,x
        bvs     .float_sum
        staa    1,x
        stab    2,x
        staa    tmp
        stab    tmp+1
        ldx     frame_line      ; and the limit short too: an integer comparison
        ldab    3,x
        cmpb    #SHORT_INT
        bne     .float_compare
        tst     9,x
        bmi     .down
        ldaa    4,x             ; counting up: go on while the variable <= limit
        ldab    5,x
        subb    tmp+1
        sbca    tmp
        blt     .passed
        clc
        rts
.down           = *
        ldaa    tmp             ; counting down: go on while the variable >= limit
        ldab    tmp+1
        subb    5,x
        sbca    4,x
        blt     .passed
        clc
        rts
.passed         = *
        sec
        rts
.float_sum      = *
        ldx     var_ptr
        jsr     fp_load
        ldx     frame_line
        ldab    #8
        jsr     x_plus_b
        jsr     fp_add
        ldx     var_ptr
        jsr     fp_store
.float_compare  = *
        ldx     var_ptr
        jsr     fp_load
        ldx     frame_line
        inx
        inx
        inx
        jsr     fp_compare
        ldx     frame_line      ; the step's sign, for a short integer as for floating point
        tst     8,x
        beq     .up
        tst     9,x
        bmi     .down_float
.up             = *
        tsta                    ; go on while the variable <= limit
        bgt     .passed
        clc
        rts
.down_float     = *
        tsta
        bmi     .passed
        clc
        rts

        code
; DIM a(n [, m ...]) [, b(...) ...]
dim_statement   = *
        ldx     text_ptr
.array          = *
        ldaa    0,x
        cmpa    #'A'
        bcs     .error
        cmpa    #'Z'
        bhi     .error
        jsr     read_name
        ldaa    0,x
        cmpa    #'('
        bne     .error
        jsr     dim_array
        ldaa    0,x
        cmpa    #','
        bne     .done
        inx
        bra     .array
.done           = *
        jmp     statement_done
.error          = *
        jmp     syntax_error

        code
; ON e GOTO line, line, ... / ON e GOSUB line, line, ...: the e-th line, counting from 1;
; past the list's ends the statement does nothing.
on_statement    = *
        ldx     text_ptr
        jsr     integer_expression
        staa    tmp
        ldaa    0,x
        cmpa    #TOKEN_GOTO
        beq     .kind
        cmpa    #TOKEN_GOSUB
        bne     .error
.kind           = *
        psha
        inx
        ldaa    tmp
        bne     .none           ; 256 or more, or negative
        tstb
        beq     .none
.item           = *
        pshb
        jsr     is_digit
        bcc     .error_pulled
        jsr     read_decimal
        bcs     .error_pulled
        staa    line_number
        stab    line_number+1
        pulb
        decb
        beq     .chosen
        ldaa    0,x
        inx
        cmpa    #','
        beq     .item
        dex
.none           = *
        bsr     skip_statement
        pula
        jmp     statement_done
.chosen         = *
        bsr     skip_statement
        pula
        cmpa    #TOKEN_GOSUB
        beq     .gosub
        jsr     find_target
        jmp     jump_to_record
.gosub          = *
        jmp     gosub_line
.error_pulled   = *
        pulb
        pula
.error          = *
        jmp     syntax_error

        code
; X on to the end of the statement, past strings. Keeps A and B.
skip_statement  = *
        psha
.next           = *
        ldaa    0,x
        beq     .done
        cmpa    #':'
        beq     .done
        inx
        cmpa    #'"'
        bne     .next
.string         = *
        ldaa    0,x
        beq     .done
        inx
        cmpa    #'"'
        bne     .string
        bra     .next
.done           = *
        pula
        rts

        code
; DATA is read by READ; running past it does nothing.
data_statement  = *
        ldx     text_ptr
        bsr     skip_statement
        jmp     statement_done

        code
; Where each of BASIC 14K's own statements starts, from TOKEN_DIM on.
more_statements = *
        dw      dim_statement, data_statement, read_statement, restore_statement
        dw      on_statement, def_statement
