; tape.asm - the cassette. An item on tape is the header "TZ", the name (1 to TAPE_NAME_MAX
; upper-case characters) and CR; a type byte ('B' a BASIC program, 'M' a memory block); for
; 'M' the load address; the length of the data; the data; and the low 8 bits of the sum of
; the data bytes. Words are written high byte first. SAVE and LOAD are here; the monitor's S
; and L use the same routines.

TAPE_MARK_1     = 'T'           ; the header's first two bytes
TAPE_MARK_2     = 'Z'
ITEM_PROGRAM    = 'B'
ITEM_MEMORY     = 'M'
END_OF_TAPE_ZEROS = 4096        ; that many 0 bytes in a row while searching: nothing follows

        code
; A to the tape, added to tape_sum. Keeps A, B and X.
tape_put        = *
        pshb
.wait           = *
        ldab    TAPE_STATUS
        bitb    #TAPE_CAN_WRITE
        beq     .wait
        staa    TAPE_DATA
        tab
        addb    tape_sum
        stab    tape_sum
        pulb
        rts

        code
; A = the next byte of the tape, added to tape_sum. Keeps B and X.
tape_get        = *
        ldaa    TAPE_STATUS
        bita    #TAPE_CAN_READ
        beq     tape_get
        ldaa    TAPE_DATA
        psha
        adda    tape_sum
        staa    tape_sum
        pula
        rts

        code
tape_put_word   = *
        bsr     tape_put
        tba
        bra     tape_put

        code
tape_get_word   = *
        bsr     tape_get
        tab
        bsr     tape_get
        psha
        tba
        pulb
        rts

        code
; X at a quoted name: tape_name, folded to upper case and cut to TAPE_NAME_MAX characters,
; X after the closing quote; carry set when it was cut. An empty name, or none, is an error.
read_tape_name  = *
        ldaa    0,x
        cmpa    #'"'
        bne     .error
        inx
        ldab    #tape_name&$FF
        stab    name_ptr+1
        clr     name_ptr
        clrb
.next           = *
        ldaa    0,x
        beq     .end
        inx
        cmpa    #'"'
        beq     .end
        cmpb    #TAPE_NAME_MAX
        bcc     .long
        jsr     fold
        stx     tmp
        ldx     name_ptr
        staa    0,x
        inx
        stx     name_ptr
        ldx     tmp
        incb
        bra     .next
.long           = *
        ldab    #TAPE_NAME_MAX+1 ; the rest is dropped, and the name marked as cut
        bra     .next
.end            = *
        tstb
        beq     .error
        cmpb    #TAPE_NAME_MAX+1
        bcs     .whole
        ldab    #TAPE_NAME_MAX
        stab    tape_name_length
        sec
        rts
.whole          = *
        stab    tape_name_length
        clc
        rts
.error          = *
        jmp     syntax_error

        code
; A = type: the header with tape_name and the type byte.
write_header    = *
        psha
        ldaa    #TAPE_MARK_1
        jsr     tape_put
        ldaa    #TAPE_MARK_2
        jsr     tape_put
        ldx     #tape_name
        ldab    tape_name_length
.name           = *
        ldaa    0,x
        jsr     tape_put
        inx
        decb
        bne     .name
        ldaa    #CR
        jsr     tape_put
        pula
        jmp     tape_put

        code
; The length, the copy_count bytes from copy_from, and their sum.
write_data      = *
        ldaa    copy_count
        ldab    copy_count+1
        bsr     tape_put_word
        ldaa    copy_from
        ldab    copy_from+1
        addb    copy_count+1
        adca    copy_count
        staa    data_end
        stab    data_end+1
        clr     tape_sum
        ldx     copy_from
.byte           = *
        cpx     data_end
        beq     .sum
        clra                    ; reading the tape's data register would take a tape byte
        cpx     #TAPE_DATA
        beq     .put
        ldaa    0,x
.put            = *
        jsr     tape_put
        inx
        bra     .byte
.sum            = *
        ldaa    tape_sum
        jmp     tape_put

        code
; A = type wanted; tape_name_length 0 takes the first item of that type. Reads on until the
; item's header and leaves the tape at its data, with item_address and item_length set.
; Prints FOUND for each other item it passes; ?NOT FOUND at the end of the tape. In the 8K
; image a memory block wanted by the name of a BASIC program is ?NOT A MEMORY BLOCK.
find_item       = *
        staa    wanted_type
.search         = *
        ldx     #0
        stx     zero_count
        clr     prev_byte
.scan           = *
        jsr     tape_get
        tsta
        bne     .byte
        ldx     zero_count
        inx
        stx     zero_count
        cpx     #END_OF_TAPE_ZEROS
        bne     .keep
        jmp     not_found
.byte           = *
        ldx     #0
        stx     zero_count
        cmpa    #TAPE_MARK_2
        bne     .keep
        ldab    prev_byte
        cmpb    #TAPE_MARK_1
        beq     .header
.keep           = *
        staa    prev_byte
        bra     .scan
.header         = *
        ldx     #found_name
        clrb
.name           = *
        jsr     tape_get
        tsta
        beq     .search         ; not a header after all
        cmpa    #CR
        beq     .named
        cmpb    #TAPE_NAME_MAX
        beq     .name
        staa    0,x
        inx
        incb
        bra     .name
.named          = *
        stab    found_length
        jsr     tape_get
        staa    found_type
        cmpa    #ITEM_MEMORY
        bne     .program
        jsr     tape_get_word
        staa    item_address
        stab    item_address+1
        bra     .length
.program        = *
        cmpa    #ITEM_PROGRAM
        bne     .search
.length         = *
        jsr     tape_get_word
        staa    item_length
        stab    item_length+1
        ldab    tape_name_length
        beq     .by_type
        cmpb    found_length
        bne     .other
        ldx     #0
.compare        = *
        ldaa    tape_name,x
        cmpa    found_name,x
        bne     .other
        inx
        decb
        bne     .compare
        if      ROM14K = 0
        ldaa    wanted_type     ; the monitor names a BASIC program
        cmpa    found_type
        beq     .found
        cmpa    #ITEM_MEMORY
        bne     .other
        jmp     not_a_block
        endc
.by_type        = *
        ldaa    found_type
        cmpa    wanted_type
        bne     .other
.found          = *
        rts
.other          = *
        jsr     fresh_line
        ldx     #found_text
        jsr     put_message
        ldx     #found_name
        ldab    found_length
        beq     .skip
.show           = *
        ldaa    0,x
        jsr     put_char
        inx
        decb
        bne     .show
.skip           = *
        jsr     new_line
        ldx     item_length     ; over its data and sum
        inx
.pass           = *
        jsr     tape_get
        dex
        bne     .pass
        jmp     .search

        code
; The item's data to X on; carry set when its sum does not match.
read_data       = *
        stx     tmp
        ldaa    tmp
        ldab    tmp+1
        addb    item_length+1
        adca    item_length
        staa    data_end
        stab    data_end+1
        clr     tape_sum
.byte           = *
        cpx     data_end
        beq     .sum
        jsr     tape_get
        staa    0,x
        inx
        bra     .byte
.sum            = *
        ldab    tape_sum
        jsr     tape_get
        cba
        beq     .good
        sec
        rts
.good           = *
        clc
        rts

        code
; X at the name to save under: as read_tape_name, but a name longer than a tape holds is
; refused rather than saved cut short.
save_name       = *
        jsr     read_tape_name
        bcs     .long
        rts
.long           = *
        jmp     name_too_long

        code
save_statement  = *
        ldx     text_ptr
        jsr     save_name
        jsr     end_of_statement
        stx     statement_x
        ldaa    #ITEM_PROGRAM
        jsr     write_header
        ldx     #program_start
        stx     copy_from
        ldaa    program_end
        ldab    program_end+1
        subb    #program_start&$FF
        sbca    #program_start>>8
        staa    copy_count
        stab    copy_count+1
        jsr     write_data
        ldx     statement_x
        jmp     statement_done

        code
; The program comes in above the current one, which stays as it is until the sum agrees.
load_statement  = *
        ldx     text_ptr
        clr     tape_name_length
        ldaa    0,x
        cmpa    #'"'
        bne     .any
        jsr     read_tape_name
.any            = *
        jsr     end_of_statement
        ldaa    #ITEM_PROGRAM
        jsr     find_item
        if      ROM14K
        jsr     clear_variables ; the program comes in where they are
        endc
        ldaa    item_length
        ldab    item_length+1
        jsr     room_for
        bcs     .full
        ldx     program_end
        inx
        stx     load_at
        jsr     read_data
        bcs     .bad
        ldx     load_at
        stx     copy_from
        ldx     #program_start
        stx     copy_to
        ldx     item_length
        stx     copy_count
        jsr     copy_forward
        ldx     copy_to
        stx     program_end
        ldaa    #END_MARK
        staa    0,x
        jsr     clear_variables
        jmp     ready
.full           = *
        jmp     out_of_memory
.bad            = *
        jmp     tape_error
