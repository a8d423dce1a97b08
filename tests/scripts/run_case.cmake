# Plays the scripts of one case, in order, on one fresh data folder: a case is one file
# NAME.script, or several launches NAME.1.script, NAME.2.script, ... sharing their saved progress.
#   cmake -DPROGRAM=... -DDATA_DIR=... -DSCRIPTS="a;b" -P run_case.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
foreach(script IN LISTS SCRIPTS)
  message(STATUS "playing ${script}")
  execute_process(
    COMMAND "${PROGRAM}" --headless --data-dir "${DATA_DIR}" --script "${script}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit status ${status})")
  endif()
endforeach()
