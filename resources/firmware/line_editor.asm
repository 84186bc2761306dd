; line_editor.asm - typing a line: every key comes from get_key and is echoed; Backspace
; takes the last character back, Escape abandons the line, Return enters it.

        code
; X = a buffer of LINE_LENGTH+1 bytes. Carry clear: the line is there, ended by 0. Carry
; set: the line was abandoned. A line with more than LINE_LENGTH characters is refused with
; ?LINE TOO LONG: one character over is taken, so Return can tell, and the rest ignored.
read_line       = *
        stx     line_ptr
        clrb                    ; characters so far
.key            = *
        jsr     get_key
        cmpa    #CR
        beq     .enter
        cmpa    #BS
        beq     .rub_out
        cmpa    #ESC
        beq     .abandon
        cmpa    #' '
        bcs     .key            ; other control keys mean nothing here
        cmpb    #LINE_LENGTH+1
        beq     .key            ; over the length already
        ldx     line_ptr
        staa    0,x
        inx
        stx     line_ptr
        incb
        jsr     put_char
        bra     .key
.rub_out        = *
        tstb
        beq     .key
        decb
        ldx     line_ptr
        dex
        stx     line_ptr
        ldaa    #BS
        jsr     put_char
        ldaa    #' '
        jsr     put_char
        ldaa    #BS
        jsr     put_char
        bra     .key
.enter          = *
        ldaa    ticks+1         ; the moment of Return stirs the random numbers
        eora    rnd_seed+1
        staa    rnd_seed+1
        jsr     new_line
        cmpb    #LINE_LENGTH+1
        beq     .too_long
        ldx     line_ptr
        clr     0,x
        clc
        rts
.too_long       = *
        jmp     line_too_long
.abandon        = *
        jsr     new_line
        sec
        rts
