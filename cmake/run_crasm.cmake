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

# crasm lets "name = value" give a name a new value further on, and labels stand alone as
# "label = *", so a label defined twice would quietly change its meaning half way: stop on it.
# A name with a leading dot is local to its code section. Only the listed lines are checked;
# `ilist on` in a source lists its included files.
string(REPLACE "\n" "\n\n" lines "${listing}") # a match may take the newline ending its line
string(REGEX MATCHALL "\n  [0-9A-F]+ +[0-9]+  [A-Za-z_.][A-Za-z0-9_.]* *=|\n +[0-9]+ +(code|dummy)[ \n]"
       definitions "${lines}")
set(section 0)
foreach(line IN LISTS definitions)
    if(line MATCHES "(code|dummy)[ \n]$")
        math(EXPR section "${section} + 1")
        continue()
    endif()
    string(REGEX REPLACE ".*  ([A-Za-z_.][A-Za-z0-9_.]*) *=$" "\\1" name "${line}")
    string(TOUPPER "${name}" key) # crasm's names ignore case
    if(key MATCHES "^\\.")
        set(key "${key}@${section}")
    endif()
    if(DEFINED defined_${key})
        message(FATAL_ERROR "crasm: ${SRC} defines ${name} twice (listing in ${LISTING})")
    endif()
    set(defined_${key} 1)
endforeach()
