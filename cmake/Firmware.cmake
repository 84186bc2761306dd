# The firmware embedded in the core: the open firmware built from resources/firmware, or,
# with TOLVEX_FIRMWARE_DIR, dumps of the original ROMs from that folder. The open images are
# built either way, since the tests always run them.
set(TOLVEX_FIRMWARE_DIR "" CACHE PATH
    "Folder with basic8k.rom, basic14k.rom and chargen.rom to embed instead of the open firmware")

# tolvex_firmware(<out_var>): the generated headers, appended to <out_var>.
function(tolvex_firmware out_var)
    set(dir ${PROJECT_SOURCE_DIR}/resources/firmware)
    set(headers)
    file(GLOB asm_sources CONFIGURE_DEPENDS ${dir}/*.asm)
    tolvex_assemble(headers SOURCE ${dir}/basic14k.asm NAME open_basic14k START 0xC800
                    SIZE 14336 INCLUDES ${asm_sources})
    tolvex_assemble(headers SOURCE ${dir}/basic8k.asm NAME open_basic8k START 0xC000
                    SIZE 16384 INCLUDES ${asm_sources})

    set(asm_dir ${CMAKE_CURRENT_BINARY_DIR}/asm)
    # The debugger's names for the open firmware's addresses, from the assembler's listings.
    foreach(rom open_basic14k open_basic8k)
        add_custom_command(
            OUTPUT ${asm_dir}/${rom}_symbols.h
            COMMAND ${CMAKE_COMMAND} -DLISTING=${asm_dir}/${rom}.lst
                    -DHDR=${asm_dir}/${rom}_symbols.h -DNAME=${rom}_symbols -DLOWEST=32768
                    -P ${PROJECT_SOURCE_DIR}/cmake/firmware_symbols.cmake
            DEPENDS ${asm_dir}/${rom}.h ${PROJECT_SOURCE_DIR}/cmake/firmware_symbols.cmake
            COMMENT "Reading the names of ${rom}"
            VERBATIM)
        list(APPEND headers ${asm_dir}/${rom}_symbols.h)
    endforeach()
    add_custom_command(
        OUTPUT ${asm_dir}/open_chargen.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${asm_dir}
        COMMAND ${CMAKE_COMMAND} -DART=${dir}/chargen.txt -DHDR=${asm_dir}/open_chargen.h
                -DNAME=open_chargen -P ${PROJECT_SOURCE_DIR}/cmake/glyph_art.cmake
        DEPENDS ${dir}/chargen.txt ${PROJECT_SOURCE_DIR}/cmake/glyph_art.cmake
        COMMENT "Converting the character generator's glyph art"
        VERBATIM)
    list(APPEND headers ${asm_dir}/open_chargen.h)

    if(TOLVEX_FIRMWARE_DIR)
        foreach(image basic8k:16384 basic14k:14336 chargen:1024)
            string(REPLACE ":" ";" image ${image})
            list(GET image 0 name)
            list(GET image 1 size)
            set(file ${TOLVEX_FIRMWARE_DIR}/${name}.rom)
            if(NOT EXISTS ${file} OR IS_DIRECTORY ${file})
                message(FATAL_ERROR "TOLVEX_FIRMWARE_DIR: ${file} is missing or a folder; it "
                                    "must be a file of ${size} bytes")
            endif()
            file(SIZE ${file} actual)
            if(NOT actual EQUAL size)
                message(FATAL_ERROR "TOLVEX_FIRMWARE_DIR: ${file} is ${actual} bytes; it must "
                                    "be ${size} bytes")
            endif()
            set(hdr ${asm_dir}/dump_${name}.h)
            add_custom_command(
                OUTPUT ${hdr}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${asm_dir}
                COMMAND ${CMAKE_COMMAND} -DBIN=${file} -DHDR=${hdr} -DNAME=dump_${name}
                        -DSIZE=${size} -P ${PROJECT_SOURCE_DIR}/cmake/embed_binary.cmake
                DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed_binary.cmake
                COMMENT "Embedding ${file}"
                VERBATIM)
            list(APPEND headers ${hdr})
        endforeach()
    endif()
    set(${out_var} ${${out_var}} ${headers} PARENT_SCOPE)
endfunction()
