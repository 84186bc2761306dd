; strings.asm - BASIC 14K's strings: their room, assigning, joining and comparing them, and
; the string functions. A string's characters live in the string space, which grows down
; from string_top, or stay where they were written: in the program, or in a line buffer.
; No two descriptors share characters in the string space, so that collecting the garbage
; can move each string on its own.

        code
; X = a descriptor: collect_best = X and collect_at = its string's address when that string
; is in the string space, not yet moved, and above the highest one found so far. Keeps X.
consider        = *
        tst     0,x
        beq     .skip           ; "" has no characters to keep
        ldaa    2,x
        suba    string_bottom+1
        ldaa    1,x
        sbca    string_bottom
        bcs     .skip           ; in the program or a buffer
        ldaa    2,x
        suba    collect_top+1
        ldaa    1,x
        sbca    collect_top
        bcc     .skip           ; moved already
        ldaa    collect_at+1
        suba    2,x
        ldaa    collect_at
        sbca    1,x
        bcc     .skip
        stx     collect_best
        ldaa    1,x
        staa    collect_at
        ldaa    2,x
        staa    collect_at+1
.skip           = *
        rts

        code
; Gathers the strings in use at the top of the string space, and string_bottom above them.
; Each pass finds the highest string not yet moved and moves it up under the ones that were;
; strings are kept from the temporaries, the string variables and the string arrays. Keeps
; everything but A, B, X, tmp and the copy's words.
collect_strings = *
        ldx     string_top
        stx     collect_top
.pass           = *
        clr     collect_at      ; none found yet
        clr     collect_at+1
        ldab    temp_count      ; the temporaries in use, 3 bytes each
        tba
        aslb
        aba
        tab
        ldx     #temp_strings
        jsr     x_plus_b
        stx     collect_end
        ldx     #temp_strings
.temporary      = *
        cpx     collect_end
        beq     .variables
        bsr     consider
        inx
        inx
        inx
        bra     .temporary
.variables      = *
        ldx     vars_start
.variable       = *
        cpx     arrays_start
        beq     .arrays
        tst     0,x
        bmi     .next_variable  ; a DEF FN
        tst     1,x
        bpl     .next_variable  ; a number
        inx
        inx
        bsr     consider
        dex
        dex
.next_variable  = *
        ldab    #VARIABLE_ENTRY
        jsr     x_plus_b
        bra     .variable
.arrays         = *
        ldx     arrays_start
.array          = *
        cpx     arrays_end
        beq     .move
        stx     tmp             ; its elements end where the next array starts
        ldaa    tmp
        ldab    tmp+1
        addb    3,x
        adca    2,x
        staa    collect_end
        stab    collect_end+1
        tst     1,x
        bpl     .next_array     ; numbers
        ldab    4,x             ; past the name, the size and the counts
        aslb
        addb    #5
        jsr     x_plus_b
.element        = *
        cpx     collect_end
        beq     .next_array
        jsr     consider
        inx
        inx
        inx
        bra     .element
.next_array     = *
        ldx     collect_end
        bra     .array
.move           = *
        ldaa    collect_at
        oraa    collect_at+1
        beq     .done
        ldx     collect_best
        ldab    0,x
        stab    copy_count+1
        clr     copy_count
        addb    collect_at+1    ; from the string's end
        ldaa    collect_at
        adca    #0
        staa    copy_from
        stab    copy_from+1
        ldx     collect_top     ; to just under the strings moved before it
        stx     copy_to
        ldaa    collect_top
        ldab    collect_top+1
        subb    copy_count+1
        sbca    #0
        staa    collect_top
        stab    collect_top+1
        ldx     collect_best
        staa    1,x
        stab    2,x
        jsr     copy_backward   ; it only moves up, so its highest byte goes first
        jmp     .pass
.done           = *
        ldx     collect_top
        stx     string_bottom
        rts

        code
; A:B = a length: X = room for it at the bottom of the string space, the strings gathered
; up first when there is too little, and ?OUT OF MEMORY when even that is not enough. Any
; string may have moved: descriptors must be read again.
string_space    = *
        jsr     make_room
        ldaa    string_bottom
        ldab    string_bottom+1
        subb    room_wanted+1
        sbca    room_wanted
        staa    string_bottom
        stab    string_bottom+1
        ldx     string_bottom
        rts

; B = a length: string_ptr = room for it, string_len = B. X is not kept.
new_string      = *
        stab    string_len
        clra
        bsr     string_space
        stx     string_ptr
        rts

; value = a new temporary of the string_len bytes at string_ptr, X back from expr_x.
temp_result     = *
        ldaa    string_len
        jsr     push_temp
        jmp     string_result

        code
; X = a descriptor: its characters to copy_to, copy_to after them.
append          = *
        ldab    0,x
        stab    copy_count+1
        clr     copy_count
        ldx     1,x
        stx     copy_from
        jmp     copy_forward

        code
; The temporaries of value and left go back, value's first as it was made last.
release_operands = *
        jsr     free_temp
        ldaa    left
        staa    value
        ldaa    left+1
        staa    value+1
        jmp     free_temp

        code
; value's string into the descriptor at target. Keeps X. Its temporary goes back first: a
; temporary in the string space then has no other owner and is taken over as it is, and
; one in the program is referred to; the characters of a buffer or of another variable are
; copied, and the string space never moves a buffer's.
store_string    = *
        stx     expr_x
        ldaa    temp_count
        psha
        jsr     free_temp
        pula
        ldx     value
        ldab    0,x
        beq     .refer
        ldab    2,x
        subb    vars_start+1
        ldab    1,x
        sbcb    vars_start
        bcs     .below          ; the program or a buffer
        cmpa    temp_count
        bne     .refer          ; a temporary given back
        bra     .copy
.below          = *
        ldab    1,x
        cmpb    #program_start>>8
        bcc     .refer
.copy           = *
        clra
        ldab    0,x
        bsr     string_space
        stx     string_ptr
        stx     copy_to
        ldx     value
        bsr     append
        ldx     value
        ldaa    0,x
        bra     .set
.refer          = *
        ldaa    0,x
        ldx     1,x
        stx     string_ptr
.set            = *
        ldx     target
        staa    0,x
        ldab    string_ptr
        stab    1,x
        ldab    string_ptr+1
        stab    2,x
        ldx     expr_x
        rts

        code
; value = left + value, a new temporary; ?STRING TOO LONG past 255 characters. Keeps X.
concatenate     = *
        stx     expr_x
        ldx     left
        ldab    0,x
        ldx     value
        addb    0,x
        bcs     .too_long
        jsr     new_string
        ldx     string_ptr
        stx     copy_to
        ldx     left
        jsr     append
        ldx     value
        jsr     append
        bsr     release_operands
        jmp     temp_result
.too_long       = *
        jmp     string_too_long

        code
; left against value, by character codes, a string before a longer one it begins: B =
; CMP_LESS, CMP_EQUAL or CMP_GREATER. Keeps X.
compare_strings = *
        stx     expr_x
        ldx     left
        ldab    0,x
        stab    string_len
        ldx     1,x
        stx     string_ptr
        ldx     value
        ldab    0,x
        stab    string_len2
        ldx     1,x
        stx     string_ptr2
        jsr     release_operands ; nothing is made while the characters are compared
.next           = *
        tst     string_len
        beq     .left_ends
        tst     string_len2
        beq     .greater
        ldx     string_ptr
        ldaa    0,x
        inx
        stx     string_ptr
        ldx     string_ptr2
        cmpa    0,x
        bcs     .less
        bne     .greater
        inx
        stx     string_ptr2
        dec     string_len
        dec     string_len2
        bra     .next
.left_ends      = *
        tst     string_len2
        beq     .equal
.less           = *
        ldab    #CMP_LESS
        bra     .done
.equal          = *
        ldab    #CMP_EQUAL
        bra     .done
.greater        = *
        ldab    #CMP_GREATER
.done           = *
        ldx     expr_x
        rts

        code
; "(string)" after a function's keyword: value = it, X after the ')'.
string_argument = *
        jsr     argument
        tst     value_type
        bpl     .mismatch
        rts
.mismatch       = *
        jmp     type_mismatch

        code
; LEN(s$)
len_function    = *
        bsr     string_argument
        jsr     free_temp
        stx     expr_x
        ldx     value
        ldab    0,x
        clra
        ldx     expr_x
        jmp     set_integer

        code
; ASC(s$): the code of the first character.
asc_function    = *
        bsr     string_argument
        jsr     free_temp
        stx     expr_x
        ldx     value
        ldab    0,x
        beq     .empty
        ldx     1,x
        ldab    0,x
        clra
        ldx     expr_x
        jmp     set_integer
.empty          = *
        jmp     illegal_quantity

        code
; VAL(s$): the number at the start of the string, after blanks, as INPUT reads one; 0 when
; there is none. The number is read from a copy ended by a 0, given back at once.
val_function    = *
        bsr     string_argument
        stx     string_ptr2     ; X waits here: reading the number takes expr_x
        ldx     value
        ldab    0,x
        clra
        addb    #1
        adca    #0
        jsr     string_space
        stx     string_ptr
        stx     copy_to
        ldx     value
        jsr     append
        ldx     copy_to
        clr     0,x
        jsr     free_temp
        ldx     string_ptr
        jsr     skip_spaces
        cmpa    #'+'
        bne     .unsigned
        inx
.unsigned       = *
        jsr     read_answer_number
        bcc     .release
        clra
        clrb
        jsr     set_integer
.release        = *
        ldx     copy_to         ; the copy's room, up to its 0, goes back
        inx
        stx     string_bottom
        ldx     string_ptr2
        rts

        code
; CHR$(n): the character of code n, 0 to 255.
chr_function    = *
        jsr     argument
        jsr     value_integer
        tsta
        bne     .bad
        stx     expr_x
        pshb
        ldab    #1
        jsr     new_string
        pulb
        ldx     string_ptr
        stab    0,x
        jmp     temp_result
.bad            = *
        jmp     illegal_quantity

        code
; STR$(n): the text PRINT shows for n.
str_function    = *
        jsr     fac_argument
        jsr     fp_to_text
        clrb
.count          = *
        tst     0,x
        beq     .counted
        inx
        incb
        bra     .count
.counted        = *
        jsr     new_string
        ldx     string_ptr
        stx     copy_to
        ldx     #fp_text
        stx     copy_from
        clr     copy_count
        ldab    string_len
        stab    copy_count+1
        jsr     copy_forward
        jmp     temp_result

        code
; X at "(s$," after LEFT$, RIGHT$ or MID$: value = the string, X after the ','.
part_string     = *
        ldab    0,x
        cmpb    #'('
        bne     .error
        inx
        jsr     expression
        tst     value_type
        bpl     .mismatch
        ldab    0,x
        cmpb    #','
        bne     .error
        inx
        rts
.error          = *
        jmp     syntax_error
.mismatch       = *
        jmp     type_mismatch

; X at a count: B = it, 0 to 255, X after it.
part_count      = *
        jsr     integer_expression
        tsta
        bne     .bad
        rts
.bad            = *
        jmp     illegal_quantity

        code
; left = a string's descriptor, A = the offset of a part's first character and B its length,
; both cut to the string, X kept in expr_x: value = a new temporary of that part; the
; string's own temporary goes back.
take_part       = *
        staa    string_len2
        ldx     left
        ldaa    0,x
        suba    string_len2
        bcc     .cut
        clra                    ; it starts past the end
.cut            = *
        cba
        bcc     .fits
        tab
.fits           = *
        jsr     new_string
        ldx     string_ptr
        stx     copy_to
        ldx     left
        ldaa    2,x
        ldab    1,x
        adda    string_len2
        adcb    #0
        stab    copy_from
        staa    copy_from+1
        clr     copy_count
        ldab    string_len
        stab    copy_count+1
        jsr     copy_forward
        ldaa    left
        staa    value
        ldaa    left+1
        staa    value+1
        jsr     free_temp
        jmp     temp_result

        code
; "(s$,n)" of LEFT$ and RIGHT$: left = the string's descriptor address, which waits on the
; stack while the count is worked out, B = the count, X after the ')' kept in expr_x.
string_and_count = *
        bsr     part_string
        ldaa    value
        psha
        ldaa    value+1
        psha
        bsr     part_count
        jsr     close_parenthesis
        stx     expr_x
        pula
        staa    left+1
        pula
        staa    left
        rts

        code
; LEFT$(s$,n): the first n characters.
left_function   = *
        bsr     string_and_count
        clra
        bra     take_part

        code
; RIGHT$(s$,n): the last n characters.
right_function  = *
        bsr     string_and_count
        ldx     left
        cmpb    0,x
        bls     .fits
        ldab    0,x
.fits           = *
        ldaa    0,x
        sba
        bra     take_part

        code
; MID$(s$,start[,n]): n characters, or the rest, from the start-th one on (from 1).
mid_function    = *
        jsr     part_string
        ldaa    value
        psha
        ldaa    value+1
        psha
        jsr     part_count
        tstb
        beq     .bad
        decb
        pshb
        ldab    #255
        ldaa    0,x
        cmpa    #','
        bne     .rest
        inx
        jsr     part_count
.rest           = *
        jsr     close_parenthesis
        stx     expr_x
        pula
        staa    string_len2
        pula
        staa    left+1
        pula
        staa    left
        ldaa    string_len2
        jmp     take_part
.bad            = *
        jmp     illegal_quantity
