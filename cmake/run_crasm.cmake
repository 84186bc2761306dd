# crasm exits 0 even when a line fails to assemble; its listing counts the errors.
# Run beside the source, so that its include lines name files next to it.
get_filename_component(source_dir ${SRC} DIRECTORY)
execute_process(COMMAND ${CRASM} -o ${S19} ${SRC} WORKING_DIRECTORY ${source_dir}
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
file(WRITE ${LISTING} "${listing}")
string(REGEX MATCH "ERRORS: +([0-9]+)" found "${listing}")
if(NOT rc EQUAL 0 OR NOT found OR NOT CMAKE_MATCH_1 EQUAL 0)
    string(REGEX MATCHALL ">>>>+[^\n]*\n[^\n]*" lines "${listing}")
    list(JOIN lines "\n" lines)
    message(FATAL_ERROR "crasm failed on ${SRC}:\n${lines}\n(full listing in ${LISTING})")
endif()
