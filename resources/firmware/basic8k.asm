; basic8k.asm - the TOLVEX open BASIC 8K with its monitor, the ROM image for $C000-$FFFF:
; BASIC at $C000-$DFFF with the key routine at its fixed addresses, the monitor at $F800.
; $E000-$F7FF is never on the bus and stays unprogrammed.

        cpu     6800
        output  scode

ROM14K          = 0
        include hardware.asm
        include ram.asm

        code
        *       = $C000
        include statement_table.asm
        include start.asm
        include screen8k.asm
        include output.asm
        include line_editor.asm
        include interpreter.asm
        include tokens.asm
        include program.asm
        include expression.asm
        include simple_statements.asm
        include list.asm
        if      * > KEY_READ_AT-2
        fail    "the code before the key routine runs into it"
        endc
        *       = KEY_READ_AT-2
        include keyboard.asm
        include print_input.asm
        include arithmetic.asm
        include control.asm
        include tape.asm
        include messages.asm
        if      * > $E000
        fail    "BASIC runs past $DFFF"
        endc

        code
        *       = $F800
        include monitor.asm
        if      * > $FFF8
        fail    "the monitor runs into the vectors"
        endc

        code
        *       = $FFF8
        dw      irq_tick, swi_warm_start, nmi_warm_start, cold_reset
