; tokens.asm - keywords. A line is stored with each keyword replaced by one token byte
; ($80 and up, in the order of the table), blanks left out and letters in upper case. Strings
; are kept as typed, and a remark keeps its blanks. LIST prints the keywords back.

TOKEN_PRINT     = $80
TOKEN_LET       = $81
TOKEN_INPUT     = $82
TOKEN_IF        = $83
TOKEN_GOTO      = $84
TOKEN_GOSUB     = $85
TOKEN_RETURN    = $86
TOKEN_FOR       = $87
TOKEN_NEXT      = $88
TOKEN_END       = $89
TOKEN_STOP      = $8A
TOKEN_REM       = $8B
TOKEN_POKE      = $8C
TOKEN_CALL      = $8D
TOKEN_CLS       = $8E
TOKEN_LIST      = $8F
TOKEN_RUN       = $90
TOKEN_NEW       = $91
TOKEN_SAVE      = $92
TOKEN_LOAD      = $93
TOKEN_THEN      = $94
TOKEN_TO        = $95
TOKEN_STEP      = $96
TOKEN_ABS       = $97
TOKEN_RND       = $98
TOKEN_PEEK      = $99
TOKEN_KEY       = $9A
TOKEN_TI        = $9B
TOKEN_FRE       = $9C
TOKEN_CHR       = $9D
TOKEN_MON       = $9E           ; 8K only, after the shared ones so tapes fit both images
        if      ROM14K          ; BASIC 14K's own, after MON so that 8K's tapes still list
TOKEN_DIM       = $9F
TOKEN_DATA      = $A0
TOKEN_READ      = $A1
TOKEN_RESTORE   = $A2
TOKEN_ON        = $A3
TOKEN_DEF       = $A4
TOKEN_AND       = $A5
TOKEN_OR        = $A6
TOKEN_NOT       = $A7
TOKEN_FN        = $A8
TOKEN_TAB       = $A9
TOKEN_SPC       = $AA
TOKEN_INT       = $AB
TOKEN_SGN       = $AC
TOKEN_SQR       = $AD
TOKEN_SIN       = $AE
TOKEN_COS       = $AF
TOKEN_TAN       = $B0
TOKEN_ATN       = $B1
TOKEN_LOG       = $B2
TOKEN_EXP       = $B3
TOKEN_LEN       = $B4
TOKEN_ASC       = $B5
TOKEN_VAL       = $B6
TOKEN_LEFT      = $B7
TOKEN_RIGHT     = $B8
TOKEN_MID       = $B9
TOKEN_STR       = $BA
        endc

        if      ROM14K
NUMBER_TOKEN    = $FE           ; then a number below 16384 in two bytes of 7 bits, each with
NUMBER_LIMIT    = 16384         ; its top bit set, so that no scanner takes them for text
        endc

LAST_STATEMENT  = TOKEN_LOAD    ; the last one with an entry in the statement table
FIRST_FUNCTION  = TOKEN_ABS
        if      ROM14K
LAST_FUNCTION   = TOKEN_STR
        else
LAST_FUNCTION   = TOKEN_CHR
        endc

LAST_LETTER     = $80           ; set on each keyword's last letter in the table

        code
; Each keyword with LAST_LETTER on its last letter; the table ends with 0.
keyword_table   = *
        asc     "PRIN"
        db      'T'|LAST_LETTER
        asc     "LE"
        db      'T'|LAST_LETTER
        asc     "INPU"
        db      'T'|LAST_LETTER
        asc     "I"
        db      'F'|LAST_LETTER
        asc     "GOT"
        db      'O'|LAST_LETTER
        asc     "GOSU"
        db      'B'|LAST_LETTER
        asc     "RETUR"
        db      'N'|LAST_LETTER
        asc     "FO"
        db      'R'|LAST_LETTER
        asc     "NEX"
        db      'T'|LAST_LETTER
        asc     "EN"
        db      'D'|LAST_LETTER
        asc     "STO"
        db      'P'|LAST_LETTER
        asc     "RE"
        db      'M'|LAST_LETTER
        asc     "POK"
        db      'E'|LAST_LETTER
        asc     "CAL"
        db      'L'|LAST_LETTER
        asc     "CL"
        db      'S'|LAST_LETTER
        asc     "LIS"
        db      'T'|LAST_LETTER
        asc     "RU"
        db      'N'|LAST_LETTER
        asc     "NE"
        db      'W'|LAST_LETTER
        asc     "SAV"
        db      'E'|LAST_LETTER
        asc     "LOA"
        db      'D'|LAST_LETTER
        asc     "THE"
        db      'N'|LAST_LETTER
        asc     "T"
        db      'O'|LAST_LETTER
        asc     "STE"
        db      'P'|LAST_LETTER
        asc     "AB"
        db      'S'|LAST_LETTER
        asc     "RN"
        db      'D'|LAST_LETTER
        asc     "PEE"
        db      'K'|LAST_LETTER
        asc     "KE"
        db      'Y'|LAST_LETTER
        asc     "T"
        db      'I'|LAST_LETTER
        asc     "FR"
        db      'E'|LAST_LETTER
        asc     "CHR"
        db      '$'|LAST_LETTER
        asc     "MO"
        db      'N'|LAST_LETTER
        if      ROM14K
        asc     "DI"
        db      'M'|LAST_LETTER
        asc     "DAT"
        db      'A'|LAST_LETTER
        asc     "REA"
        db      'D'|LAST_LETTER
        asc     "RESTOR"
        db      'E'|LAST_LETTER
        asc     "O"
        db      'N'|LAST_LETTER
        asc     "DE"
        db      'F'|LAST_LETTER
        asc     "AN"
        db      'D'|LAST_LETTER
        asc     "O"
        db      'R'|LAST_LETTER
        asc     "NO"
        db      'T'|LAST_LETTER
        asc     "F"
        db      'N'|LAST_LETTER
        asc     "TA"
        db      'B'|LAST_LETTER
        asc     "SP"
        db      'C'|LAST_LETTER
        asc     "IN"
        db      'T'|LAST_LETTER
        asc     "SG"
        db      'N'|LAST_LETTER
        asc     "SQ"
        db      'R'|LAST_LETTER
        asc     "SI"
        db      'N'|LAST_LETTER
        asc     "CO"
        db      'S'|LAST_LETTER
        asc     "TA"
        db      'N'|LAST_LETTER
        asc     "AT"
        db      'N'|LAST_LETTER
        asc     "LO"
        db      'G'|LAST_LETTER
        asc     "EX"
        db      'P'|LAST_LETTER
        asc     "LE"
        db      'N'|LAST_LETTER
        asc     "AS"
        db      'C'|LAST_LETTER
        asc     "VA"
        db      'L'|LAST_LETTER
        asc     "LEFT"
        db      '$'|LAST_LETTER
        asc     "RIGHT"
        db      '$'|LAST_LETTER
        asc     "MID"
        db      '$'|LAST_LETTER
        asc     "STR"
        db      '$'|LAST_LETTER
        endc
        db      0

        code
; A lower-case letter ($C1-$DA) in A becomes upper case; anything else stays.
fold            = *
        cmpa    #$C1
        bcs     .done
        cmpa    #$DA
        bhi     .done
        suba    #$80
.done           = *
        rts

        code
; Rewrites the text at X, ended by 0, in place: tokens are never longer than what they
; replace. tok_out is left on the new end mark.
tokenise        = *
        stx     tok_in
        stx     tok_out
.next           = *
        ldx     tok_in
        ldaa    0,x
        beq     .end
        inx
        cmpa    #' '
        beq     .skip
        cmpa    #'"'
        beq     .string
        cmpa    #'$'
        beq     .hex
        cmpa    #'?'
        beq     .print
        bsr     fold
        cmpa    #'A'
        bcs     .plain
        cmpa    #'Z'
        bhi     .plain
        dex
        bsr     match_keyword
        bcs     .token
        inx
.plain          = *
        stx     tok_in
        tsta
        bmi     .next           ; other codes of the second set have no place here
        if      ROM14K
        jsr     put_plain       ; or a number of 3 digits or more, kept as its value
        else
        bsr     .emit
        endc
        bra     .next
.skip           = *
        stx     tok_in
        bra     .next
.print          = *
        ldaa    #TOKEN_PRINT
.token          = *
        stx     tok_in
        bsr     .emit
        if      ROM14K
        jsr     copy_data       ; DATA's text stays as typed
        endc
        cmpa    #TOKEN_REM
        bne     .next
.rest           = *
        ldx     tok_in          ; a remark keeps its blanks and never has keywords
        ldaa    0,x
        beq     .end
        inx
        stx     tok_in
        jsr     fold
        bsr     .emit
        bra     .rest
.string         = *
        stx     tok_in
        bsr     .emit
.in_string      = *
        ldx     tok_in
        ldaa    0,x
        beq     .end
        inx
        stx     tok_in
        bsr     .emit
        cmpa    #'"'
        bne     .in_string
        bra     .next
.hex            = *
        stx     tok_in          ; hex digits are never taken for keywords
        if      ROM14K
        jsr     after_name      ; after a name it makes a string's name
        bcs     .plain
        endc
        bsr     .emit
.hex_digit      = *
        ldx     tok_in
        ldaa    0,x
        jsr     fold
        psha
        jsr     hex_value
        pula
        bcs     .next
        inx
        stx     tok_in
        bsr     .emit
        bra     .hex_digit
.end            = *
        ldx     tok_out
        clr     0,x
        rts
.emit           = *
        ldx     tok_out
        staa    0,x
        inx
        stx     tok_out
        rts

        code
; X = text. Carry set: A = the token of the keyword there and X after it. Carry clear: no
; keyword, X unchanged.
match_keyword   = *
        stx     match_text
        ldx     #keyword_table
        ldab    #TOKEN_PRINT
.entry          = *
        tst     0,x
        beq     .none
        stx     match_entry
        ldx     match_text
        stx     match_at
.letter         = *
        ldx     match_at
        ldaa    0,x
        jsr     fold
        inx
        stx     match_at
        ldx     match_entry
        tsta
        bmi     .differs
        eora    0,x             ; 0: the same letter; LAST_LETTER: the same last letter
        inx
        stx     match_entry
        tsta
        beq     .letter
        cmpa    #LAST_LETTER
        beq     .found
        dex
.differs        = *
        ldaa    0,x             ; on to the next keyword
        inx
        tsta
        bpl     .differs
        incb
        bra     .entry
.found          = *
        ldx     match_at
        tba
        sec
        rts
.none           = *
        ldx     match_text      ; A is the folded letter again
        ldaa    0,x
        jsr     fold
        clc
        rts

        code
; Prints the keyword of token A. X is not kept.
put_keyword     = *
        tab
        subb    #TOKEN_PRINT
        ldx     #keyword_table
.find           = *
        tstb
        beq     .print
.skip           = *
        ldaa    0,x
        inx
        tsta
        bpl     .skip
        decb
        bra     .find
.print          = *
        ldaa    0,x
        anda    #~LAST_LETTER&$FF
        jsr     put_char
        ldaa    0,x
        inx
        tsta
        bpl     .print
        rts

        if      ROM14K
        code
; Carry set when the last byte written is a letter or a digit. Keeps A and X.
after_name      = *
        psha
        stx     tmp
        ldx     tok_out
        dex
        ldaa    0,x
        ldx     tmp
        jsr     is_name_char
        pula
        rts

        code
; After the token A, when it is DATA: the text up to the statement's end is copied from
; tok_in to tok_out with its blanks, in upper case outside quotes. Keeps A.
copy_data       = *
        cmpa    #TOKEN_DATA
        bne     .other
        psha
        clrb                    ; not 0 inside quotes
.next           = *
        ldx     tok_in
        ldaa    0,x
        beq     .done
        tstb
        bne     .quoted
        cmpa    #':'
        beq     .done
        jsr     fold
.quoted         = *
        cmpa    #'"'
        bne     .copy
        comb
.copy           = *
        inx
        stx     tok_in
        ldx     tok_out
        staa    0,x
        inx
        stx     tok_out
        bra     .next
.done           = *
        pula
.other          = *
        rts
        endc

        if      ROM14K
        code
; A = a byte that tokenise writes as it is, tok_in after it. When it starts a number of 3
; digits or more below NUMBER_LIMIT (not part of a name, not after a '.', no '.', 'E' or
; more digits after blanks after it), the number is written instead as NUMBER_TOKEN and its
; value, and tok_in
; goes past it. Never longer than the digits: it fits in place.
put_plain       = *
        cmpa    #'0'
        bcs     .plain
        cmpa    #'9'
        bhi     .plain
        jsr     after_name      ; a digit of a name, or after another digit
        bcs     .plain
        ldx     tok_out
        dex
        ldab    0,x
        cmpb    #'.'
        beq     .plain
        ldx     tok_in
        dex
        stx     copy_from       ; the first digit
        psha
        jsr     read_decimal
        bcs     .text
        stx     copy_count      ; after the digits
        psha
        ldaa    0,x
        cmpa    #'.'
        beq     .text_pulled
        cmpa    #'E'
        beq     .text_pulled
.blanks         = *
        cmpa    #' '            ; digits after blanks go on the number, as blanks are dropped
        bne     .after
        inx
        ldaa    0,x
        bra     .blanks
.after          = *
        suba    #'0'
        cmpa    #9
        bls     .text_pulled
        pula
        cmpa    #NUMBER_LIMIT>>8
        bcc     .text
        psha
        ldaa    copy_count+1    ; at least 3 digits
        suba    copy_from+1
        cmpa    #3
        pula
        bcs     .text
        aslb                    ; the 14 bits as 7 and 7
        rola
        lsrb
        orab    #$80
        oraa    #$80
        ldx     tok_out
        psha
        ldaa    #NUMBER_TOKEN
        staa    0,x
        pula
        staa    1,x
        stab    2,x
        inx
        inx
        inx
        stx     tok_out
        ldx     copy_count
        stx     tok_in
        pula
        rts
.text_pulled    = *
        pula
.text           = *
        pula
.plain          = *
        ldx     tok_out
        staa    0,x
        inx
        stx     tok_out
        rts
        endc
