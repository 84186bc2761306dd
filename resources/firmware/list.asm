; list.asm - LIST [#n,] [from][-[to]]: the lines with their keywords spelt out, a blank after
; the line number and around the keywords of statements, none around functions.

        code
list_statement  = *
        ldx     text_ptr
        jsr     channel_prefix
        clr     line_number
        clr     line_number+1
        ldaa    #LAST_LINE>>8
        ldab    #LAST_LINE&$FF
        staa    list_last
        stab    list_last+1
        jsr     is_digit
        bcc     .range
        jsr     read_number
        staa    line_number
        stab    line_number+1
        staa    list_last
        stab    list_last+1
.range          = *
        ldaa    0,x
        cmpa    #'-'
        bne     .go
        inx
        ldaa    #LAST_LINE>>8
        ldab    #LAST_LINE&$FF
        staa    list_last
        stab    list_last+1
        jsr     is_digit
        bcc     .go
        jsr     read_number
        staa    list_last
        stab    list_last+1
.go             = *
        jsr     end_of_statement
        stx     list_x
        ldx     current_line
        stx     frame_line      ; a break names the line being listed
        jsr     find_line
.line           = *
        ldaa    0,x
        bmi     .end
        cmpa    list_last
        bhi     .end
        bcs     .show
        ldab    1,x
        cmpb    list_last+1
        bhi     .end
.show           = *
        stx     current_line
        jsr     check_escape
        bsr     list_line
        jsr     next_record
        bra     .line
.end            = *
        ldx     frame_line
        stx     current_line
        jsr     restore_output
        ldx     list_x
        jmp     statement_done

        code
; Prints the record at X as a line. Keeps X.
list_line       = *
        stx     list_record
        ldaa    0,x
        ldab    1,x
        jsr     put_number
        ldaa    #' '
        jsr     put_char
        clr     list_spacing
        ldx     list_record
        inx
        inx
        inx
.byte           = *
        ldaa    0,x
        beq     .done
        inx
        tsta
        bmi     .keyword
        jsr     put_char
        clr     list_spacing    ; no blank before a keyword after ':'
        cmpa    #':'
        beq     .byte
        inc     list_spacing
        cmpa    #'"'
        bne     .byte
.string         = *
        ldaa    0,x
        beq     .done
        inx
        jsr     put_char
        cmpa    #'"'
        bne     .string
        bra     .byte
.keyword        = *
        if      ROM14K
        cmpa    #NUMBER_TOKEN
        beq     .number
        endc
        stx     list_text
        cmpa    #FIRST_FUNCTION
        bcs     .statement
        cmpa    #LAST_FUNCTION
        bhi     .statement
        if      ROM14K
        cmpa    #TOKEN_MON      ; the statements and operators among the functions
        bcs     .function
        cmpa    #TOKEN_FN
        bcs     .statement
.function       = *
        endc
        jsr     put_keyword     ; functions stand without blanks
        ldx     list_text
        ldaa    #1
        staa    list_spacing
        bra     .byte
.statement      = *
        tst     list_spacing
        beq     .word
        psha
        ldaa    #' '
        jsr     put_char
        pula
.word           = *
        psha
        jsr     put_keyword
        pula
        ldx     list_text
        cmpa    #TOKEN_REM
        beq     .remark
        ldab    #1
        stab    list_spacing
        if      ROM14K
        cmpa    #TOKEN_DATA     ; DATA's text keeps the blanks it was typed with
        beq     .byte
        endc
        ldaa    0,x             ; a blank after it unless the statement ends there
        beq     .byte
        cmpa    #':'
        beq     .byte
        ldaa    #' '
        jsr     put_char
        clr     list_spacing
        bra     .byte
.remark         = *
        ldaa    0,x             ; the remark with its blanks
        beq     .done
        inx
        jsr     put_char
        bra     .remark
.done           = *
        jsr     new_line
        ldx     list_record
        rts
        if      ROM14K
.number         = *
        dex                     ; its digits again
        jsr     read_decimal
        jsr     put_number
        ldaa    #1
        staa    list_spacing
        jmp     .byte
        endc
