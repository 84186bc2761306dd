; data_statements.asm - BASIC 14K's READ and RESTORE, which take the items of the program's
; DATA statements in turn, and DEF FN and FN, its functions of one number. data_ptr is where
; READ goes on: 0 for the program's start, else the end of the last item read (its ',', or
; the ':' or 0 that ends its statement). A function is an entry of the variables' table
; whose first name byte has FUNCTION_NAME on; its value holds the address of the text after
; its '=' and the address of its parameter's variable.

        code
; READ v [, v ...]: each variable takes the next item, a number as INPUT reads it or a
; string in quotes or not. An item that is no number for a number, or that has more after
; it, is a syntax error in the DATA's line.
read_statement  = *
        ldx     text_ptr
.variable       = *
        clr     temp_count
        jsr     assignable
        jsr     take_target
        stx     statement_x
        bsr     next_item
        jsr     skip_spaces
        tst     target_type
        bmi     .string
        jsr     read_answer_number
        bcs     data_error
        bra     .after
.string         = *
        jsr     read_item_string
.after          = *
        jsr     skip_spaces
        beq     .good
        cmpa    #','
        beq     .good
        cmpa    #':'
        bne     data_error
.good           = *
        jsr     assign_value
        stx     data_ptr
        ldx     statement_x
        ldaa    0,x
        cmpa    #','
        bne     .done
        inx
        bra     .variable
.done           = *
        jmp     statement_done

        code
; X = the next DATA item, from data_ptr on: DATA statements are found where a statement
; starts, past strings and remarks. ?OUT OF DATA when the program has no more.
next_item       = *
        ldx     data_ptr
        beq     .first
        ldaa    0,x
        cmpa    #','
        bne     .on
        inx
        rts
.first          = *
        ldx     #program_start
.record         = *
        ldaa    0,x
        bmi     .none
        inx
        inx
        inx
.statement      = *
        ldaa    0,x
        cmpa    #TOKEN_DATA
        beq     .found
        cmpa    #TOKEN_REM
        beq     .remark
        jsr     skip_statement
.on             = *
        ldaa    0,x             ; a ':' starts a statement, a 0 ends the record
        inx
        cmpa    #':'
        beq     .statement
        bra     .record
.remark         = *
        ldaa    0,x
        beq     .on
        inx
        bra     .remark
.found          = *
        inx
        rts
.none           = *
        jmp     out_of_data

        code
; ?SYNTAX ERROR for the DATA item at X, naming the DATA's line, even in direct mode.
data_error      = *
        stx     statement_x
        ldx     #program_start
.line           = *
        stx     current_line
        jsr     next_record
        ldaa    statement_x     ; on while the item is at or past the next record
        ldab    statement_x+1
        subb    walk+1
        sbca    walk
        bcc     .line
        jmp     syntax_error

        code
; RESTORE [line]: READ starts again from the program's first DATA, or from the first at
; or after the line.
restore_statement = *
        ldx     text_ptr
        ldaa    0,x
        beq     .start
        cmpa    #':'
        beq     .start
        jsr     integer_expression
        staa    line_number
        stab    line_number+1
        jsr     end_of_statement
        stx     statement_x
        jsr     find_target
        dex                     ; READ goes on after the 0 that ends the line before,
        cpx     #program_start-1 ; or from the start for the first line
        bne     .keep
        ldx     #0
.keep           = *
        stx     data_ptr
        ldx     statement_x
        jmp     statement_done
.start          = *
        clr     data_ptr
        clr     data_ptr+1
        jmp     statement_done

        code
; X at a function's name, after FN: name = it with FUNCTION_NAME, X after it. Functions
; give numbers, so a string's name is refused.
read_function_name = *
        jsr     number_name
        ldaa    name
        oraa    #FUNCTION_NAME
        staa    name
        rts

        code
; DEF FN name(parameter) = expression, in a program only: a typed line's text does not
; last. The parameter is a number's scalar, made now so that its address holds.
def_statement   = *
        ldx     current_line
        beq     .error
        ldx     text_ptr
        ldaa    0,x
        cmpa    #TOKEN_FN
        bne     .error
        inx
        bsr     read_function_name
        ldaa    name            ; the function's name waits while the parameter's is read
        psha
        ldaa    name+1
        psha
        ldaa    0,x
        cmpa    #'('
        bne     .error
        inx
        jsr     loop_variable
        jsr     make_scalar
        pula
        staa    name+1
        pula
        staa    name
        ldaa    var_ptr+1       ; and the parameter's address while the entry is made
        psha
        ldaa    var_ptr
        psha
        ldaa    0,x
        cmpa    #')'
        bne     .error
        inx
        ldaa    0,x
        cmpa    #'='
        bne     .error
        inx
        jsr     make_named
        stx     tmp
        ldx     var_ptr
        ldaa    tmp
        staa    0,x
        ldaa    tmp+1
        staa    1,x
        pula
        staa    2,x
        pula
        staa    3,x
        ldx     tmp
        jsr     skip_statement
        jmp     statement_done
.error          = *
        jmp     syntax_error

        code
; FN name(argument): the function's expression, worked out while its parameter holds the
; argument. The parameter's own value waits on the stack and comes back after, so that
; functions can use each other, and themselves.
fn_function     = *
        jsr     check_stack
        jsr     read_function_name
        jsr     find_named
        ldaa    var_ptr
        ldab    var_ptr+1
        cmpa    #zero_value>>8
        bne     .defined
        cmpb    #zero_value&$FF
        beq     .undefined
.defined        = *
        pshb                    ; the entry waits while the argument is worked out
        psha
        jsr     argument
        tst     value_type
        bmi     .mismatch
        stx     expr_x
        tsx
        ldx     0,x             ; the entry
        ldx     2,x             ; the parameter
        ldaa    4,x
        psha
        ldaa    3,x
        psha
        ldaa    2,x
        psha
        ldaa    1,x
        psha
        ldaa    0,x
        psha
        jsr     value_to_x
        ldaa    expr_x+1        ; the text after the ')'
        psha
        ldaa    expr_x
        psha
        tsx
        ldx     7,x             ; the entry
        ldx     0,x             ; the function's text
        jsr     numeric_expression
        jsr     end_of_statement
        tsx
        ldx     7,x
        ldx     2,x             ; the parameter takes its own value back
        pula
        staa    expr_x
        pula
        staa    expr_x+1
        pula
        staa    0,x
        pula
        staa    1,x
        pula
        staa    2,x
        pula
        staa    3,x
        pula
        staa    4,x
        ins                     ; the entry
        ins
        ldx     expr_x
        rts
.undefined      = *
        jmp     undefined_function
.mismatch       = *
        jmp     type_mismatch
