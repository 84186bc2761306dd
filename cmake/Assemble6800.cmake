# 6800 programs are assembled with crasm into S-records, cut into a raw image with objcopy,
# and embedded as a C++ array, so the sources stay readable assembly in the tree.
find_program(CRASM crasm REQUIRED)
find_program(OBJCOPY NAMES objcopy REQUIRED)

# tolvex_assemble(<out_var> SOURCE <file.asm> NAME <identifier> [START <hex>] [SIZE <bytes>]
#                 [INCLUDES <files the source includes>...])
# Produces <identifier>.h in the binary dir declaring `inline constexpr unsigned char
# <identifier>[]` and appends its path to <out_var>. START (default from the S-records)
# is the first address of the image; SIZE, when given, is checked exactly.
function(tolvex_assemble out_var)
    cmake_parse_arguments(ARG "" "SOURCE;NAME;START;SIZE" "INCLUDES" ${ARGN})
    get_filename_component(src ${ARG_SOURCE} ABSOLUTE)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/asm)
    set(s19 ${dir}/${ARG_NAME}.s19)
    set(bin ${dir}/${ARG_NAME}.bin)
    set(hdr ${dir}/${ARG_NAME}.h)
    set(objcopy_args -I srec -O binary --gap-fill 0xFF) # unprogrammed ROM reads 0xFF
    if(ARG_START)
        list(APPEND objcopy_args --change-addresses -${ARG_START})
    endif()
    add_custom_command(
        OUTPUT ${hdr}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -DCRASM=${CRASM} -DSRC=${src} -DS19=${s19}
                -DLISTING=${dir}/${ARG_NAME}.lst -P ${PROJECT_SOURCE_DIR}/cmake/run_crasm.cmake
        COMMAND ${OBJCOPY} ${objcopy_args} ${s19} ${bin}
        COMMAND ${CMAKE_COMMAND} -DBIN=${bin} -DHDR=${hdr} -DNAME=${ARG_NAME} -DSIZE=${ARG_SIZE}
                -P ${PROJECT_SOURCE_DIR}/cmake/embed_binary.cmake
        DEPENDS ${src} ${ARG_INCLUDES} ${PROJECT_SOURCE_DIR}/cmake/run_crasm.cmake
                ${PROJECT_SOURCE_DIR}/cmake/embed_binary.cmake
        COMMENT "Assembling ${ARG_SOURCE}"
        VERBATIM)
    set(${out_var} ${${out_var}} ${hdr} PARENT_SCOPE)
endfunction()
