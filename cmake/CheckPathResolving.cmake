# cmake -DSOURCE_DIR=<folder> -P CheckPathResolving.cmake
# No source under SOURCE_DIR reads a relative path against the process's current folder or changes
# that folder: the program reads a relative path against a folder it names (WorkingFolder,
# SystemPath::absolute()), so a path keeps the meaning it had where it was given. Each exception
# below names the file, the call and why; an exception that no longer occurs is refused too, so the
# list stays true.
cmake_minimum_required(VERSION 3.25)

set(forbidden QDir::currentPath "QDir::current(" QDir::setCurrent absoluteFilePath absolutePath absoluteDir
  makeAbsolute chdir)
set(allowed
  "platform/systempath.cpp|QDir::currentPath|SystemPath::processFolder() reads the folder the process was started in: where the working folder starts and what the system reads a relative name against")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckPathResolving: no folder '${SOURCE_DIR}'")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)

set(errors)
set(used)
foreach(source IN LISTS sources)
  file(READ ${SOURCE_DIR}/${source} text)
  foreach(word IN LISTS forbidden)
    set(exception)
    foreach(entry IN LISTS allowed)
      string(FIND "${entry}" "${source}|${word}|" start)
      if(start EQUAL 0)
        set(exception ${entry})
      endif()
    endforeach()
    set(rest "${text}")
    set(line 1)
    string(FIND "${rest}" "${word}" at)
    while(at GREATER_EQUAL 0)
      if(exception)
        list(APPEND used "${exception}")
        break()
      endif()
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks count)
      math(EXPR line "${line} + ${count}")
      list(APPEND errors "${source}:${line}: ${word} reads a path against the process's current folder or changes it, instead of naming the folder with WorkingFolder or SystemPath::absolute()")
      string(LENGTH "${word}" length)
      math(EXPR after "${at} + ${length}")
      string(SUBSTRING "${rest}" ${after} -1 rest)
      string(FIND "${rest}" "${word}" at)
    endwhile()
  endforeach()
endforeach()

foreach(entry IN LISTS allowed)
  if(NOT entry IN_LIST used)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 source)
    list(GET parts 1 word)
    list(APPEND errors "${source}: the allowed ${word} no longer occurs; take it off the list")
  endif()
endforeach()

if(errors)
  list(JOIN errors "\n" report)
  message(FATAL_ERROR "Paths resolved against the process's current folder:\n${report}")
endif()
