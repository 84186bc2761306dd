; start.asm - the cold start (RESET), the warm start (NMI, the panic button, and SWI) and the
; IRQ tick that TI counts.

        code
cold_reset      = *
        lds     #stack_top
        ldaa    #STROBE_OFF
        staa    VIDEO_CONTROL
        if      ROM14K = 0
        ldx     #0              ; the power cycle put the display controller on cell 0
        stx     cell
        stx     cell_next
        endc

        code
; The monitor's B comes in here too, with the screen wherever it is.
cold_start      = *
        lds     #stack_top
        clr     KEY_STATUS      ; the I/O page comes up as $FF, which is no key
        ldx     #0
        stx     ticks
        stx     var_ptr
        stx     value_ptr
        ldx     #statement_table
        stx     dispatch
        clr     record_size
        clr     printer_only
        clr     in_monitor
        clr     break_flag
        clr     out_column
        if      ROM14K
        clr     fp_keep
        clr     answer_stack
        clr     answer_stack+1
        ldaa    #operator_classes>>8
        staa    class_ptr
        endc
        ldx     #$ACE1          ; any seed but 0
        stx     rnd_seed
        jsr     find_ram_top
        jsr     new_program
        jsr     restore_output
        cli
        ldaa    #FF
        jsr     put_char
        ldx     #banner_text
        jsr     put_line
        jsr     free_bytes
        jsr     put_number
        ldx     #bytes_free_text
        jsr     put_line
        jmp     ready

        code
; 32 KiB are fitted when the first byte above 16 KiB keeps what is written there; with 16 KiB
; it reads 0.
find_ram_top    = *
        ldx     #RAM_32K_END
        ldaa    #$55
        staa    RAM_16K_END
        cmpa    RAM_16K_END
        bne     .small
        ldaa    #$AA
        staa    RAM_16K_END
        cmpa    RAM_16K_END
        beq     .found
.small          = *
        ldx     #RAM_16K_END
.found          = *
        clr     RAM_16K_END
        stx     ram_top
        rts

; The panic button jumps here without stacking anything, maybe in the middle of a strobe.
nmi_warm_start  = *
swi_warm_start  = *
        lds     #stack_top
        if      ROM14K
        ldaa    cursor          ; keep the cursor word on the screen
        cmpa    #SCREEN_CELLS>>8
        bcs     .cursor_ok
        ldx     #LAST_ROW
        stx     cursor
.cursor_ok      = *
        else
        ldaa    VIDEO_CONTROL   ; a strobe was under way: its byte has landed
        cmpa    #STROBE_ON
        bne     .cell_ok
        ldx     cell_next
        stx     cell
.cell_ok        = *
        endc
        ldaa    #STROBE_OFF
        staa    VIDEO_CONTROL
        clr     KEY_STATUS
        clr     printer_only    ; screen and keyboard back on
        clr     in_monitor
        clr     break_flag
        if      ROM14K
        clr     fp_keep         ; a conversion broken off leaves the rounding as it was
        endc
        jsr     restore_output
        cli
        jmp     ready

        code
irq_tick        = *
        ldx     ticks
        inx
        cpx     #$8000
        bne     .keep
        ldx     #0
.keep           = *
        stx     ticks
        rti
