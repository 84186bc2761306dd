# The layers of src/, from the ground up. A file may include headers of its own layer and of
# the layers it stands on, nothing else: the build refuses a wrong-way include, so the layering
# cannot wear away one include at a time. Each layer is also a library that links only the
# layers below it.
#
#   support   Windows-1252, safe file replacement, paths: nothing of the project
#   state     the plain records, the Machine record and the events it raises
#   devices   what the bus reaches: terminal and frame drawing, keyboard, deck, printer
#   core      memory bus, processor, run loop, resets, keyboard simulation
#   app       the program's features without a toolkit: texts, settings, dialogs' logic
#   gui, cli, web  the front ends, each on app and none on another
set(TOLVEX_LAYERS support state devices core app gui cli web)
set(TOLVEX_LAYER_BASE_support "")
set(TOLVEX_LAYER_BASE_state "")
set(TOLVEX_LAYER_BASE_devices support state)
set(TOLVEX_LAYER_BASE_core support state devices)
set(TOLVEX_LAYER_BASE_app support state devices core)
set(TOLVEX_LAYER_BASE_gui support state devices core app)
set(TOLVEX_LAYER_BASE_cli support state devices core app)
set(TOLVEX_LAYER_BASE_web support state devices core app)

# tolvex_check_layers(<target>): <target> builds only once no file of src/ includes upwards.
function(tolvex_check_layers target)
    set(stamps)
    foreach(layer IN LISTS TOLVEX_LAYERS)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.h
             ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
        set(stamp ${CMAKE_BINARY_DIR}/layers/${layer}.checked)
        string(REPLACE ";" "|" allowed "${layer};${TOLVEX_LAYER_BASE_${layer}}")
        string(REPLACE ";" "|" layers "${TOLVEX_LAYERS}")
        string(REPLACE ";" "|" file_list "${files}")
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DALLOWED=${allowed} -DLAYERS=${layers}
                    -DFILES=${file_list} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
                    -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
            DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
                    ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
            COMMENT "Checking that src/${layer} includes no layer above it"
            VERBATIM)
        list(APPEND stamps ${stamp})
    endforeach()
    add_custom_target(tolvex_layers DEPENDS ${stamps})
    add_dependencies(${target} tolvex_layers)
endfunction()
