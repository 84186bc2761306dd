; screen14k.asm - the screen of the 14K BASIC. The video terminal draws each byte in the cell
; that the cursor word at $00FC holds at the strobe; the word is moved on only after the
; strobe, and back space, form feed, line clear and new line move it as well.

        code
; A = byte; keeps A. B and X are the caller's to save.
screen_put      = *
        cmpa    #' '
        bcs     .control
        bsr     strobe
        ldx     cursor
        cpx     #LAST_CELL
        beq     .scrolled
        inx
        stx     cursor
        rts
.scrolled       = *
        ldx     #LAST_ROW       ; a byte in the last cell scrolls the screen at once
        stx     cursor
        rts
.control        = *
        cmpa    #CR
        beq     .new_line
        cmpa    #BS
        beq     .back_space
        cmpa    #FF
        beq     .clear
        cmpa    #LINE_CLEAR
        beq     .clear_line
        bra     strobe          ; any other code goes to the terminal as it is
.new_line       = *
        psha
        ldaa    cursor
        ldab    cursor+1
        cmpa    #LAST_ROW>>8
        bne     .next_row
        cmpb    #LAST_ROW&$FF
        bcs     .next_row
        ldaa    #LF             ; on the last row the terminal scrolls, the word stays there
        bsr     strobe
        ldx     #LAST_ROW
        stx     cursor
        pula
        rts
.next_row       = *
        andb    #ROW_MASK
        addb    #SCREEN_COLUMNS
        adca    #0
        bra     .move
.back_space     = *
        ldx     cursor
        beq     .done           ; nothing before the first cell
        bsr     strobe          ; the terminal shows the cursor one cell back
        dex
        stx     cursor
.done           = *
        rts
.clear          = *
        bsr     strobe
        ldx     #0
        stx     cursor
        rts
.clear_line     = *
        bsr     strobe
        psha
        ldaa    cursor
        ldab    cursor+1
        andb    #ROW_MASK
.move           = *
        staa    screen_tmp      ; one store, so the terminal never sees half a word
        stab    screen_tmp+1
        ldx     screen_tmp
        stx     cursor
        pula
        rts

        code
; Hands A to the terminal. The strobe withdraws a waiting key, so an Escape is noted first.
strobe          = *
        jsr     note_escape
        staa    VIDEO_DATA
        ldab    #STROBE_ON
        stab    VIDEO_CONTROL
        nop
        ldab    #STROBE_OFF
        stab    VIDEO_CONTROL
        rts
