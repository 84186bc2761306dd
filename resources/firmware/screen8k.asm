; screen8k.asm - the screen of the 8K BASIC. The video terminal counts the cells itself: it
; moves on one cell before each byte, control codes included, from cell 0 after a power
; cycle. The firmware follows it in `cell` and moves it by sending bytes: blanks to the end
; of a row for a new line, and 0 bytes, which draw nothing, to go round the screen to a cell
; behind it.

        code
; A = byte; keeps A. B and X are the caller's to save.
screen_put      = *
        cmpa    #' '
        bcs     .control
        bsr     put_cell
        ldx     cell
        cpx     #LAST_CELL
        bne     .done
        psha                    ; the terminal scrolled: go round to the new bottom row
        ldx     #LAST_ROW-1
        bra     .go_round
.control        = *
        cmpa    #CR
        beq     .new_line
        cmpa    #BS
        beq     .back_space
        cmpa    #FF
        beq     .clear
        cmpa    #LINE_CLEAR
        beq     .clear_line
        bra     put_cell        ; counted like any byte
.new_line       = *
        psha                    ; blanks up to the end of the row
        ldaa    #' '
.blank          = *
        bsr     screen_put
        ldab    cell+1
        andb    #SCREEN_COLUMNS-1
        cmpb    #SCREEN_COLUMNS-1
        bne     .blank
        pula
.done           = *
        rts
.back_space     = *
        psha                    ; the next byte goes where the last one went
        ldx     cell
        dex
        cpx     #$FFFF
        bne     .go_round
        ldx     #LAST_CELL
        bra     .go_round
.clear          = *
        bsr     put_cell
        psha
        ldx     #LAST_CELL      ; the next byte lands in cell 0
        bra     .go_round
.clear_line     = *
        bsr     put_cell
        psha
        ldaa    cell            ; the next byte lands at the start of the row
        ldab    cell+1
        andb    #ROW_MASK
        subb    #1
        sbca    #0
        anda    #LAST_CELL>>8
        staa    zero_target
        stab    zero_target+1
        bra     .run
.go_round       = *
        stx     zero_target
.run            = *
        bsr     zero_run
        pula
        rts

        code
; Hands A to the terminal, which puts it in the next cell. `cell_next` tells a warm start
; where a strobe that it interrupted has put its byte.
put_cell        = *
        jsr     note_escape     ; the strobe withdraws a waiting key
        ldx     cell
        inx
        cpx     #SCREEN_CELLS
        bne     .counted
        ldx     #0
.counted        = *
        stx     cell_next
        staa    VIDEO_DATA
        ldab    #STROBE_ON
        stab    VIDEO_CONTROL
        stx     cell
        ldab    #STROBE_OFF
        stab    VIDEO_CONTROL
        rts

        code
; Sends 0 bytes until the terminal stands on zero_target.
zero_run        = *
        clrb
        stab    VIDEO_DATA
        ldx     cell
.next           = *
        cpx     zero_target
        beq     .done
        inx
        cpx     #SCREEN_CELLS
        bne     .counted
        ldx     #0
.counted        = *
        stx     cell_next
        tst     KEY_STATUS
        bmi     .key
.strobe         = *
        ldab    #STROBE_ON
        stab    VIDEO_CONTROL
        stx     cell
        ldab    #STROBE_OFF
        stab    VIDEO_CONTROL
        bra     .next
.key            = *
        jsr     note_escape
        bra     .strobe
.done           = *
        rts
