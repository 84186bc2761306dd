; basic8k.asm - the TOLVEX open BASIC 8K with its monitor, the ROM image for $C000-$FFFF:
; BASIC at $C000-$DFFF with the key routine at its fixed addresses, the monitor at $F800.
; $E000-$F7FF is never on the bus and stays unprogrammed.

        cpu     6800
        output  scode
        ilist   on              ; the build checks the included files' names too

ROM14K          = 0
        include hardware.asm
        include ram.asm

        code
        *       = ROM8K_START
        include statement_table.asm
        include start.asm
        include screen8k.asm
        include output.asm
        include line_editor.asm
        include interpreter.asm
        include tokens.asm
        include program.asm
        include expression.asm
        include expression_parts.asm
        include simple_statements.asm
        if      * > KEY_ROUTINE_AT
        fail    "the code before the key routine runs into it"
        endc
        *       = KEY_ROUTINE_AT
        include keyboard.asm
        include print_input.asm
        include arithmetic.asm
        include control.asm
        include list.asm
        include tape.asm
        include messages.asm
        if      * > ROM8K_HOLE
        fail    "BASIC runs past $DFFF"
        endc

        code
        *       = ROM8K_HIGH
        include monitor.asm
        if      * > VECTORS
        fail    "the monitor runs into the vectors"
        endc

        code
        *       = VECTORS
        dw      irq_tick, swi_warm_start, nmi_warm_start, cold_reset
