; keyboard.asm - the one routine that reads keys, at addresses the keyboard simulation relies
; on in both images: the read at KEY_READ_AT and the wait loop at KEY_WAIT_AT. The simulation
; waits for the loop, puts a key in the registers and goes on at the read, which must then do
; what the loop does when it finds a key. Also the Escape watch of running programs.

        code
        if      * <> KEY_ROUTINE_AT
        fail    "the key routine must start at KEY_ROUTINE_AT"
        endc
; A = the next key. Keeps B and X.
get_key         = *
        bra     key_wait
key_read        = *             ; KEY_READ_AT
        ldaa    KEY_CODE
        bra     key_taken
key_wait        = *             ; KEY_WAIT_AT
        tst     KEY_STATUS
        bpl     key_wait
        bra     key_read
key_taken       = *
        clr     KEY_STATUS      ; taken once, even when it is not echoed
        tst     printer_only    ; the keyboard is off while only the printer listens
        bne     key_wait
        rts

        code
; A strobe withdraws a waiting key, so the screen routines call this first: an Escape
; waiting is remembered for the running program. Keeps A and X.
note_escape     = *
        tst     KEY_STATUS
        bpl     .none
        ldab    KEY_CODE
        cmpb    #ESC
        bne     .none
        stab    break_flag
.none           = *
        rts

        code
; Stops the running program or listing with BREAK when Escape is waiting or was seen. Other
; keys stay where they are for KEY and INPUT. Keeps X.
check_escape    = *
        tst     KEY_STATUS
        bpl     .seen
        ldaa    KEY_CODE
        cmpa    #ESC
        bne     .seen
        clr     KEY_STATUS
        bra     .stop
.seen           = *
        tst     break_flag
        beq     .go_on
.stop           = *
        clr     break_flag
        tst     printer_only    ; the keyboard is off
        bne     .go_on
        jmp     break_program
.go_on          = *
        rts
