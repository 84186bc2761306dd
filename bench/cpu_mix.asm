; cpu_mix.asm - a CPU-bound workload for the processor benchmark.
;
; Each pass of the endless loop:
;   1. fills TABLE[0..255] from a 16-bit Galois shift register kept in memory (LSR/ROR on
;      extended memory, EORA, taken and untaken BCC, STAA indexed, INX, CPX);
;   2. walks the table through a subroutine that pushes and pulls, adds each byte into a
;      16-bit sum through direct memory (ADDA/ADCA), counts the bytes above $80 (CMPA,
;      BLS taken and not, INC extended) and shifts each byte in place (ASL indexed);
;   3. folds the shifted table into a 16-bit check word with ROL/ROR on memory, EORB,
;      LDX/STX direct and extended, TST, PSHB/PULB;
;   4. publishes the pass's results and bumps a 16-bit pass counter.
; The benchmark recomputes the same results in C++ and compares.
; Code at $0200, stack below $01FF, interrupts masked.

        cpu     6800
        output  scode

TABLE   = $1000
TEND    = TABLE+256

seed    = $0040                 ; 16-bit shift register
sum     = $0042                 ; 16-bit sum of the table
ptr     = $0044                 ; 16-bit scratch pointer

BIG     = $2000                 ; count of bytes above $80 (extended on purpose)
CHECK   = $2002                 ; 16-bit fold of the shifted table
PASSES  = $2004                 ; 16-bit pass counter
RSUM    = $2006                 ; the last complete pass's sum,
RBIG    = $2008                 ; count
RCHECK  = $200A                 ; and check word

        code
        * = $0200
start   sei
        lds     #$01FF
        clr     PASSES
        clr     PASSES+1

pass    ldaa    #$AC            ; 1. the same sequence every pass
        staa    seed
        ldaa    #$E1
        staa    seed+1
        ldx     #TABLE
fill    lsr     seed            ; shift right through memory
        ror     seed+1
        bcc     nofeed          ; about half taken
        ldaa    seed
        eora    #$B4
        staa    seed
nofeed  ldaa    seed+1
        staa    0,x
        inx
        cpx     #TEND
        bne     fill

        clr     sum             ; 2. sum, count and shift
        clr     sum+1
        clr     BIG
        ldx     #TABLE
walk    ldaa    0,x
        jsr     account
        asl     0,x
        inx
        cpx     #TEND
        bne     walk

        clr     CHECK           ; 3. fold
        clr     CHECK+1
        ldx     #TABLE
fold    stx     ptr
        ldab    0,x
        pshb
        rol     CHECK+1
        rol     CHECK
        pulb
        eorb    CHECK+1
        stab    CHECK+1
        tst     0,x
        bpl     fold1           ; taken for bytes below $80
        ror     CHECK
fold1   ldx     ptr
        inx
        cpx     #TEND
        bne     fold

        ldx     sum             ; 4. publish
        stx     RSUM
        ldaa    BIG
        staa    RBIG
        ldx     CHECK
        stx     RCHECK
        ldaa    PASSES+1
        adda    #1
        staa    PASSES+1
        ldaa    PASSES
        adca    #0
        staa    PASSES
        jmp     pass

; account: A is a table byte; sum += A, BIG += (A > $80)
account psha
        adda    sum+1
        staa    sum+1
        ldaa    sum
        adca    #0
        staa    sum
        pula
        cmpa    #$80
        bls     small
        inc     BIG
small   rts
