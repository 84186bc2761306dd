; control.asm - the statements that choose what runs next: IF, GOTO, GOSUB and RETURN, FOR
; and NEXT, RUN, END, STOP, REM and NEW. GOSUB and FOR keep frames below ram_top:
;   GOSUB: GOSUB_MARK, text after the GOSUB, its line record
;   FOR:   FOR_MARK, variable, limit, step, text after the FOR, its line record (BASIC
;          14K's own FOR and NEXT keep a variable's address and numbers of 5 bytes)

GOSUB_MARK      = 'G'
GOSUB_FRAME     = 5             ; bytes
FOR_MARK        = 'F'
        if      ROM14K
FOR_FRAME       = 17            ; the limit and the step take 5 bytes each
        else
FOR_FRAME       = 10
        endc

        code
        if      ROM14K = 0
if_statement    = *
        ldx     text_ptr
        jsr     expression
        staa    tmp
        orab    tmp             ; B = 0 when false
        endc
; B = 0 when IF's condition is false, X after it: THEN or GOTO and what follows.
if_outcome      = *
        ldaa    0,x
        cmpa    #TOKEN_THEN
        beq     .then
        cmpa    #TOKEN_GOTO
        bne     .error
.then           = *
        inx
        stx     text_ptr        ; for the statement that may follow
        tstb
        beq     rem_statement   ; false: the rest of the line is skipped
        jsr     is_digit
        bcs     goto_statement
        jmp     execute_statement
.error          = *
        jmp     syntax_error

        code
rem_statement   = *
        ldx     text_ptr
.skip           = *
        tst     0,x
        beq     .end
        inx
        bra     .skip
.end            = *
        jmp     end_of_line

        code
goto_statement  = *
        ldx     text_ptr
        bsr     line_argument
jump_to_record  = *             ; X = the record to go on with
        stx     current_line
        inx
        inx
        inx
        jmp     execute_statement

        code
; The line number at X: X = its record.
line_argument   = *
        jsr     integer_expression
        staa    line_number
        stab    line_number+1
        jsr     end_of_statement
        jmp     find_target

        code
gosub_statement = *
        ldx     text_ptr
        jsr     integer_expression
        staa    line_number
        stab    line_number+1
        jsr     end_of_statement
gosub_line      = *             ; line_number set, X after the statement
        stx     frame_text
        jsr     find_target
        stx     frame_line      ; the record to go to, for now
        ldab    #GOSUB_FRAME
        bsr     push_frame
        ldaa    #GOSUB_MARK
        staa    0,x
        ldaa    frame_text
        staa    1,x
        ldaa    frame_text+1
        staa    2,x
        ldaa    current_line
        staa    3,x
        ldaa    current_line+1
        staa    4,x
        ldx     frame_line
        bra     jump_to_record

        code
return_statement = *
        ldx     text_ptr
        jsr     end_of_statement
.frame          = *
        ldx     control_sp
        cpx     ram_top
        beq     .none
        ldaa    0,x
        cmpa    #GOSUB_MARK
        beq     .found
        ldab    #FOR_FRAME      ; loops left inside the subroutine end with it
        bsr     pop_frame
        bra     .frame
.found          = *
        ldaa    3,x
        staa    current_line
        ldaa    4,x
        staa    current_line+1
        ldab    #GOSUB_FRAME
        bsr     pop_frame
        ldx     1,x
        jmp     statement_done
.none           = *
        jmp     return_without_gosub

        code
; B = size: X = a new frame below the others, or ?OUT OF MEMORY when the program is in the
; way.
push_frame      = *
        if      ROM14K
        stab    tmp+1           ; the frames have FRAME_ROOM of their own, above the strings
        ldaa    control_sp
        ldab    control_sp+1
        subb    tmp+1
        sbca    #0
        cmpa    string_top
        bcs     .full
        bne     .room
        cmpb    string_top+1
        bcs     .full
.room           = *
        staa    control_sp
        stab    control_sp+1
        else
        pshb
        clra
        jsr     room_for
        pulb
        bcs     .full
        ldaa    control_sp
        negb
        addb    control_sp+1
        adca    #$FF
        staa    control_sp
        stab    control_sp+1
        endc
        ldx     control_sp
        rts
.full           = *
        jmp     out_of_memory

        code
; B = size: drops the frame at control_sp. Keeps X.
pop_frame       = *
        addb    control_sp+1
        stab    control_sp+1
        bcc     .done
        inc     control_sp
.done           = *
        rts

        if      ROM14K = 0
        code
for_statement   = *
        ldx     text_ptr
        jsr     variable_address
        jsr     assign
        ldaa    0,x
        cmpa    #TOKEN_TO
        bne     .error
        inx
        jsr     expression
        staa    for_limit
        stab    for_limit+1
        ldaa    0,x
        cmpa    #TOKEN_STEP
        bne     .step_one
        inx
        jsr     expression
        bra     .step
.step_one       = *
        clra
        ldab    #1
.step           = *
        staa    for_step
        stab    for_step+1
        stx     frame_text
        ldx     control_sp      ; a loop on the same variable starts afresh
.look           = *
        cpx     ram_top
        beq     .new_frame
        ldaa    0,x
        cmpa    #FOR_MARK
        bne     .new_frame      ; loops outside the subroutine are left alone
        ldab    #FOR_FRAME
        ldaa    1,x
.past           = *
        inx
        decb
        bne     .past
        cmpa    var_ptr+1
        bne     .look
        stx     control_sp      ; that loop and the ones inside it end
.new_frame      = *
        ldab    #FOR_FRAME
        bsr     push_frame
        ldaa    #FOR_MARK
        staa    0,x
        ldaa    var_ptr+1
        staa    1,x
        ldaa    for_limit
        staa    2,x
        ldaa    for_limit+1
        staa    3,x
        ldaa    for_step
        staa    4,x
        ldaa    for_step+1
        staa    5,x
        ldaa    frame_text
        staa    6,x
        ldaa    frame_text+1
        staa    7,x
        ldaa    current_line
        staa    8,x
        ldaa    current_line+1
        staa    9,x
        ldx     frame_text
        jmp     statement_done
.error          = *
        jmp     syntax_error

        code
next_statement  = *
        ldx     text_ptr
        clr     next_var        ; 0: the innermost loop
        ldaa    0,x
        cmpa    #'A'
        bcs     .find
        cmpa    #'Z'
        bhi     .find
        jsr     variable_address
        ldaa    var_ptr+1
        staa    next_var
.find           = *
        jsr     end_of_statement
        stx     frame_text
.frame          = *
        ldx     control_sp
        cpx     ram_top
        beq     .none
        ldaa    0,x
        cmpa    #FOR_MARK
        bne     .none
        ldaa    next_var
        beq     .this
        cmpa    1,x
        beq     .this
        ldab    #FOR_FRAME      ; an inner loop left unfinished ends
        jsr     pop_frame
        bra     .frame
.none           = *
        jmp     next_without_for
.this           = *
        ldaa    1,x
        staa    var_ptr+1
        stx     frame_line
        ldx     var_ptr
        ldaa    0,x
        ldab    1,x
        ldx     frame_line
        addb    5,x
        adca    4,x
        bvs     .finished       ; past the largest or smallest number
        jsr     store_variable
        tst     4,x
        bmi     .down
        staa    tmp             ; counting up: go on while the variable <= limit
        stab    tmp+1
        ldaa    2,x
        ldab    3,x
        subb    tmp+1
        sbca    tmp
        bge     .again
        bra     .finished
.down           = *
        subb    3,x             ; counting down: go on while the variable >= limit
        sbca    2,x
        bge     .again
.finished       = *
        ldab    #FOR_FRAME
        jsr     pop_frame
        ldx     frame_text
        jmp     statement_done
.again          = *
        ldaa    8,x
        staa    current_line
        ldaa    9,x
        staa    current_line+1
        ldx     6,x
        jmp     statement_done

        endc

        code
; The line number, or nothing, is checked before the variables are cleared.
run_statement   = *
        ldx     text_ptr
        jsr     is_digit
        bcc     .from_start
        jsr     integer_expression
        staa    line_number
        stab    line_number+1
        jsr     end_of_statement
        bsr     .fresh
        clr     current_line    ; the search starts from the first line
        clr     current_line+1
        jsr     find_target
        jmp     jump_to_record
.from_start     = *
        jsr     end_of_statement
        bsr     .fresh
        ldx     #program_start
        tst     0,x
        bmi     .none
        jmp     jump_to_record
.none           = *
        jmp     ready
.fresh          = *
        clr     break_flag
        jmp     clear_variables

        code
end_statement   = *
        bsr     nothing_after
        jmp     ready

        code
stop_statement  = *
        bsr     nothing_after
        ldx     current_line
        beq     end_statement
        jmp     break_program

        code
new_statement   = *
        bsr     nothing_after
        jsr     new_program
        jmp     ready

        code
; For the statements that take no argument: ?SYNTAX ERROR when text follows the keyword.
nothing_after   = *
        ldx     text_ptr
        jmp     end_of_statement
