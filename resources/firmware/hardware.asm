; hardware.asm - the Proteus III as the firmware drives it: the I/O registers and the values
; written to them, the two points where the keyboard simulation reads keys into the firmware,
; the character codes it gives a meaning to, and the size of the screen.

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

; The keyboard simulation reads keys into the firmware at these two points, in both images.
KEY_READ_AT     = $C9C8         ; reads KEY_CODE and goes on with the key
KEY_WAIT_AT     = $C9CD         ; loops while bit 7 of KEY_STATUS is clear

; character codes
BS              = $08           ; back space
LF              = $0A           ; line feed: scrolls when the cursor is on the last row
FF              = $0C           ; form feed: clears the screen
CR              = $0D           ; carriage return: a new line
LINE_CLEAR      = $1A           ; blanks the cursor's row
ESC             = $1B

; the screen, 16 rows of 64 cells
SCREEN_CELLS    = 1024
LAST_CELL       = 1023
LAST_ROW        = 960           ; first cell of the bottom row
