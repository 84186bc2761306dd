; interpreter.asm - the command loop and the statement loop. A typed line that starts with
; a line number is stored; any other line runs at once. Statements are entered by a jump
; with text_ptr just after their keyword, and jump back to statement_done with X after
; their text.

        code
ready           = *
        lds     #stack_top
        ldx     #0
        stx     current_line
        jsr     reset_frames
        jsr     restore_output
        jsr     fresh_line
        ldx     #ready_text
        jsr     put_line
next_command    = *
        ldx     #line_buffer
        jsr     read_line
        bcs     next_command
        clr     break_flag      ; an Escape from before this line is forgotten
        ldx     #line_buffer
        jsr     skip_spaces
        ldaa    0,x
        beq     next_command
        jsr     is_digit
        bcc     .direct
        jsr     read_line_number
        bcs     .direct         ; not a line number: it runs, and fails, as a command
        jsr     store_line
        bra     next_command
.direct         = *
        ldx     #line_buffer
        jsr     tokenise
        ldx     #line_buffer
        bra     execute_statement

        code
statement_done  = *
        ldaa    0,x
        beq     end_of_line
        cmpa    #':'
        bne     .error
next_in_line    = *
        inx
execute_statement = *
        if      ROM14K
        clr     temp_count      ; a statement's temporary strings end with it
        endc
        tst     KEY_STATUS
        bmi     .watch
        tst     break_flag
        bne     .watch
.run            = *
        ldaa    0,x
        beq     end_of_line
        cmpa    #':'
        beq     next_in_line
        inx
        tsta
        bmi     .keyword
        dex
        stx     text_ptr
        jmp     let_statement   ; a variable: LET left out
.watch          = *
        jsr     check_escape
        bra     .run
.keyword        = *
        cmpa    #LAST_STATEMENT
        bhi     .other
        stx     text_ptr        ; where the statement takes its text from
        asla                    ; two bytes an entry from the first token on
        staa    dispatch+1
        ldx     dispatch
        ldx     0,x
        jmp     0,x
.other          = *
        if      ROM14K
        cmpa    #TOKEN_DIM
        bcs     .error
        cmpa    #TOKEN_DEF
        bhi     .error
        stx     text_ptr
        suba    #TOKEN_DIM
        asla
        tab
        ldx     #more_statements
        jsr     x_plus_b
        ldx     0,x
        jmp     0,x
        else
        cmpa    #TOKEN_MON
        bne     .error
        jsr     end_of_statement
        jmp     monitor
        endc
.error          = *
        jmp     syntax_error

        code
end_of_line     = *
        ldx     current_line
        beq     .finished       ; a direct command is done
        jsr     next_record
        ldaa    0,x
        bmi     .finished       ; the program ran off its end
        stx     current_line
        inx
        inx
        inx
        bra     execute_statement
.finished       = *
        jmp     ready

        code
; The errors: each prints its message, with the line when a program was running, and
; goes back to READY (or to the monitor's prompt).
syntax_error    = *
        ldx     #syntax_text
        bra     error
undefined_line  = *
        ldx     #undefined_line_text
        bra     error
division_by_zero = *
        ldx     #division_text
        bra     error
out_of_memory   = *
        ldx     #memory_text
        bra     error
return_without_gosub = *
        ldx     #return_text
        bra     error
next_without_for = *
        ldx     #next_text
        bra     error
not_found       = *
        ldx     #not_found_text
        bra     error
line_too_long   = *
        ldx     #line_too_long_text
        bra     error
overflow        = *
        if      ROM14K
        ldx     answer_stack    ; an INPUT answer too big is asked for again
        bne     .answer
        endc
        ldx     #overflow_text
        bra     error
        if      ROM14K
.answer         = *
        lds     answer_stack
        ldx     #0
        stx     answer_stack
        jmp     input_redo
        endc
name_too_long   = *
        ldx     #name_too_long_text
        bra     error
        if      ROM14K
illegal_quantity = *
        ldx     #illegal_quantity_text
        bra     error
type_mismatch   = *
        ldx     #type_mismatch_text
        bra     error
string_too_long = *
        ldx     #string_too_long_text
        bra     error
bad_subscript   = *
        ldx     #bad_subscript_text
        bra     error
redimmed_array  = *
        ldx     #redimmed_text
        bra     error
out_of_data     = *
        ldx     #out_of_data_text
        bra     error
undefined_function = *
        ldx     #undefined_function_text
        bra     error
        endc
tape_error      = *
        ldx     #tape_error_text
error           = *
        lds     #stack_top
        stx     put_x
        jsr     restore_output
        jsr     fresh_line
        ldaa    #'?'
        jsr     put_char
        ldx     put_x
        jsr     put_message
        bra     stopped

        code
; Escape or STOP: the running line is named.
break_program   = *
        lds     #stack_top
        jsr     restore_output
        jsr     fresh_line
        ldx     #break_text
        jsr     put_message
stopped         = *
        jsr     put_in_line
        if      ROM14K = 0
        tst     in_monitor
        beq     .basic
        jsr     new_line
        jmp     monitor_prompt
.basic          = *
        endc
        jmp     ready

        code
; " IN n" when a program line is running.
put_in_line     = *
        ldx     current_line
        beq     .direct
        ldx     #in_text
        jsr     put_message
        ldx     current_line
        ldaa    0,x
        ldab    1,x
        jsr     put_number
.direct         = *
        rts

        code
; X must be at the end of a statement. Keeps A, B and X.
end_of_statement = *
        tst     0,x
        beq     .end
        pshb
        ldab    0,x
        cmpb    #':'
        pulb
        bne     .error
.end            = *
        rts
.error          = *
        jmp     syntax_error

        code
; Carry set when X is at a digit (or a number kept as its value).
is_digit        = *
        ldaa    0,x
        if      ROM14K
        cmpa    #NUMBER_TOKEN
        beq     .token
        endc
        suba    #'0'
        cmpa    #10
        rts
        if      ROM14K
.token          = *
        sec
        rts
        endc

        code
; X past blanks: A = the character there, Z set at the end of the text.
skip_spaces     = *
        ldaa    0,x
        cmpa    #' '
        bne     .done
        inx
        bra     skip_spaces
.done           = *
        tsta
        rts
