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

LAST_STATEMENT  = TOKEN_LOAD    ; the last one with an entry in the statement table
FIRST_FUNCTION  = TOKEN_ABS
LAST_FUNCTION   = TOKEN_CHR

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
        if      ROM14K = 0
        asc     "MO"
        db      'N'|LAST_LETTER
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
        bsr     .emit
        bra     .next
.skip           = *
        stx     tok_in
        bra     .next
.print          = *
        ldaa    #TOKEN_PRINT
.token          = *
        stx     tok_in
        bsr     .emit
        cmpa    #TOKEN_REM
        bne     .next
.rest           = *
        ldx     tok_in          ; a remark keeps its blanks and never has keywords
        ldaa    0,x
        beq     .end
        inx
        stx     tok_in
        bsr     fold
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
        bsr     .emit
.hex_digit      = *
        ldx     tok_in
        ldaa    0,x
        bsr     fold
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
