; expression_parts.asm - what both BASICs' expressions share: the comparison operators, a
; function's argument in parentheses, and negating A:B.

CMP_LESS        = 1
CMP_EQUAL       = 2
CMP_GREATER     = 4

        code
; X at a comparison operator: B = the outcomes it accepts, X after it.
comparison_mask = *
        ldaa    0,x
        inx
        ldab    0,x
        cmpa    #'='
        beq     .equal
        cmpa    #'<'
        beq     .less
        cmpb    #'='            ; after '>'
        bne     .greater
        inx
        ldab    #CMP_GREATER|CMP_EQUAL
        rts
.greater        = *
        ldab    #CMP_GREATER
        rts
.equal          = *
        ldab    #CMP_EQUAL
        rts
.less           = *
        cmpb    #'>'
        beq     .not_equal
        cmpb    #'='
        beq     .less_equal
        ldab    #CMP_LESS
        rts
.not_equal      = *
        inx
        ldab    #CMP_LESS|CMP_GREATER
        rts
.less_equal     = *
        inx
        ldab    #CMP_LESS|CMP_EQUAL
        rts

        code
; A:B against operand, signed: B = CMP_LESS, CMP_EQUAL or CMP_GREATER.
compare_values  = *
        subb    operand+1
        sbca    operand
        blt     .less
        bne     .greater
        tstb
        bne     .greater
        ldab    #CMP_EQUAL
        rts
.less           = *
        ldab    #CMP_LESS
        rts
.greater        = *
        ldab    #CMP_GREATER
        rts

        code
; A:B = -A:B.
negate          = *
        nega
        negb
        sbca    #0
        rts

        code
; ?OUT OF MEMORY once the stack has come down to stack_limit, where a deeper nest of
; expressions would run into the line buffers. Keeps X.
check_stack     = *
        sts     stack_check
        ldaa    stack_check
        ldab    stack_check+1
        subb    #stack_limit&$FF
        sbca    #stack_limit>>8
        bcs     .deep
        rts
.deep           = *
        jmp     out_of_memory

        code
; KEY: A:B = the code of the key waiting, taken, or 0 when none waits or the keyboard is
; off. Keeps X.
waiting_key     = *
        clra
        clrb
        tst     KEY_STATUS
        bpl     .no_key
        tst     printer_only    ; the keyboard is off
        bne     .no_key
        jsr     get_key
        tab
        clra
.no_key         = *
        rts

        code
; "(expression)" after a function's keyword.
argument        = *
        ldab    0,x
        cmpb    #'('
        bne     .error
        inx
        jsr     expression
; Checks the ')' and steps over it. Keeps A:B.
close_parenthesis = *
        pshb
        ldab    0,x
        cmpb    #')'
        pulb
        bne     .error
        inx
        rts
.error          = *
        jmp     syntax_error
