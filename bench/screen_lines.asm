; screen_lines.asm - text lines printed the way the 14K BASIC prints a listing: a character
; routine that saves its register, strobes the video registers with a short pulse, keeps
; the cursor word at $00FC, and on a carriage return moves the word to the next row, or on
; the last row sends a line feed so the terminal scrolls and puts the word at the start of
; the last row. The text repeats forever, so the screen scrolls at every line.
; Code at $0200, interrupts masked.

        cpu     6800
        output  scode

cursor  = $00FC                 ; the firmware's cursor word, high byte first
textptr = $0040                 ; next character of the text
VDATA   = $8004
VCTRL   = $8005
CR      = $0D
LF      = $0A

        code
        * = $0200
start   sei
        lds     #$01FF
        ldx     #0
        stx     cursor
again   ldx     #text
next    ldaa    0,x
        beq     again
        inx
        stx     textptr
        jsr     putc
        ldx     textptr
        bra     next

; putc: A is the character to show
putc    pshb
        cmpa    #CR
        beq     newline
        jsr     strobe
        ldx     cursor          ; the word moves on after the strobe
        inx
        cpx     #1024
        bne     putc1
        ldx     #960            ; the terminal scrolled at the last cell
putc1   stx     cursor
        pulb
        rts

newline ldx     cursor
        cpx     #960
        bcs     nextrow
        ldaa    #LF             ; last row: the terminal scrolls
        jsr     strobe
        ldx     #960
        stx     cursor
        pulb
        rts
nextrow ldaa    cursor+1        ; start of the next row
        anda    #$C0
        adda    #$40
        staa    cursor+1
        ldaa    cursor
        adca    #0
        staa    cursor
        pulb
        rts

; strobe: hands A to the terminal with a pulse of a few cycles
strobe  staa    VDATA
        ldab    #$3C
        stab    VCTRL
        ldab    #3
pulse   decb
        bne     pulse
        ldab    #$34
        stab    VCTRL
        rts

text    asc     "10 REM TABLE OF SQUARES AND CUBES"
        db      CR
        asc     "20 FOR I=1 TO 100"
        db      CR
        asc     "30 PRINT I;\" SQUARED IS \";I*I;\", CUBED IS \";I*I*I"
        db      CR
        asc     "40 IF I/10*10=I THEN PRINT \"----\""
        db      CR
        asc     "50 NEXT I"
        db      CR
        asc     "60 END"
        db      CR
        db      0
