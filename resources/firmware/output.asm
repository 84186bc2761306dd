; output.asm - everything BASIC prints goes through put_char to the screen, the printer or
; both, as the statement's channel says; it also keeps the column for PRINT's commas.

TO_SCREEN       = 1             ; bits of out_device
TO_PRINTER      = 2

        code
; A = byte. Keeps A, B and X.
put_char        = *
        pshb
        stx     out_x
        ldab    out_device
        bitb    #TO_SCREEN
        beq     .printer
        jsr     screen_put
.printer        = *
        ldab    out_device
        bitb    #TO_PRINTER
        beq     .column
        staa    PRINTER_DATA    ; lines end with CR, as the printer expects
.column         = *
        cmpa    #' '
        bcs     .control
        inc     out_column
        ldab    out_column
        cmpb    #SCREEN_COLUMNS
        bne     .done
        bra     .line_start     ; a full row: the next character starts the next one
.control        = *
        cmpa    #CR
        beq     .line_start
        cmpa    #FF
        beq     .line_start
        cmpa    #LINE_CLEAR
        beq     .line_start
        cmpa    #BS
        bne     .done
        tst     out_column
        beq     .done
        dec     out_column
        bra     .done
.line_start     = *
        clr     out_column
.done           = *
        ldx     out_x
        pulb
        rts

        code
new_line        = *
        psha
        ldaa    #CR
        bsr     put_char
        pula
        rts

        code
; A new line unless the output stands at the start of one. Keeps A.
fresh_line      = *
        tst     out_column
        bne     new_line
        rts

        code
; The screen, or nothing after #2 until the panic button.
restore_output  = *
        ldaa    #TO_SCREEN
        tst     printer_only
        beq     .set
        clra
.set            = *
        staa    out_device
        rts

        code
; X = text ended by 0. Keeps X.
put_message     = *
        stx     put_x
.next           = *
        ldaa    0,x
        beq     .done
        bsr     put_char
        inx
        bra     .next
.done           = *
        ldx     put_x
        rts

        code
put_line        = *
        bsr     put_message
        bra     new_line

        code
; A:B as a signed number, without blanks. Keeps X.
put_number      = *
        tsta
        bpl     put_unsigned
        psha
        ldaa    #'-'
        bsr     put_char
        pula
        nega
        negb
        sbca    #0
; A:B as an unsigned number. Keeps X.
put_unsigned    = *
        stx     put_x
        staa    number
        stab    number+1
        clr     digit_started
        ldx     #powers_of_ten
.power          = *
        ldab    #'0'
.count          = *
        ldaa    number+1        ; take the power away while it fits
        suba    1,x
        staa    tmp
        ldaa    number
        sbca    0,x
        bcs     .digit
        staa    number
        ldaa    tmp
        staa    number+1
        incb
        bra     .count
.digit          = *
        inx
        inx
        cpx     #powers_end
        beq     .show           ; the units always show
        tst     digit_started
        bne     .show
        cmpb    #'0'
        beq     .power          ; no leading zeros
.show           = *
        inc     digit_started
        tba
        jsr     put_char
        cpx     #powers_end
        bne     .power
        ldx     put_x
        rts

        code
powers_of_ten   = *
        dw      10000, 1000, 100, 10, 1
powers_end      = *
