# Copies SOURCE into DEST_DIR as Ly.lib unless DEST_DIR holds a library
# already, under any letter case of its name.
file(MAKE_DIRECTORY ${DEST_DIR})
file(GLOB present RELATIVE ${DEST_DIR} ${DEST_DIR}/*)
foreach(name IN LISTS present)
    string(TOLOWER "${name}" lower)
    if(lower STREQUAL "ly.lib")
        return()
    endif()
endforeach()
file(COPY_FILE ${SOURCE} ${DEST_DIR}/Ly.lib)
