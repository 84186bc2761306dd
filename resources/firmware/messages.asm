; messages.asm - the texts BASIC prints, each ended by 0. Error texts follow a '?'.

        code
banner_text     = *
        if      ROM14K
        asc     "TOLVEX OPEN BASIC 14K"
        else
        asc     "TOLVEX OPEN BASIC 8K"
        endc
        db      0
bytes_free_text = *
        asc     " BYTES FREE"
        db      0
ready_text      = *
        asc     "READY"
        db      0
break_text      = *
        asc     "BREAK"
        db      0
in_text         = *
        asc     " IN "
        db      0
redo_text       = *
        asc     "?REDO"
        db      0
found_text      = *
        asc     "FOUND "
        db      0
syntax_text     = *
        asc     "SYNTAX ERROR"
        db      0
undefined_line_text = *
        asc     "UNDEFINED LINE"
        db      0
division_text   = *
        asc     "DIVISION BY ZERO"
        db      0
memory_text     = *
        asc     "OUT OF MEMORY"
        db      0
return_text     = *
        asc     "RETURN WITHOUT GOSUB"
        db      0
next_text       = *
        asc     "NEXT WITHOUT FOR"
        db      0
not_found_text  = *
        asc     "NOT FOUND"
        db      0
tape_error_text = *
        asc     "TAPE ERROR"
        db      0
line_too_long_text = *
        asc     "LINE TOO LONG"
        db      0
overflow_text   = *
        asc     "OVERFLOW ERROR"
        db      0
name_too_long_text = *
        asc     "NAME TOO LONG"
        db      0
        if      ROM14K
illegal_quantity_text = *
        asc     "ILLEGAL QUANTITY"
        db      0
type_mismatch_text = *
        asc     "TYPE MISMATCH"
        db      0
string_too_long_text = *
        asc     "STRING TOO LONG"
        db      0
bad_subscript_text = *
        asc     "BAD SUBSCRIPT"
        db      0
redimmed_text   = *
        asc     "REDIM'D ARRAY"
        db      0
out_of_data_text = *
        asc     "OUT OF DATA"
        db      0
undefined_function_text = *
        asc     "UNDEFINED FUNCTION"
        db      0
        endc
