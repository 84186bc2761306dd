# Turns the symbol table at the end of a crasm listing into a header of the firmware's names
# for the debugger: those of LOWEST and up (the I/O page and the ROM), where a name stands for
# an address rather than a count or a character.
file(STRINGS ${LISTING} lines REGEX "^[ ?^][0-9A-F][0-9A-F][0-9A-F][0-9A-F]   Abs [A-Za-z_]")
set(entries "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.([0-9A-F]+)   Abs ([A-Za-z_][A-Za-z0-9_]*).*" "\\1;\\2" fields "${line}")
    list(GET fields 0 value)
    list(GET fields 1 name)
    math(EXPR address "0x${value}")
    if(address GREATER_EQUAL ${LOWEST})
        string(APPEND entries "    {\"${name}\", 0x${value}},\n")
    endif()
endforeach()
if(entries STREQUAL "")
    message(FATAL_ERROR "no symbols in ${LISTING}")
endif()
file(WRITE ${HDR} "// Generated from ${LISTING}; do not edit.\n#pragma once\n"
    "inline constexpr tolvex::FirmwareSymbol ${NAME}[] = {\n${entries}};\n")
