; hardware.asm - the I/O registers of the Proteus III as the firmware drives them, and the
; The keyboard simulation reads keys into the firmware at these two points, in both images.
KEY_READ_AT     = $C9C8         ; reads KEY_CODE and goes on with the key
KEY_WAIT_AT     = $C9CD         ; loops while bit 7 of KEY_STATUS is clear

; character codes it gives a meaning to.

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

SCREEN_CELLS    = 1024
LAST_CELL       = 1023
LAST_ROW        = 960           ; first cell of the bottom row
