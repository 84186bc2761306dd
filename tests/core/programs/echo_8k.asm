; echo_8k.asm - a tiny firmware for the 8K layout: the terminal counts cells itself, so
; printing is only the register protocol; then it echoes every key.

        cpu     6800
        output  scode

VDATA   = $8004
VCTRL   = $8005
KEYCODE = $8006
KEYSTAT = $8007

        code
        * = $C000
reset   lds     #$00FF
        ldx     #greeting
print   ldaa    0,x
        beq     keys
        jsr     putc
        inx
        bra     print
keys    ldaa    KEYSTAT
        bpl     keys
        ldaa    KEYCODE
        jsr     putc
        bra     keys

putc    staa    VDATA
        ldab    #$3C
        stab    VCTRL
        ldab    #$34
        stab    VCTRL
        rts

greeting asc    "HELLO, PROTEUS"
        db      0

        * = $F800
nmi     rti

        * = $FFF8
        dw      nmi, nmi, nmi, reset
