# Turns a raw binary into a header with a constexpr byte array.
file(READ ${BIN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
if(SIZE AND NOT size EQUAL SIZE)
    message(FATAL_ERROR "${BIN} is ${size} bytes; it must be exactly ${SIZE} bytes")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${HDR} "// Generated from ${BIN}; do not edit.\n#pragma once\n"
    "inline constexpr unsigned char ${NAME}[${size}] = {\n${bytes}\n};\n")
