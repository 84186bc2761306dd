; screen_flood.asm - the least work a character can cost a program: characters sent
; straight through the video registers in a tight loop, the cursor word at $00FC kept the
; way the 14K BASIC keeps it (the terminal scrolls when a character lands in the last cell,
; the word then moves to the start of the last row). Once the screen is full, every 64th
; character scrolls it.
; Code at $0200, interrupts masked.

        cpu     6800
        output  scode

cursor  = $00FC                 ; the firmware's cursor word, high byte first
char    = $0040                 ; next character, $20-$7F
VDATA   = $8004
VCTRL   = $8005

        code
        * = $0200
start   sei
        lds     #$01FF
        ldx     #0
        stx     cursor
        ldaa    #$20
        staa    char
next    ldaa    char
        staa    VDATA
        ldab    #$3C            ; strobe
        stab    VCTRL
        nop                     ; the pulse lasts a little
        ldab    #$34
        stab    VCTRL
        ldx     cursor          ; advance the cursor word
        inx
        cpx     #1024
        bne     keep
        ldx     #960
keep    stx     cursor
        inca                    ; next printable character
        cmpa    #$80
        bne     store
        ldaa    #$20
store   staa    char
        bra     next
