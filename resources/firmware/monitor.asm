; monitor.asm - the 8K image's machine-code monitor at $F800, entered with MON. Commands take
; hexadecimal arguments:
;   D addr               dump 8 rows of 8 bytes with their characters
;   M addr               show a byte and take a new value; Return keeps it, '.' ends
;   G addr               call machine code that ends with RTS
;   S from to "name"     save memory from..to as a memory block on tape
;   L ["name"]           load a memory block to the address it was saved from
;   B                    BASIC cold start
;   W                    back to BASIC, program kept
; A missing or bad address gets "?" (D alone too), as do text after D's address and an S range that ends
; before it starts; L "name" on a BASIC program is ?NOT A MEMORY BLOCK.

DUMP_ROWS       = 8
DUMP_COLUMNS    = 8

        code
monitor         = *
        lds     #stack_top
        ldx     #0
        stx     current_line
        ldaa    #1
        staa    in_monitor      ; errors come back to the prompt
        jsr     restore_output
        jsr     fresh_line
        ldx     #monitor_text
        jsr     put_line

        code
monitor_prompt  = *
        lds     #stack_top
        ldaa    #'*'
        jsr     put_char
        ldx     #input_buffer
        jsr     read_line
        bcs     monitor_prompt
        ldx     #input_buffer
        jsr     skip_spaces
        beq     monitor_prompt
        inx
        jsr     fold
        stx     statement_x
        ldx     #monitor_commands
.find           = *
        tst     0,x
        beq     .basic
        cmpa    0,x
        beq     .found
        inx
        inx
        inx
        bra     .find
.found          = *
        ldaa    2,x             ; the command goes on with X after its letter
        psha
        ldaa    1,x
        psha
        ldx     statement_x
        rts
.basic          = *
        clr     in_monitor
        cmpa    #'B'
        bne     .warm
        jmp     cold_start
.warm           = *
        cmpa    #'W'
        bne     what
        jmp     ready

monitor_commands = *
        db      'D'
        dw      dump
        db      'M'
        dw      modify
        db      'G'
        dw      go
        db      'S'
        dw      save_block
        db      'L'
        dw      load_block
        db      0

        code
what            = *
        ldaa    #'?'
        jsr     put_char
        jsr     new_line
        jmp     monitor_prompt

        code
dump            = *
        jsr     skip_spaces
        beq     what            ; D needs its address
        jsr     address_argument
        jsr     end_of_arguments
        staa    dump_address
        stab    dump_address+1
.rows           = *
        ldaa    #DUMP_ROWS
        staa    mul_count
.row            = *
        ldaa    dump_address
        ldab    dump_address+1
        jsr     put_hex_word
        ldx     dump_address
        ldab    #DUMP_COLUMNS
.byte           = *
        ldaa    #' '
        jsr     put_char
        ldaa    0,x
        jsr     put_hex_byte
        inx
        decb
        bne     .byte
        ldaa    #' '
        jsr     put_char
        ldx     dump_address
        ldab    #DUMP_COLUMNS
.character      = *
        ldaa    0,x
        cmpa    #' '
        bcs     .dot
        cmpa    #$60
        bcs     .show
.dot            = *
        ldaa    #'.'            ; control codes and graphics
.show           = *
        jsr     put_char
        inx
        decb
        bne     .character
        stx     dump_address
        jsr     new_line
        dec     mul_count
        bne     .row
        jmp     monitor_prompt

        code
modify          = *
        jsr     address_argument
        staa    dump_address
        stab    dump_address+1
.show           = *
        ldaa    dump_address
        ldab    dump_address+1
        jsr     put_hex_word
        ldaa    #' '
        jsr     put_char
        ldx     dump_address
        ldaa    0,x
        jsr     put_hex_byte
        ldaa    #' '
        jsr     put_char
        ldx     #input_buffer
        jsr     read_line
        bcs     .end
        ldx     #input_buffer
        jsr     skip_spaces
        beq     .next           ; Return keeps the byte
        cmpa    #'.'
        beq     .end
        jsr     read_hex
        bcs     .show
        ldx     dump_address
        stab    0,x
.next           = *
        ldx     dump_address
        inx
        stx     dump_address
        bra     .show
.end            = *
        jmp     monitor_prompt

        code
go              = *
        jsr     address_argument
        staa    tmp
        stab    tmp+1
        ldx     tmp
        jsr     0,x
        jmp     monitor_prompt

        code
save_block      = *
        jsr     address_argument
        staa    copy_from
        stab    copy_from+1
        jsr     address_argument
        subb    copy_from+1     ; both ends are saved
        sbca    copy_from
        bcs     .refused        ; the end before the start
        addb    #1
        adca    #0
        bcs     .refused        ; all 65,536 bytes: more than a length can say
        staa    copy_count
        stab    copy_count+1
        jsr     skip_spaces
        jsr     save_name
        ldaa    #ITEM_MEMORY
        jsr     write_header
        ldaa    copy_from
        ldab    copy_from+1
        jsr     tape_put_word
        jsr     write_data
        jmp     monitor_prompt
.refused        = *
        jmp     what

        code
load_block      = *
        clr     tape_name_length
        jsr     skip_spaces
        cmpa    #'"'
        bne     .any
        jsr     read_tape_name
.any            = *
        ldaa    #ITEM_MEMORY
        jsr     find_item
        ldx     item_address
        jsr     read_data
        bcs     .bad
        jmp     monitor_prompt
.bad            = *
        jmp     tape_error

        code
; find_item's answer when the name found is a BASIC program.
not_a_block     = *
        ldx     #not_a_block_text
        jmp     error

; X after a command's arguments: only blanks may follow, or the command fails. Keeps A:B.
        code
end_of_arguments = *
        psha
        jsr     skip_spaces
        pula                    ; keeps the flags of the blank skipping
        bne     .more
        rts
.more           = *
        ins                     ; out of the command
        ins
        jmp     what

; X at a hex number, blanks before it: A:B = the number; without one the command fails.
        code
address_argument = *
        jsr     hex_argument
        bcs     .none
        rts
.none           = *
        ins                     ; out of the command
        ins
        jmp     what

; X at an optional hex number, blanks before it: carry clear and A:B = the number, or carry
; set when there is none.
        code
hex_argument    = *
        jsr     skip_spaces
        jmp     read_hex

; A:B, or A, as hex digits. Keep B and X.
        code
put_hex_word    = *
        bsr     put_hex_byte
        tba
        code
put_hex_byte    = *
        psha
        lsra
        lsra
        lsra
        lsra
        bsr     .digit
        pula
        anda    #$0F
.digit          = *
        adda    #'0'
        cmpa    #'9'
        bls     .out
        adda    #'A'-'9'-1
.out            = *
        jmp     put_char

monitor_text    = *
        asc     "MONITOR"
        db      0
not_a_block_text = *
        asc     "NOT A MEMORY BLOCK"
        db      0
