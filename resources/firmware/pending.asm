; pending.asm - placeholders while the pieces are written
        code
collect_strings = *
        rts
compare_strings = *
concatenate = *
store_string = *
chr_function = *
len_function = *
asc_function = *
val_function = *
left_function = *
right_function = *
mid_function = *
str_function = *
        jmp syntax_error
