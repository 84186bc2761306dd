; echo_14k.asm - a tiny firmware for the 14K layout: prints a greeting through the video
; registers, keeping the cursor word at $00FC as the 14K BASIC does, then echoes every key.

        cpu     6800
        output  scode

cursor  = $00FC
VDATA   = $8004
VCTRL   = $8005
KEYCODE = $8006
KEYSTAT = $8007

        code
        * = $C800
reset   lds     #$01FF
        ldx     #0
        stx     cursor
        ldx     #greeting
print   ldaa    0,x
        beq     keys
        jsr     putc
        inx
        bra     print
keys    ldaa    KEYSTAT         ; wait for a key
        bpl     keys
        ldaa    KEYCODE
        jsr     putc            ; the strobe takes the key
        bra     keys

putc    staa    VDATA
        ldab    #$3C
        stab    VCTRL
        ldab    #$34
        stab    VCTRL
        inc     cursor+1
        bne     putc1
        inc     cursor
putc1   rts

nmi     rti
greeting asc    "HELLO, PROTEUS"
        db      0

        * = $FFF8
        dw      nmi, nmi, nmi, reset
