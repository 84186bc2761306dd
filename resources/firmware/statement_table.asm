; statement_table.asm - where each statement keyword's routine starts, in token order. It
; sits at the start of a page, so the token alone makes the address of its entry. The
; routines take their text pointer from text_ptr.

        code
        if      * & $FF
        fail    "the statement table must start a page"
        endc
statement_table = *
        dw      print_statement, let_statement, input_statement, if_statement
        dw      goto_statement, gosub_statement, return_statement, for_statement
        dw      next_statement, end_statement, stop_statement, rem_statement
        dw      poke_statement, call_statement, cls_statement, list_statement
        dw      run_statement, new_statement, save_statement, load_statement
