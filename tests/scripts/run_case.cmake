# Plays the scripts of one case, in order, on one fresh data folder: a case is one file
# NAME.script, or several launches NAME.1.script, NAME.2.script, ... sharing their saved progress.
# A script whose first line is "# args: ..." is played with those extra program arguments (for
# example "# args: --pref Helper1LevelOpen=1").
#   cmake -DPROGRAM=... -DDATA_DIR=... -DSCRIPTS="a;b" -P run_case.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
foreach(script IN LISTS SCRIPTS)
  set(extra_args)
  file(STRINGS "${script}" first_line LIMIT_COUNT 1)
  if(first_line MATCHES "^# args: (.*)$")
    separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  message(STATUS "playing ${script} ${extra_args}")
  execute_process(
    COMMAND "${PROGRAM}" --headless --data-dir "${DATA_DIR}" ${extra_args} --script "${script}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit status ${status})")
  endif()
endforeach()
