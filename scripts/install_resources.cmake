# Copies the delivered files from SRC into the application folder DST.
# qlmdata.dat and TheLists.dat belong to the teacher once they exist.
file(MAKE_DIRECTORY ${DST})
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
    if(f STREQUAL "qlmdata.dat" OR f STREQUAL "TheLists.dat")
        if(EXISTS ${DST}/${f})
            continue()
        endif()
    endif()
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
endforeach()
