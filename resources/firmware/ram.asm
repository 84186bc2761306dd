; ram.asm - where the firmware keeps its state. The direct page holds the interpreter's
; working variables, the 26 BASIC variables and the screen's position; page 1 holds the two
; line buffers, page 2 the processor stack, and BASIC programs start at $0300. The GOSUB and
; FOR frames grow down from the top of RAM towards the program.

; -- direct page: pointers and words
tmp             = $00           ; short-lived, never kept across a call
text_ptr        = $02           ; X while a leaf routine needs the index register
current_line    = $04           ; record of the running line, 0 in direct mode
program_end     = $06           ; the end mark after the last line
control_sp      = $08           ; lowest byte of the GOSUB / FOR frames; ram_top when none
ram_top         = $0A           ; first address above RAM
var_ptr         = $0C           ; address of a BASIC variable; the high byte stays 0
ticks           = $0E           ; IRQ ticks since the cold start, modulo 32768
rnd_seed        = $10
out_x           = $12           ; X kept by the output routine
line_ptr        = $14           ; end of the text in the line editor
copy_from       = $16
copy_to         = $18
copy_count      = $1A
line_number     = $1C           ; a line being looked for
operand         = $1E           ; right operand of arithmetic
mul_left        = $20
number          = $22           ; a number being read
remainder       = $24
walk            = $26           ; record walker
match_text      = $28           ; keyword matching
match_entry     = $2A
match_at        = $2C
tok_in          = $2E
tok_out         = $30
list_last       = $32           ; last line to list
list_record     = $34
list_x          = $36
statement_x     = $38           ; a statement's text pointer around calls that need X
prompt_ptr      = $3A
frame_text      = $3C
frame_line      = $3E
for_limit       = $40
for_step        = $42
put_x           = $44           ; X kept by number and message printing
stack_check     = $46
zero_count      = $48           ; zero bytes in a row while searching the tape
item_address    = $4A
item_length     = $4C
data_end        = $4E
load_at         = $50
name_ptr        = $52
dump_address    = $54           ; monitor
record_size     = $56           ; 2 bytes, high byte 0
list_text       = $58
value_ptr       = $5A           ; a variable in an expression; the high byte stays 0
dispatch        = $5C           ; an entry of the statement table; the high byte stays its page
answer_ptr      = $5E           ; INPUT: the next value in the answer

; -- direct page: bytes
out_device      = $60           ; TO_SCREEN and TO_PRINTER, for the statement under way
printer_only    = $61           ; not 0 after #2: screen and keyboard off until the panic button
break_flag      = $62           ; an Escape that the output routine saw waiting
out_column      = $63           ; column of the next character, for ',' and fresh lines
div_sign        = $64
mul_count       = $65
div_count       = $66
input_sign      = $67
hex_count       = $68
cmp_mask        = $69
next_var        = $6A
list_spacing    = $6B           ; not 0 when a keyword needs a blank in front
digit_started   = $6C
prev_byte       = $6D
wanted_type     = $6E
found_type      = $6F
found_length    = $70
found_name      = $71           ; TAPE_NAME_MAX bytes
tape_sum        = $76
tape_name_length = $77
tape_name       = $78           ; TAPE_NAME_MAX bytes
in_monitor      = $7D           ; not 0 while the monitor has the keyboard

        if      ROM14K
; -- BASIC 14K's variables: after the program come the named variables (7 bytes each: the
; name and the value), then the arrays; strings grow down from string_top, and the frames
; have FRAME_ROOM bytes of their own at the top of RAM. The numbers A to Z have fixed places.
vars_start      = $80
arrays_start    = $82
arrays_end      = $84           ; the first byte after the arrays
string_bottom   = $86           ; the lowest string byte in use
string_top      = $88           ; the first byte above the strings
value_type      = $8A           ; TYPE_NUMBER or TYPE_STRING
value           = $8B           ; 5 bytes: a number, or a string's descriptor address
left            = $90           ; 5 bytes: an operator's left operand
left_type       = $95
name            = $96           ; 2 bytes: a variable's name, STRING_NAME in the second
name_x          = $98           ; X kept by the variable routines
element_size    = $9A           ; 2 bytes, high byte 0
dim_mode        = $9C           ; not 0 while DIM makes arrays
temp_count      = $9D           ; temporary string descriptors in use
data_ptr        = $9E           ; 2 bytes: the next DATA item, 0 before the first READ
array_ptr       = $A0           ; 2 bytes: the array being looked at
subscripts      = $A2           ; the number of subscripts
frame_var       = $A3           ; 2 bytes: FOR's variable
string_ptr      = $A5           ; 2 bytes: the strings' routines
string_ptr2     = $A7           ; 2 bytes
string_len      = $A9
string_len2     = $AA
room_wanted     = $AB           ; 2 bytes
element_x       = $AD           ; 2 bytes: X kept by array_element
expr_x          = $AF           ; 2 bytes: X kept by the expressions around leaf routines
target          = $B1           ; 2 bytes: the variable a statement assigns to
target_type     = $B3
        else
; -- the BASIC variables A to Z, two bytes each, high byte first
variables       = $80
variables_end   = variables+52
        endc

; -- floating point (BASIC 14K): the accumulator fac, the right operand arg, unpacked as
; a 16-bit biased exponent, the mantissa with its leading 1, the bits below it and the sign
        if      ROM14K
fac_exp         = $B4           ; 2 bytes, high byte first; 0 for zero
fac_man         = $B6           ; 4 bytes
fac_ext         = $BA           ; the bits below the last place, for rounding
fac_sign        = $BB           ; $80 for minus, 0 for plus
arg_exp         = $BC
arg_man         = $BE
arg_ext         = $C2
arg_sign        = $C3
fp_work         = $C4           ; 5 bytes: the multiplicand, the quotient
fp_trial        = $C9           ; 4 bytes: a trial remainder
fp_count        = $CD
fp_ptr          = $CE           ; 2 bytes
; -- and for the conversions to and from text
fp_text         = $D0           ; 16 bytes: a number's text, ended by a 0
fp_save         = $E0           ; 5 bytes: the number being written
fp_dexp         = $E5           ; the power of ten
fp_digits       = $E6
fp_esign        = $E7
fp_textp        = $E8           ; 2 bytes: where the text is read or written
fp_int          = $EA           ; 4 bytes: the digits as an integer
fp_point        = $EE           ; not 0 once a '.' was read
fp_scale        = $EF
fp_keep         = $F0           ; not 0: fp_normalize leaves fac_ext unrounded
unpack_x        = $F1           ; 2 bytes: X kept while a short integer is unpacked
answer_stack    = $F3           ; 2 bytes: the stack while INPUT reads a number, else 0
climb_op        = $F5           ; the class of the operator an expression's loop looks at
unpack_exp      = $F7           ; a short integer's exponent as it is unpacked
class_ptr       = $F8           ; 2 bytes: an entry of operator_classes; the high byte its page
climb_easy      = $FE           ; the operator before an operand taken at once
        endc

; -- the screen's position
        if      ROM14K
cursor          = $FC           ; cell of the next character; the video terminal reads it
screen_tmp      = $FA
        else
cell            = $F0           ; the cell where the terminal put the last byte
cell_next       = $F2           ; the cell a strobe under way is putting its byte into
zero_target     = $F4
        endc

; -- buffers, stack and program
line_buffer     = $0100         ; a typed line, 127 characters and its end mark
input_buffer    = $0180         ; INPUT's answer, so a direct INPUT keeps its statement
stack_limit     = $0230         ; deeper expressions than this are out of memory
stack_top       = $02FF
        if      ROM14K
; -- BASIC 14K's own state, a page of its own below the program
math_work       = $0300         ; 64 bytes: the functions' numbers (math.asm)
math_x          = math_work     ; 5 bytes: a function's argument, then what a reduction leaves
math_t          = math_work+5   ; 5 bytes: t of an odd series
math_z          = math_work+10  ; 5 bytes: the variable of a polynomial
math_k          = math_work+15  ; 5 bytes: the multiple a reduction takes off, as a number
math_s          = math_work+20  ; 5 bytes: TAN's sine
math_base       = math_work+25  ; 5 bytes: the base of a power, then its squares
math_exponent   = math_work+30  ; 5 bytes: the exponent of a power
math_result     = math_work+35  ; 5 bytes: a power as its factors build up
math_coef       = math_work+40  ; 2 bytes: the next constant of a table
math_count      = math_work+42  ; the constants still to take
math_whole      = math_work+43  ; 2 bytes: the multiple a reduction takes off, low 16 bits
math_n          = math_work+45  ; 2 bytes: a whole exponent, halved as its bits are used
math_quarter    = math_work+47  ; quarter turns to add to SIN's angle
math_sign       = math_work+48  ; ATN's argument's sign; a power's sign
math_invert     = math_work+49  ; not 0: ATN took 1/x
math_sixth      = math_work+50  ; not 0: ATN took pi/6 off
letter_variables = $0340        ; A to Z, 5 bytes each
temp_strings    = $03C2         ; TEMP_STRING_COUNT descriptors of 3 bytes
for_values      = $03DA         ; 10 bytes: FOR's limit and step on their way to the frame
collect_top     = $03E4         ; 2 bytes: the strings moved up by collect_strings start here
collect_best    = $03E6         ; 2 bytes: the descriptor of the highest string not yet moved
collect_at      = $03E8         ; 2 bytes: that string's address
collect_end     = $03EA         ; 2 bytes: the end of the descriptors being looked at
state14_end     = $03EC
program_start   = $0400
        else
program_start   = $0300
        endc

        if      ROM14K
TEMP_STRING_COUNT    = 8
FRAME_ROOM      = 512           ; GOSUB and FOR frames, below ram_top
        endc
LINE_LENGTH     = 127
TAPE_NAME_MAX   = 5
