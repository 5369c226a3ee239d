# Run by CPack on the staged files just before it packs them: removes the compilers' .comment and
# .note sections from the programs, which Debian's own packaging strips along with the symbols.
file(GLOB_RECURSE KESTREL_PROGRAMS
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/kestrel" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/kestrel-show")
if(NOT KESTREL_PROGRAMS)
  message(FATAL_ERROR "no programs found under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${KESTREL_PROGRAMS})
  execute_process(COMMAND "${CPACK_KESTREL_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not strip ${program}")
  endif()
endforeach()
