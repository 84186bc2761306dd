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
        rts
fn_function = *
read_statement = *
restore_statement = *
def_statement = *
        jmp syntax_error
