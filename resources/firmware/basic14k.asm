; basic14k.asm - the TOLVEX open BASIC 14K, the ROM image for $C800-$FFFF. The key routine
; sits at its fixed addresses; the rest follows in any order.

        cpu     6800
        output  scode

ROM14K          = 1
        include hardware.asm
        include ram.asm

        code
        *       = $C800
        include statement_table.asm
        include start.asm
        include screen14k.asm
        include line_editor.asm
        if      * > KEY_READ_AT-2
        fail    "the code before the key routine runs into it"
        endc
        *       = KEY_READ_AT-2
        include keyboard.asm
        include output.asm
        include interpreter.asm
        include tokens.asm
        include program.asm
        include expression.asm
        include arithmetic.asm
        include simple_statements.asm
        include print_input.asm
        include control.asm
        include list.asm
        include tape.asm
        include messages.asm

        code
        *       = $FFF8
        dw      irq_tick, swi_warm_start, nmi_warm_start, cold_reset
