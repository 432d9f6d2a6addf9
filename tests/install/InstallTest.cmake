# Installs the build to a fresh prefix and runs what was installed, from a folder that is neither the build
# nor the repository: both programs answer --help and refuse an unknown option, the game starts and draws a
# frame with the installed data, and a data folder without levels ends the game with one line.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.25)

# Fails with the message unless the condition (the arguments after it) holds.
macro(check what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what}")
  endif()
endmacro()

# Runs an installed program from the prefix's own folder; out, err and status land in <name>_out, ...
function(run name)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(${name}_status "${status}" PARENT_SCOPE)
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
check("cmake --install failed: ${err}" status EQUAL 0)
foreach(installed bin/quill_game bin/quill_editor share/quill/LevelDatas/LevelData_0000_Tutorial.json
        share/quill/LevelDatas/LevelData_0001.json share/quill/Audio/03_complete.wav)
  check("${installed} was not installed" EXISTS "${PREFIX}/${installed}")
endforeach()

# Nothing may lead the programs back to the build or the repository.
unset(ENV{QUILL_DATA_DIR})
# Under the sanitizers a whole program's exit unloads Mesa's driver, whose leaks then have no module name a
# suppression could match (the window tests keep it loaded); the game's own leaks are the other tests' to find.
if("$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
set(ENV{XDG_DATA_HOME} "${PREFIX}/user")
set(game "${PREFIX}/bin/quill_game")
set(editor "${PREFIX}/bin/quill_editor")

foreach(program game editor)
  run(help "${${program}}" --help)
  check("${program} --help ended with ${help_status}: ${help_err}" help_status EQUAL 0)
  string(FIND "${help_out}" "--data DIR" at)
  check("${program} --help does not list --data:\n${help_out}" at GREATER -1)
  run(bad "${${program}}" --no-such-option)
  check("${program} --no-such-option ended with ${bad_status}" bad_status EQUAL 2)
  string(FIND "${bad_err}" "unknown option --no-such-option" at)
  check("${program} does not name the unknown option:\n${bad_err}" at GREATER -1)
endforeach()
string(FIND "${help_out}" "--prefs" at)
check("the editor lists the game's --prefs" at EQUAL -1)

run(first "${game}" --frames 2 --screenshot "${PREFIX}/first.png" --prefs "${PREFIX}/prefs.sqlite3"
    --analytics "${PREFIX}/analytics.jsonl")
check("the installed game ended with ${first_status}:\n${first_err}" first_status EQUAL 0)
check("the installed game drew no frame" EXISTS "${PREFIX}/first.png")
string(FIND "${first_err}" "data folder" at)
check("the installed game did not find its data:\n${first_err}" at EQUAL -1)
string(FIND "${first_err}" "cannot be read" at)
check("the installed game did not read its level:\n${first_err}" at EQUAL -1)

run(editor "${editor}" --frames 2)
check("the installed editor ended with ${editor_status}:\n${editor_err}" editor_status EQUAL 0)

# A data folder the game cannot play from ends it before any window, with one line and status 1; the
# editor, which makes levels, still opens on it.
file(MAKE_DIRECTORY "${PREFIX}/empty")
run(empty "${game}" --frames 1 --data "${PREFIX}/empty" --prefs "${PREFIX}/empty.sqlite3"
    --analytics "${PREFIX}/analytics.jsonl")
check("the game with an empty data folder ended with ${empty_status}:\n${empty_err}" empty_status EQUAL 1)
string(REGEX MATCHALL "the data folder [^\n]*/empty has no level files [^\n]* and no sound clips" said "${empty_err}")
list(LENGTH said times)
check("an empty data folder is not named once:\n${empty_err}" times EQUAL 1)
string(REGEX MATCHALL "[^\n]+" lines "${empty_err}")
list(LENGTH lines times)
check("an empty data folder takes more than one line:\n${empty_err}" times EQUAL 1)
file(WRITE "${PREFIX}/a-file" "x")
run(file "${game}" --frames 1 --data "${PREFIX}/a-file" --prefs "${PREFIX}/empty.sqlite3")
check("the game with a file for its data folder ended with ${file_status}:\n${file_err}" file_status EQUAL 1)
string(FIND "${file_err}" "a-file is not a folder: no level can be played" at)
check("a file given as the data folder is not said to be no folder:\n${file_err}" at GREATER -1)
run(emptyEditor "${editor}" --frames 2 --data "${PREFIX}/empty")
check("the editor on an empty data folder ended with ${emptyEditor_status}:\n${emptyEditor_err}"
      emptyEditor_status EQUAL 0)
file(REMOVE_RECURSE "${PREFIX}")
