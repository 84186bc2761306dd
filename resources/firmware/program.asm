; program.asm - the stored program: line records in line order from program_start, each
; the line number (high byte first), the record's length and the tokenised text ended by 0.
; An $FF byte, which no line number starts with, marks the end.

END_MARK        = $FF
LAST_LINE       = 32767         ; line numbers go from 1 to this

        code
; The record after the one at X.
next_record     = *
        ldab    2,x
        stx     walk
        addb    walk+1
        stab    walk+1
        bcc     .same_page
        inc     walk
.same_page      = *
        ldx     walk
        rts

        code
; X = the first record whose number is line_number or more, or the end mark. Z set when
; that record has the number.
find_line       = *
        ldx     #program_start
find_line_from  = *
.next           = *
        ldaa    0,x
        bmi     .done           ; the end mark: Z is clear
        cmpa    line_number
        bhi     .done
        bcs     .on
        ldab    1,x
        cmpb    line_number+1
        bcc     .done
.on             = *
        bsr     next_record
        bra     .next
.done           = *
        rts

        code
; X = the record of line_number, for GOTO, GOSUB and RUN: ahead of the running line the
; search starts from there.
find_target     = *
        ldx     current_line
        beq     .from_start
        ldaa    0,x
        cmpa    line_number
        bcs     .search
        bne     .from_start
        ldaa    1,x
        cmpa    line_number+1
        bls     .search
.from_start     = *
        ldx     #program_start
.search         = *
        bsr     find_line_from
        bne     .missing
        rts
.missing        = *
        jmp     undefined_line

        code
; A:B = control_sp - program_end - 1, the bytes between the program and the frames; in
; BASIC 14K the bytes between the arrays and the strings.
free_bytes      = *
        if      ROM14K
        ldaa    string_bottom
        ldab    string_bottom+1
        subb    arrays_end+1
        sbca    arrays_end
        rts
        endc
        ldaa    control_sp
        ldab    control_sp+1
        subb    program_end+1
        sbca    program_end
        subb    #1
        sbca    #0
        rts

        code
; A:B = bytes wanted; carry set when fewer are free.
room_for        = *
        staa    tmp
        stab    tmp+1
        bsr     free_bytes
        subb    tmp+1
        sbca    tmp
        rts

        code
new_program     = *
        ldx     #program_start
        stx     program_end
        ldaa    #END_MARK
        staa    0,x
        if      ROM14K
        jmp     clear_variables
        else
clear_variables = *
        ldx     #variables
.clear          = *
        clr     0,x
        inx
        cpx     #variables_end
        bne     .clear
        endc
reset_frames    = *
        ldx     ram_top
        stx     control_sp
        rts

        code
; Stores line line_number with the text at X (typed, not yet tokenised); an empty text
; deletes the line.
store_line      = *
        stx     statement_x
        jsr     tokenise
        if      ROM14K
        jsr     clear_variables ; they live after the program, which moves
        else
        bsr     reset_frames    ; their pointers into the program would go stale
        endc
        jsr     find_line
        bne     .insert
        bsr     delete_record
.insert         = *
        stx     walk            ; where the new record goes
        ldx     statement_x
        tst     0,x
        beq     .done
        ldab    tok_out+1       ; the record: number, length, text and its end mark
        subb    statement_x+1
        addb    #4
        stab    record_size+1
        clra
        bsr     room_for
        bcs     .full
        ldx     program_end     ; the records from there on move up to make room
        inx
        stx     copy_from
        ldaa    copy_from
        ldab    copy_from+1
        subb    walk+1
        sbca    walk
        staa    copy_count
        stab    copy_count+1
        ldaa    program_end
        ldab    program_end+1
        addb    record_size+1
        adca    #0
        staa    program_end
        stab    program_end+1
        addb    #1
        adca    #0
        staa    copy_to
        stab    copy_to+1
        jsr     copy_backward
        ldx     walk
        ldaa    line_number
        staa    0,x
        ldaa    line_number+1
        staa    1,x
        ldaa    record_size+1
        staa    2,x
        inx
        inx
        inx
        stx     copy_to
        ldx     statement_x
        stx     copy_from
        ldaa    record_size
        ldab    record_size+1
        subb    #3
        staa    copy_count
        stab    copy_count+1
        if      ROM14K
        jsr     copy_forward
        jmp     variables_after_program ; A to Z were cleared before
        else
        jmp     copy_forward
        endc
.full           = *
        jmp     out_of_memory
.done           = *
        if      ROM14K
        jmp     variables_after_program
        else
        rts
        endc

        code
; Takes the record at X out of the program; X then holds the record that followed.
delete_record   = *
        stx     copy_to
        jsr     next_record
        stx     copy_from
        ldaa    program_end     ; the records after it, the end mark too, move down
        ldab    program_end+1
        subb    copy_from+1
        sbca    copy_from
        addb    #1
        adca    #0
        staa    copy_count
        stab    copy_count+1
        ldaa    copy_from       ; the program ends that much earlier
        ldab    copy_from+1
        subb    copy_to+1
        sbca    copy_to
        staa    tmp
        stab    tmp+1
        ldaa    program_end
        ldab    program_end+1
        subb    tmp+1
        sbca    tmp
        staa    program_end
        stab    program_end+1
        ldx     copy_to
        stx     walk
        bsr     copy_forward
        ldx     walk
        rts

        code
; copy_count bytes from copy_from to copy_to, lowest first.
copy_forward    = *
        ldx     copy_count
        beq     .done
.byte           = *
        ldx     copy_from
        ldaa    0,x
        inx
        stx     copy_from
        ldx     copy_to
        staa    0,x
        inx
        stx     copy_to
        ldx     copy_count
        dex
        stx     copy_count
        bne     .byte
.done           = *
        rts

        code
; copy_count bytes ending just below copy_from to just below copy_to, highest first.
copy_backward   = *
        ldx     copy_count
        beq     .done
.byte           = *
        ldx     copy_from
        dex
        ldaa    0,x
        stx     copy_from
        ldx     copy_to
        dex
        staa    0,x
        stx     copy_to
        ldx     copy_count
        dex
        stx     copy_count
        bne     .byte
.done           = *
        rts
