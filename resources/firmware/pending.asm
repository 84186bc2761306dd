; pending.asm - placeholders while the pieces are written
        code
fp_floor = *
fp_sqr = *
fp_sin = *
fp_cos = *
fp_tan = *
fp_atn = *
fp_log = *
fp_exp = *
fp_power = *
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
