; keys_14k.asm - a firmware for the 14K layout that only collects keys: its key routine
; sits at the fixed points the keyboard simulation relies on, and every key it reads is
; appended to a buffer from $1000, with its end pointer at $0080.

        cpu     6800
        output  scode

KEYCODE = $8006
KEYSTAT = $8007
keyend  = $0080
BUFFER  = $1000

        code
        * = $C800
reset   lds     #$01FF
        clr     KEYSTAT         ; the power cycle leaves the flag up
        ldx     #BUFFER
        stx     keyend
        jmp     keywait

        * = $C9C8
keyread ldaa    KEYCODE         ; the key is here: take it
        bra     gotkey
keywait ldab    KEYSTAT         ; loop while no key is waiting
        bpl     keywait
        bra     keyread
gotkey  clr     KEYSTAT
        ldx     keyend
        staa    0,x
        inx
        stx     keyend
        bra     keywait

nmi     rti

        * = $FFF8
        dw      nmi, nmi, nmi, reset
