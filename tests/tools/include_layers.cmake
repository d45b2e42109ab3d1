# tools/include-cycles on two small trees: one whose files include only their
# own layer and those below passes; one with a header of the store including
# an editor fails and names the include. A source sharing its unit with a
# header does not hide the header's include.
file(REMOVE_RECURSE "${WORK}")

function(tree name)
  foreach(file IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${file}")
    list(GET parts 0 path)
    list(GET parts 1 target)
    file(WRITE "${WORK}/${name}/${path}" "#include \"${target}\"\n")
  endforeach()
endfunction()

function(check name expected needle)
  execute_process(COMMAND "${PYTHON}" "${TOOL}" "${WORK}/${name}" RESULT_VARIABLE code OUTPUT_VARIABLE out)
  if(NOT code STREQUAL expected)
    message(FATAL_ERROR "${name}: exit ${code}, expected ${expected}\n${out}")
  endif()
  if(needle AND NOT out MATCHES "${needle}")
    message(FATAL_ERROR "${name}: [${needle}] not in\n${out}")
  endif()
endfunction()

tree(downward "store/Rules.h=platform/Status.h" "link/Check.h=store/Rules.h" "editors/Apply.cpp=link/Check.h"
     "platform/Status.h=platform/Status.h")
check(downward 0 "0 include\\(s\\) of a higher layer")

tree(upward "store/Rules.h=editors/Apply.h" "store/Rules.cpp=store/Rules.h" "editors/Apply.h=platform/Status.h"
     "platform/Status.h=platform/Status.h")
check(upward 1 "store/Rules.h includes editors/Apply.h")
