; print_input.asm - PRINT with its channels, and INPUT. "#3," sends one statement's output
; to the screen and the printer; "#2," to the printer only, and the screen and keyboard stay
; off until the panic button.

        code
; X at an optional "#n,": sets out_device for the statement.
channel_prefix  = *
        ldaa    0,x
        cmpa    #'#'
        bne     .none
        ldaa    1,x
        ldab    2,x
        cmpb    #','
        bne     .error
        inx
        inx
        inx
        ldab    #TO_SCREEN|TO_PRINTER
        cmpa    #'3'
        beq     .set
        cmpa    #'2'
        bne     .error
        ldab    #TO_PRINTER
        stab    printer_only
.set            = *
        tst     printer_only
        beq     .screen_on
        andb    #TO_PRINTER
.screen_on      = *
        stab    out_device
.none           = *
        rts
.error          = *
        jmp     syntax_error

        code
; Blanks on to the next column that is a multiple of 8, for PRINT's comma. Keeps B and X.
next_tab_stop   = *
        ldaa    #' '
        jsr     put_char
        ldaa    out_column
        anda    #7
        bne     next_tab_stop
        rts

        code
; INPUT ["prompt";] variable [, variable ...]: one answer holds the values, separated by
; commas. The list is checked before the question; an answer with too few or too many
; values, or one that is not a number that fits, gets ?REDO and the question again. Escape
; stops the program.
input_statement = *
        ldx     text_ptr
        ldaa    0,x
        cmpa    #'"'
        bne     .no_prompt
        inx
        stx     prompt_ptr
.skip           = *
        ldaa    0,x
        beq     .error
        inx
        cmpa    #'"'
        bne     .skip
        ldaa    0,x
        inx
        cmpa    #';'
        beq     .variables
.error          = *
        jmp     syntax_error
.no_prompt      = *
        clr     prompt_ptr
        clr     prompt_ptr+1
.variables      = *
        stx     frame_text      ; the list
.check          = *
        jsr     input_variable
        ldaa    0,x
        cmpa    #','
        bne     .listed
        inx
        bra     .check
.listed         = *
        jsr     end_of_statement
.ask            = *
        ldx     prompt_ptr
        beq     .question
.prompt         = *
        ldaa    0,x
        inx
        cmpa    #'"'
        beq     .question
        jsr     put_char
        bra     .prompt
.question       = *
        ldaa    #'?'
        jsr     put_char
        ldaa    #' '
        jsr     put_char
        ldx     #input_buffer
        jsr     read_line
        bcs     .escape
        ldx     #input_buffer
        stx     answer_ptr
        ldx     frame_text
.value          = *
        jsr     input_variable
        stx     statement_x
        ldx     answer_ptr
        jsr     input_answer
        bcs     .redo
        ldab    0,x             ; after the value: a comma when the list goes on
        inx
        stx     answer_ptr
        ldx     statement_x
        ldaa    0,x
        inx
        cmpa    #','
        bne     .last
        cmpb    #','
        beq     .value
        bra     .redo
.last           = *
        tstb
        bne     .redo
        dex
        jmp     statement_done
.redo           = *
input_redo      = *             ; BASIC 14K's ?OVERFLOW ERROR in an answer comes here too
        ldx     #redo_text
        jsr     put_line
        jmp     .ask
.escape         = *
        jmp     break_program

        if      ROM14K = 0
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
        cmpa    #'"'
        beq     .string
        cmpa    #TOKEN_CHR
        beq     .chr
        jsr     expression
        jsr     put_number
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
.string         = *
        inx
.in_string      = *
        ldaa    0,x
        beq     .item
        inx
        cmpa    #'"'
        beq     .item
        jsr     put_char
        bra     .in_string
.chr            = *
        inx                     ; the code goes out as it is
        jsr     argument
        tba
        jsr     put_char
        bra     .item
.end_line       = *
        jsr     new_line
.done           = *
        jsr     restore_output
        jmp     statement_done

        code
; INPUT's variable at X, found and made ready for its value; X after it.
input_variable  = variable_address

; X at an answer: its value into the variable; X after it and the blanks that follow; carry
; set when it is not a number that fits.
input_answer    = *
        bsr     read_answer
        bcs     .done
        jsr     store_variable
.done           = *
        rts

        code
; X at an answer: carry clear, A:B = its number (decimal or $hex, maybe negative, blanks
; around it) and X after the blanks that follow; carry set when it is not a number that fits.
read_answer     = *
        jsr     skip_spaces
        clr     input_sign
        cmpa    #'-'
        bne     .unsigned
        inc     input_sign
        inx
.unsigned       = *
        ldaa    0,x
        cmpa    #'$'
        beq     .hex
        suba    #'0'
        cmpa    #9
        bhi     .bad
        jsr     read_decimal
        bcs     .bad
        tst     input_sign
        bne     .end
        tsta
        bmi     .bad            ; 32768 only with a minus
        bra     .end
.hex            = *
        inx
        jsr     read_hex
        bcs     .bad
.end            = *
        jsr     skip_spaces     ; the number waits in `number`
        ldaa    number
        ldab    number+1
        tst     input_sign
        beq     .good
        jsr     negate
.good           = *
        clc
        rts
.bad            = *
        sec
        rts
        endc
