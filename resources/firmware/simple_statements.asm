; simple_statements.asm - POKE, CALL and CLS, and BASIC 8K's LET and variables.

        if      ROM14K = 0
        code
; X at a letter: var_ptr = its variable, X after it.
variable_address = *
        ldaa    0,x
        cmpa    #'A'
        bcs     .error
        cmpa    #'Z'
        bhi     .error
        inx
        asla
        adda    #(variables-2*'A')&$FF
        staa    var_ptr+1
        rts
.error          = *
        jmp     syntax_error

        code
; A:B into the variable at var_ptr. Keeps A, B and X.
store_variable  = *
        stx     text_ptr
        ldx     var_ptr
        staa    0,x
        stab    1,x
        ldx     text_ptr
        rts

        code
; X at "=": the expression after it into var_ptr's variable.
assign          = *
        ldab    0,x
        cmpb    #'='
        bne     .error
        inx
        jsr     expression
        bra     store_variable
.error          = *
        jmp     syntax_error

        code
let_statement   = *
        ldx     text_ptr
        bsr     variable_address
        bsr     assign
        jmp     statement_done

        endc

        code
poke_statement  = *
        ldx     text_ptr
        jsr     address_expression
        staa    frame_text
        stab    frame_text+1
        ldab    0,x
        cmpb    #','
        bne     .error
        inx
        jsr     integer_expression
        stx     text_ptr
        ldx     frame_text
        stab    0,x
        ldx     text_ptr
        jmp     statement_done
.error          = *
        jmp     syntax_error

        code
; The machine code returns with RTS; the text pointer waits on the stack meanwhile, out of
; the code's way.
call_statement  = *
        ldx     text_ptr
        jsr     address_expression
        staa    frame_text
        stab    frame_text+1
        stx     tmp
        ldaa    tmp+1
        psha
        ldaa    tmp
        psha
        ldx     frame_text
        jsr     0,x
        pula
        staa    tmp
        pula
        staa    tmp+1
        ldx     tmp
        jmp     statement_done

        code
cls_statement   = *
        ldx     text_ptr
        jsr     end_of_statement
        ldaa    #FF
        jsr     put_char
        jmp     statement_done
