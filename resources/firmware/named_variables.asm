; named_variables.asm - BASIC 14K's variables: names of a letter and a letter or digit (the
; rest of a longer name is read and ignored), '$' for a string, and arrays. A number takes 5
; bytes; a string a 3-byte descriptor (its length and address) in the same 5. The numbers A to
; Z have fixed places; the others, and every string, are found in the table after the program.

STRING_NAME     = $80           ; on a string's second name byte
FUNCTION_NAME   = $80           ; on a DEF FN's first name byte
VARIABLE_ENTRY  = 7             ; the name and the value
NUMBER_SIZE     = 5
DESCRIPTOR_SIZE = 3
IMPLICIT_DIM    = 11            ; an array used before DIM has subscripts 0 to 10

        code
; Carry set when A is a letter or a digit, the characters of a name.
is_name_char    = *
        cmpa    #'0'
        bcs     .no
        cmpa    #'9'
        bls     .yes
        cmpa    #'A'
        bcs     .no
        cmpa    #'Z'
        bhi     .no
.yes            = *
        sec
        rts
.no             = *
        clc
        rts

        code
; X at a letter: name = the name there, X after it and its '$'.
read_name       = *
        ldaa    0,x
        staa    name
        clr     name+1
        inx
        ldaa    0,x             ; most names end here: a letter alone, then an operator
        bsr     .name_char
        bcc     .suffix
        staa    name+1
.rest           = *
        inx
        ldaa    0,x
        bsr     .name_char
        bcs     .rest
.suffix         = *
        cmpa    #'$'
        bne     .done
        inx
        ldaa    name+1
        oraa    #STRING_NAME
        staa    name+1
.done           = *
        rts
.name_char      = *             ; carry set for a letter or a digit
        cmpa    #'Z'
        bhi     .no
        cmpa    #'A'
        bcc     .yes
        cmpa    #'9'
        bhi     .no
        cmpa    #'0'
        bcc     .yes
.no             = *
        clc
        rts
.yes            = *
        sec
        rts

        code
; X at a letter: carry set when it is a name alone, not followed by a letter, a digit, '$'
; or '(': name = it then, and its place is fixed (letter_place). Keeps X.
letter_alone    = *
        ldaa    1,x
        cmpa    #'Z'
        bhi     .alone
        cmpa    #'A'
        bcc     .not
        cmpa    #'9'
        bhi     .alone
        cmpa    #'0'
        bcc     .not
        cmpa    #'$'
        beq     .not
        cmpa    #'('
        beq     .not
.alone          = *
        ldaa    0,x
        staa    name
        clr     name+1
        sec
        rts
.not            = *
        clc
        rts

        code
; X at a variable (scalar or array element): var_ptr = its 5 bytes, made when new, and X
; after it; B = TYPE_NUMBER or TYPE_STRING. For the statements that assign.
assignable      = *
        ldaa    0,x
        cmpa    #'A'
        bcs     .error
        cmpa    #'Z'
        bhi     .error
        bsr     letter_alone
        bcc     .named
        inx
        jsr     letter_place
        clrb
        rts
.named          = *
        bsr     read_name
        ldaa    0,x
        cmpa    #'('
        beq     .element
        jsr     make_scalar
        bra     name_type
.element        = *
        jsr     array_element
name_type       = *
        clrb
        tst     name+1
        bpl     .number
        ldab    #TYPE_STRING
.number         = *
        rts
.error          = *
        jmp     syntax_error

        code
; name = a scalar's name: var_ptr = its value, or the value 0 or "" when there is none.
; Keeps X. Looking a variable up never makes one, so nothing moves while an expression
; is worked out.
find_scalar     = *
        ldab    name+1
        bne     find_named
letter_place    = *             ; the numbers A to Z
        ldab    name
        subb    #'A'
        tba
        aslb
        aslb
        aba
        adda    #letter_variables&$FF
        staa    var_ptr+1
        ldaa    #letter_variables>>8
        adca    #0
        staa    var_ptr
        rts
; The same in the table only.
find_named      = *
        stx     name_x
        ldx     vars_start
.look           = *
        cpx     arrays_start
        beq     .missing
        ldaa    0,x
        cmpa    name
        bne     .next
        ldaa    1,x
        cmpa    name+1
        beq     .found
.next           = *
        ldab    #VARIABLE_ENTRY
        jsr     x_plus_b
        bra     .look
.found          = *
        inx
        inx
        stx     var_ptr
        ldx     name_x
        rts
.missing        = *
        ldx     #zero_value
        stx     var_ptr
        ldx     name_x
        clc                     ; carry clear: not found
        rts

        code
; The same as make_scalar below in the table only, for a function's entry.
make_named      = *
        bsr     find_named
        bra     .made
; name = a scalar's name: var_ptr = its value, made (0 or "") when new. Keeps X. A new
; variable takes its place at the end of the table and the arrays move up.
make_scalar     = *
        bsr     find_scalar
.made           = *
        ldaa    var_ptr
        cmpa    #zero_value>>8
        bne     .done
        ldaa    var_ptr+1
        cmpa    #zero_value&$FF
        beq     .new
.done           = *
        rts
.new            = *
        stx     name_x          ; X waits on the stack while the strings may move
        ldaa    name_x
        psha
        ldaa    name_x+1
        psha
        clra
        ldab    #VARIABLE_ENTRY
        jsr     make_room
        ldx     arrays_end
        stx     copy_from
        ldab    #VARIABLE_ENTRY
        jsr     x_plus_b
        stx     copy_to
        stx     arrays_end
        ldaa    copy_from
        ldab    copy_from+1
        subb    arrays_start+1
        sbca    arrays_start
        staa    copy_count
        stab    copy_count+1
        jsr     copy_backward
        ldx     arrays_start
        ldaa    name
        staa    0,x
        ldaa    name+1
        staa    1,x
        inx
        inx
        stx     var_ptr
        ldab    #NUMBER_SIZE
        bsr     clear_bytes
        stx     arrays_start
        pula
        staa    name_x+1
        pula
        staa    name_x
        ldx     name_x
        rts

        code
; B bytes from X on are zeroed; X after them.
clear_bytes     = *
        clr     0,x
        inx
        decb
        bne     clear_bytes
        rts

        code
; X += B, unsigned. Keeps A.
x_plus_b        = *
        stx     tmp
        addb    tmp+1
        stab    tmp+1
        bcc     .same_page
        inc     tmp
.same_page      = *
        ldx     tmp
        rts

        code
; A:B = the bytes wanted between the arrays and the strings; the strings are gathered up when
; they are too few, and ?OUT OF MEMORY when even that is not enough. X is not kept.
make_room       = *
        staa    room_wanted
        stab    room_wanted+1
        bsr     room_left
        bcc     .done
        jsr     collect_strings
        bsr     room_left
        bcs     .full
.done           = *
        rts
.full           = *
        jmp     out_of_memory

; Carry set when fewer than room_wanted bytes are free.
room_left       = *
        jsr     free_bytes
        subb    room_wanted+1
        sbca    room_wanted
        rts

        code
; name = an array's name, X at its '(': var_ptr = the element the subscripts name and X
; after the ')'. An array used before its DIM is made with IMPLICIT_DIM for each subscript.
array_element   = *
        clrb
        bra     element_or_dim
; The same for DIM: the array is made with the subscripts' counts.
dim_array       = *
        ldab    #1
element_or_dim  = *
        ldaa    name            ; the name and the mode wait under the subscripts, which
        psha                    ; may use arrays too
        ldaa    name+1
        psha
        pshb
        clrb
.subscript      = *
        pshb
        inx
        jsr     integer_expression
        tsta
        bmi     .bad
        staa    tmp
        stab    tmp+1
        pulb
        incb
        ldaa    tmp+1
        psha
        ldaa    tmp
        psha
        ldaa    0,x
        cmpa    #','
        beq     .subscript
        cmpa    #')'
        bne     .error
        inx
        stx     element_x
        stab    subscripts
        tsx                     ; the name and the mode again, under the subscripts
        aslb
        jsr     x_plus_b
        ldaa    2,x
        staa    name
        ldaa    1,x
        staa    name+1
        ldaa    0,x
        staa    dim_mode
        bsr     element_bytes
        bsr     find_array
        tst     dim_mode
        bne     .dim
        ldx     array_ptr
        bne     .index
        bra     .make
.dim            = *
        ldx     array_ptr
        bne     .redim
        jsr     make_array      ; DIM names no element
        bra     .done
.make           = *
        jsr     make_array
.index          = *
        jsr     element_address
.done           = *
        ldab    subscripts      ; the subscripts, the name and the mode leave the stack
        aslb
        addb    #3
.drop           = *
        ins
        decb
        bne     .drop
        ldx     element_x
        rts
.bad            = *
        jmp     bad_subscript
.redim          = *
        jmp     redimmed_array
.error          = *
        jmp     syntax_error

        code
; element_size = 5 for numbers, 3 for strings, from name.
element_bytes   = *
        clr     element_size
        ldab    #NUMBER_SIZE
        tst     name+1
        bpl     .number
        ldab    #DESCRIPTOR_SIZE
.number         = *
        stab    element_size+1
        rts

        code
; array_ptr = the array called name, or 0. An array is its name, its size in bytes (the
; whole entry), the number of subscripts, each one's count (2 bytes) and the elements.
find_array      = *
        ldx     arrays_start
.look           = *
        cpx     arrays_end
        beq     .missing
        ldaa    0,x
        cmpa    name
        bne     .next
        ldaa    1,x
        cmpa    name+1
        beq     .found
.next           = *
        stx     tmp
        ldaa    tmp
        ldab    tmp+1
        addb    3,x
        adca    2,x
        staa    tmp
        stab    tmp+1
        ldx     tmp
        bra     .look
.found          = *
        stx     array_ptr
        rts
.missing        = *
        ldx     #0
        stx     array_ptr
        rts

        code
; A:B = the count of a new array's subscript at X on the stack: the subscript plus one for
; DIM, IMPLICIT_DIM for an array used before its DIM. Keeps X.
count_at        = *
        ldaa    0,x
        ldab    1,x
        tst     dim_mode
        beq     .implicit
        addb    #1
        adca    #0
        rts
.implicit       = *
        clra
        ldab    #IMPLICIT_DIM
        rts

        code
; Makes the array called name at the end of the arrays, from the subscripts on the stack
; (from 2,x, past this routine's return; the last first) as count_at takes them, its
; elements 0 or "". array_ptr = it.
make_array      = *
        ldaa    #1              ; the number of elements, the product of the counts
        clrb
        staa    number+1
        clr     number
        tsx
        inx
        inx
        ldab    subscripts
        stab    mul_count
.count          = *
        bsr     count_at
        staa    operand
        stab    operand+1
        ldaa    number
        ldab    number+1
        jsr     multiply_checked
        staa    number
        stab    number+1
        inx
        inx
        dec     mul_count
        bne     .count
        ldaa    element_size    ; times the element's size
        ldab    element_size+1
        staa    operand
        stab    operand+1
        ldaa    number
        ldab    number+1
        jsr     multiply_checked
        addb    subscripts      ; and the header: name, size, count, the counts
        adca    #0
        addb    subscripts
        adca    #0
        addb    #5
        adca    #0
        bcs     .full
        staa    number
        stab    number+1
        jsr     make_room
        tsx                     ; just past the first count on the stack
        inx
        inx
        ldab    subscripts
        aslb
        jsr     x_plus_b
        stx     copy_from
        ldx     arrays_end
        stx     array_ptr
        ldaa    name
        staa    0,x
        ldaa    name+1
        staa    1,x
        ldaa    number
        staa    2,x
        ldab    number+1
        stab    3,x
        addb    arrays_end+1    ; the arrays end after it
        adca    arrays_end
        staa    arrays_end
        stab    arrays_end+1
        ldab    subscripts
        stab    4,x
        stab    mul_count
        inx
        inx
        inx
        inx
        inx
        stx     copy_to
.counts         = *
        ldx     copy_from       ; the counts, the first one deepest on the stack
        dex
        dex
        stx     copy_from
        jsr     count_at
        ldx     copy_to
        staa    0,x
        stab    1,x
        inx
        inx
        stx     copy_to
        dec     mul_count
        bne     .counts
.zero           = *             ; the elements
        cpx     arrays_end
        beq     .done
        clr     0,x
        inx
        bra     .zero
.done           = *
        rts
.full           = *
        jmp     out_of_memory

        code
; A:B * operand, unsigned; ?OUT OF MEMORY when the product does not fit in 16 bits. Keeps X.
multiply_checked = *
        bsr     multiply_unsigned
        bcs     .full
        rts
.full           = *
        jmp     out_of_memory

        code
; A:B * operand, unsigned; carry set when the product does not fit in 16 bits. Keeps X.
multiply_unsigned = *
        staa    mul_left
        stab    mul_left+1
        clra
        clrb
.bit            = *
        lsr     operand
        ror     operand+1
        bcc     .shift
        addb    mul_left+1
        adca    mul_left
        bcs     .full
.shift          = *
        tst     operand
        bne     .more
        tst     operand+1
        beq     .done
.more           = *
        asl     mul_left+1
        rol     mul_left
        bcs     .full
        bra     .bit
.done           = *
        clc
        rts
.full           = *
        sec
        rts

        code
; var_ptr = the element of array_ptr named by the subscripts on the stack (from 2,x, the
; last first); ?BAD SUBSCRIPT when their number or one of them does not fit.
element_address = *
        ldx     array_ptr
        ldab    4,x
        cmpb    subscripts
        bne     .bad
        clr     number          ; the offset in elements
        clr     number+1
        aslb                    ; the last count first
        addb    #3
        jsr     x_plus_b
        stx     copy_to
        tsx
        inx
        inx
        stx     copy_from
        ldab    subscripts
        stab    mul_count
.each           = *
        ldx     copy_to         ; offset = offset * count + subscript
        ldaa    0,x
        ldab    1,x
        dex
        dex
        stx     copy_to
        staa    operand
        stab    operand+1
        ldx     copy_from
        ldaa    1,x             ; the subscript must be below the count
        suba    operand+1
        ldaa    0,x
        sbca    operand
        bcc     .bad
        ldaa    number
        ldab    number+1
        bne     .multiply
        tsta
        beq     .added          ; the first subscript, or an offset of 0: nothing to multiply
.multiply       = *
        jsr     multiply
.added          = *
        ldx     copy_from
        addb    1,x
        adca    0,x
        staa    number
        stab    number+1
        inx
        inx
        stx     copy_from
        dec     mul_count
        bne     .each
        ldaa    number          ; times the element's size, 3 or 5: 2 or 4 times, and once more
        ldab    number+1
        aslb
        rola
        tst     name+1
        bmi     .once_more
        aslb
        rola
.once_more      = *
        addb    number+1
        adca    number
        ldx     array_ptr       ; after the header
        addb    4,x
        adca    #0
        addb    4,x
        adca    #0
        addb    #5
        adca    #0
        addb    array_ptr+1
        adca    array_ptr
        staa    var_ptr
        stab    var_ptr+1
        rts
.bad            = *
        jmp     bad_subscript

        code
; 5 zero bytes: the value of a variable never given one, the number 0 or the string "".
zero_value      = *
        db      0, 0, 0, 0, 0

        code
; Forgets every variable, array and string; the frames go too.
clear_variables = *
        ldx     #letter_variables
        ldab    #26*NUMBER_SIZE
        jsr     clear_bytes
; The same but for A to Z, once they are 0: the variables start after the program's end.
variables_after_program = *
        ldx     program_end
        inx
        stx     vars_start
        stx     arrays_start
        stx     arrays_end
        clr     temp_count
        clr     data_ptr
        clr     data_ptr+1
        ldaa    ram_top
        ldab    ram_top+1
        subb    #FRAME_ROOM&$FF
        sbca    #FRAME_ROOM>>8
        staa    string_top
        stab    string_top+1
        staa    string_bottom
        stab    string_bottom+1
        jmp     reset_frames
