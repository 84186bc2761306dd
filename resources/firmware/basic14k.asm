; basic14k.asm - the TOLVEX open BASIC 14K, the ROM image for $C800-$FFFF. The key routine
; sits at its fixed addresses; the rest follows in any order.

        cpu     6800
        output  scode
        ilist   on              ; the build checks the included files' names too

ROM14K          = 1
        include hardware.asm
        include ram.asm

        code
        *       = ROM14K_START
        include statement_table.asm
        include start.asm
        include screen14k.asm
        include line_editor.asm
        if      * > KEY_ROUTINE_AT
        fail    "the code before the key routine runs into it"
        endc
        *       = KEY_ROUTINE_AT
        include keyboard.asm
        include output.asm
        include interpreter.asm
        include tokens.asm
        include program.asm
        include expression_parts.asm
        include typed_expression.asm
        include primaries.asm
        include named_variables.asm
        include strings.asm
        include arithmetic.asm
        include float.asm
        include math.asm
        include simple_statements.asm
        include print_input.asm
        include typed_statements.asm
        include data_statements.asm
        include control.asm
        include list.asm
        include tape.asm
        include messages.asm
        if      * > OPERATOR_PAGE
        fail    "the code runs into the operators' table"
        endc
        include operator_classes.asm

        code
        *       = VECTORS
        dw      irq_tick, swi_warm_start, nmi_warm_start, cold_reset
