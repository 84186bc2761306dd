#!/usr/bin/env bash
# Writes the seed corpus of each fuzz target into fuzz/corpus/: valid inputs and the edge
# cases, in the input layout that each target's header describes. Run it after changing a
# layout; the fuzzers add what they find to copies of these folders, never to them.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p corpus && cd corpus

seed() { # seed TARGET NAME BYTES (printf escapes)
    mkdir -p "$1"
    printf -- "$3" >"$1/$2"
}
repeat() { # repeat COUNT TEXT: TEXT COUNT times, as printf escapes
    local out=""
    for ((i = 0; i < $1; i++)); do out+="$2"; done
    printf '%s' "$out"
}

# settings_load: the settings file.
record='\x02\x00\x01\x01\x03\xe8\x01\x00\x64\x00\x64\x00\x00\xf0\x00\x01'
seed settings_load defaults "$record"
seed settings_load with_tape "$record/home/user/k7/game.k7\x00"
seed settings_load three_paths "$record/a/1.k7\x00/b/2.k7\x00/c/3.k7"
seed settings_load no_separator "${record}game.k7\x00"
seed settings_load path_without_nul "$record/k7/$(repeat 300 a)"
seed settings_load all_out_of_range '\x02\x07\x09\xff\xff\xff\x05\x7f\xff\x00\x00\xab\xcd\x00\x10\x09'
seed settings_load edges_in_range '\x02\x01\x02\x19\x27\x0f\x00\x03\xe7\x00\x01\xff\xff\xff\xff\x00'
seed settings_load short '\x02\x00\x01\x01\x03\xe8\x01\x00\x64\x00\x64\x00\x00\xf0\x00'
seed settings_load old_version '\x01\x00\x01\x01\x03\xe8\x01\x00\x64\x00\x64\x00\x00\xf0\x00\x01'
seed settings_load empty ''
# ... and the options file, which the same target reads from the same bytes.
seed settings_load options_file 'TOLVEX options 1\nkeyboard=characters\n'
seed settings_load options_later 'TOLVEX options 7\r\nscreen=green\r\nkeyboard=proteus\r\n'

# tape: protection, image length (word), image, then steps (step byte modulo 8: read, write
# with count - 1 and bytes, seek to a long word, protect, list, flush, reload, choose).
saved='TZDEMO\x0dB\x00\x05\x00\x0a\x05\x89\x00\x98'
seed tape saved_program "\x00\x00\x10$saved\x00\x00\x00\x00\x00\x00\x00\x00\x04\x05"
seed tape write_at_end_then_flush "\x00\x00\x03abc\x02\x00\x00\x00\x03\x01\x02xyz\x05\x06"
seed tape read_past_the_end "\x00\x00\x02\x11\x22\x00\x00\x00\x00\x02\xff\xff\xff\xff\x00"
seed tape protected_write "\x01\x00\x01\x41\x01\x05abcdef\x05"
seed tape empty_tape_grows "\x00\x00\x00\x01\xff$(repeat 256 '\x55')\x01\xff$(repeat 256 '\xaa')\x05\x07"
seed tape directory "\x00\x00\x40$(repeat 10 '\x55')TZHELLO\x0d$(repeat 46 '\x55')\x04\x02\x00\x00\x00\x10\x01\x00TZ\x04"
seed tape choose_and_unload "\x00\x00\x02\x01\x02\x07\x01\x00\x09\x05\x03\x01\x00\x08\x05"

# load_binary: dump address (word), flags (bit 0 ROM 14K, bit 1 16K RAM), watch offset
# (bit 0 protects the tape), then the file.
seed load_binary program_at_0300 '\x03\x00\x01\x00\x86\x41\xb7\x80\x04\x86\x3c\xb7\x80\x05\x3f'
seed load_binary into_the_io_page "\x7f\xf0\x01\x10$(repeat 16 '\x41')\x00\x00\x00\x00\x48\x3c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
seed load_binary over_the_top '\xff\xf8\x00\x08\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c'
seed load_binary into_rom_16k '\xc8\x00\x03\x00\xff\xff\xff\xff'
seed load_binary empty_file '\x00\x00\x00\x00'

# keyboard_sim: mode (bit 0: one key a batch), then the text file.
seed keyboard_sim print_and_run '\x00\x31\x30 PRINT "HELLO";1+2\x0d\x0aRUN\x0d\x0a'
seed keyboard_sim one_key_a_batch '\x01PRINT 12*3\x0d'
seed keyboard_sim printer_and_tape '\x00\x31\x30 PRINT #3,"LINE";A\x0d\x32\x30 A=A+1:IF A<3 THEN 10\x0dRUN\x0dSAVE "T"\x0dLIST\x0d'
seed keyboard_sim lower_case_tabs_and_nul '\x00print\x09"abc{|}~"\x00\xe9\x0d'
seed keyboard_sim long_line "\x00$(repeat 300 'A')\x0d"
seed keyboard_sim load_without_a_tape '\x00LOAD\x0d'
seed keyboard_sim control_codes_only '\x00\x01\x02\x0a\x1b\x7f'

# clipboard: the clipboard's text, taken as UTF-8.
seed clipboard listing '10 PRINT "HELLO"\r\nRUN\r\n'
seed clipboard windows1252_letters '\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xc5\x93 \xe2\x80\x9cquoted\xe2\x80\x9d'
seed clipboard not_in_windows1252 '\xe4\xb8\xad\xf0\x9f\x98\x80 \xed\xa0\x80 \xf4\x90\x80\x80 A'
seed clipboard malformed '\xc3 \xe2\x82 \x80\xbf \xf8\x88\x80\x80\x80 \xff\xfe B \xc0\x80'
seed clipboard nul_in_the_middle 'PRINT 1\x00PRINT 2'
seed clipboard empty ''

# cpu: layout, RAM choice, stop, cursor; A, B, X, SP, PC, CC; watch; blink (long word),
# slice (word), refresh count; cursor cell (word), phase; single steps, budget (word); tape
# length, tape, protection; then RAM from 0x0000.
regs() { # regs LAYOUT PC STEPS: 14K or 8K, PC as \xHH\xHH, a fixed set of other fields
    printf '%s' "$1\x01\x00\x01\x41\x42\x12\x34\x01\xff$2\xd0\x80\x09\x00\x03\xd0\x8f\x0c\x7f\x0f\x03\xf0\x01$3\x1f\x40"
}
seed cpu echo_to_screen_tape_printer "$(regs '\x01' '\x00\x20' '\x10')\x04abcd\x00$(repeat 32 '\x01')\x86\x41\xb7\x80\x04\x86\x3c\xb7\x80\x05\xb7\x80\x09\xb6\x80\x09\xb7\x80\x11\x86\x0d\xb7\x80\x11\x20\xe4"
seed cpu cold_start_14k "$(regs '\x01' '\xc8\x00' '\x00')\x00\x01"
seed cpu cold_start_8k "$(regs '\x00' '\xc0\x00' '\x00')\x00\x01"
seed cpu undefined_opcodes "$(regs '\x00' '\x00\x00' '\x40')\x00\x00\x00\x02\x03\x12\x13\x14\x15\x18\x1a\x1c\x1d\x1e\x1f\x41\x42\x45\x4b\x4e\x51\x52\x55\x5b\x5e\x61\x62\x65\x6b\x71\x72\x75\x7b\x87\x8f\xc7\xcd\xcf"
seed cpu interrupts_and_stack "$(regs '\x01' '\x00\x00' '\x20')\x00\x00\x0e\x3f\x3e\x3b\x0f\x3c\x38\x36\x37\x32\x33\x3d\x19\x06\x07\x20\xf0"
seed cpu stack_at_the_top "$(regs '\x00' '\x00\x00' '\x40')\x00\x00\x8e\x00\x01\x3c\x3c\x36\x37\x3f"

# disassembler: start (word), flags (bit 0 ROM 14K, bit 1 16K RAM, bit 2 start above 0xFFFF),
# watch (word), then the bytes placed from the start.
all_opcodes=""
for ((op = 0; op < 256; op++)); do all_opcodes+=$(printf '\\x%02x\\x12\\x34' "$op"); done
seed disassembler every_opcode "\x02\x00\x01\x02\x10$all_opcodes"
seed disassembler over_the_top '\xff\xf0\x01\xff\xff\x20\x7f\x20\xfe\xbd\xf8\x00\x26\xfc\x97\x10\xa6\x05\xce\x12\x34\x7e\x00'
seed disassembler io_page_and_tape '\x80\x00\x00\x80\x09\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13'
seed disassembler above_the_top '\x00\x05\x05\x00\x05\x7e\x12\x34\x01'
seed disassembler rom_8k_gap '\xdf\xf8\x00\xe0\x00\xbd\xf8\x00\xbd\xf8\x00\xbd\xf8\x00\xbd'

# options: the runner's command line, its words separated by NUL bytes.
seed options typed_and_idle '--type\x00listing.bas\x00--until-idle\x00--screen'
seed options every_file '--tape\x00t.k7\x00--tape-writable\x00--printer=p.txt\x00--screenshot\x00s.bmp\x00--load\x00a@b@0x2000\x00--cycles\x00100'
seed options clash '--type\x00x\x00--printer\x00./x\x00--until-idle'
seed options values '--rom=8k\x00--ram\x0016k\x00--batch\x001\x00--cycles\x009223372036854775807\x00--stop-on-invalid'
seed options empty_names '--printer=\x00--until-idle\x00--type\x00'
seed options help '--help'
seed options test_tool '--type-text\x00PRINT 1\\n\x00--expect\x00a.screen\x00--until-text=READY\x00--dump\x00d.bin@$200-0x2FF\x00--registers'
seed options trace '--until-pc\x00$C9CD\x00--trace\x00t.txt\x00--trace-from\x008192\x00--trace-limit\x0010'
seed options check '--check\x00progs'
seed options short '-V'

# state_load: the mode (bit 0: lay the rest over the machine's own payload, bit 1: cut it
# there), then the whole file, or an offset (long word) and the bytes laid over. Offsets in
# the payload: 17 the RAM choice, 0x8042 the cycles run, 0x804A the cursor cell, 0x07E2D7
# the count of waiting keys, then (with none waiting) 0x07E2E0 the keyboard simulation,
# 0x07E2F7 the tape's name.
sim_tail='\x00\x00\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00'
seed state_load own_state '\x01\x00\x00\x00\x00'
seed state_load other_firmware '\x01\x00\x00\x00\x00\xff'
seed state_load ram_choice_out_of_range '\x01\x00\x00\x00\x11\x03'
seed state_load cycles_run_near_the_top '\x01\x00\x00\x80\x42\x7f\xff\xff\xff\xff\xff\xff\x00'
seed state_load last_cursor_cell '\x01\x00\x00\x80\x4a\x00\x00\x03\xff'
seed state_load keys_waiting "\x03\x00\x07\xe2\xd7\x00\x03ABC\x01\x00\x41\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x28\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01"
seed state_load half_typed_text "\x01\x00\x07\xe2\xe0\x01\x00\x00\x00\x0aPRINT 1+2\x0d$sim_tail\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01"
seed state_load tape_named '\x01\x00\x07\xe2\xf7\x00\x00\x00\x0c/nonexistent\x00\x00\x00\x00\x00\x00\x00\x05\x01'
seed state_load cut_short '\x03\x00\x07\xe2\xf0'
seed state_load header_only '\x00TOLVEXST\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
seed state_load other_version '\x00TOLVEXST\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
seed state_load not_a_state '\x0010 PRINT "HELLO"\x0d'
seed state_load empty ''
