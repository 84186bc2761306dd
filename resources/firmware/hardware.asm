; hardware.asm - the Proteus III as the firmware drives it: the I/O registers and the values
; written to them, where RAM ends and the ROM images sit, the two points where the keyboard
; simulation reads keys into the firmware, the character codes it gives a meaning to, and
; the size of the screen.

VIDEO_DATA      = $8004         ; the byte to show
VIDEO_CONTROL   = $8005         ; STROBE_ON hands the byte to the terminal
KEY_CODE        = $8006
KEY_STATUS      = $8007         ; bit 7: a key is waiting
TAPE_STATUS     = $8008         ; bit 0: a byte to read, bit 1: room to write
TAPE_DATA       = $8009
PRINTER_DATA    = $8011

STROBE_ON       = $3C
STROBE_OFF      = $34
TAPE_CAN_READ   = $01
TAPE_CAN_WRITE  = $02

; RAM starts at 0 and is 16 or 32 KiB.
RAM_16K_END     = $4000         ; first address above 16 KiB
RAM_32K_END     = $8000

; BASIC 14K fills $C800-$FFFF. BASIC 8K has $C000-$DFFF and $F800-$FFFF; the addresses
; between are never on the bus.
ROM14K_START    = $C800
ROM8K_START     = $C000
ROM8K_HOLE      = $E000
ROM8K_HIGH      = $F800         ; the 8K image's monitor
VECTORS         = $FFF8         ; IRQ, SWI, NMI, RESET
OPERATOR_PAGE = $FE00        ; BASIC 14K: a page that expressions index by a byte

; The keyboard simulation reads keys into the firmware at these two points, in both images.
KEY_READ_AT     = $C9C8         ; reads KEY_CODE and goes on with the key
KEY_WAIT_AT     = $C9CD         ; loops while bit 7 of KEY_STATUS is clear
KEY_ROUTINE_AT  = KEY_READ_AT-2 ; get_key, whose branch to the wait loop comes first

; character codes
BS              = $08           ; back space
LF              = $0A           ; line feed: scrolls when the cursor is on the last row
FF              = $0C           ; form feed: clears the screen
CR              = $0D           ; carriage return: a new line
LINE_CLEAR      = $1A           ; blanks the cursor's row
ESC             = $1B

; the screen, cell 0 at the top left
SCREEN_COLUMNS  = 64
SCREEN_ROWS     = 16
SCREEN_CELLS    = SCREEN_ROWS*SCREEN_COLUMNS
LAST_CELL       = SCREEN_CELLS-1
LAST_ROW        = SCREEN_CELLS-SCREEN_COLUMNS ; first cell of the bottom row
ROW_MASK        = ~(SCREEN_COLUMNS-1)&$FF ; on a cell's low byte: the first cell of its row
