# Removes the compiled layouts under DIR that no layout source makes any more (a source moved away or deleted), so
# that a build folder kept between builds ships what a fresh one would. LIST names the file holding the outputs.
file(READ ${LIST} outputs)
file(GLOB_RECURSE found ${DIR}/*.sgbi)
foreach(file ${found})
  list(FIND outputs ${file} index)
  if(index EQUAL -1)
    file(REMOVE ${file})
    message(STATUS "Removed the stale layout ${file}")
  endif()
endforeach()
