# Run by CPack on the staged tree, after its own strip and before it packs the tree:
# takes out of the programs and of norvane-cli's module the sections that Debian's
# dh_strip also removes (the compiler's .comment and the plain .note), which lintian
# would otherwise point out.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "strip_notes: no programs under ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
file(GLOB_RECURSE modules "${CPACK_TEMPORARY_DIRECTORY}/usr/lib/*.so")
list(APPEND programs ${modules})
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_PROGRAM_STRIP}" --remove-section=.comment --remove-section=.note
                          --strip-unneeded "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip_notes: ${CPACK_PROGRAM_STRIP} failed on ${program}")
  endif()
endforeach()
