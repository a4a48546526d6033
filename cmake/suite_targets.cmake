# How the folders become targets. One folder is one library; a program folder
# is a library of its routines plus the executable made of its main.cpp.
#
#   suite_library(NAME DEPENDENCIES...)   a library of every .cpp in the folder
#   suite_program(NAME DEPENDENCIES... [MAIN LIBRARIES...])
#                                         library NAME_app (the folder without
#                                         main.cpp) and the program NAME; MAIN
#                                         names what main.cpp alone links (the
#                                         real backends beside the terminal)
#   suite_subdirectories()                every child folder with a CMakeLists.txt
#
# Dependencies are the libraries of the layers below (see CONTRIBUTING.md).

# Each library's headers are reached through an include folder of its own,
# build/include/NAME, holding links to them under their source paths: a
# target sees `#include "kits/dos/dos_services.h"` only when it links kit_dos, so the
# include path follows the link graph and no shared root exposes the rest.
# The headers are those of the current folder, or of FOLDER below it.
function(suite_expose_headers target scope)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${ARGV2})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h)
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${file} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

function(suite_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    suite_expose_headers(${name} PUBLIC)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    suite_expose_headers(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# A program: its routines as NAME_app (tests drive them through the test
# backends), and NAME from main.cpp, which wires in the terminal.
#
# A program is linked statically (SUITE_STATIC_PROGRAMS, on but for the
# sanitizer and fuzzing builds): with no dynamic loader to run, no shared
# library to map and no symbol to bind, it shows its first frame in about
# two thirds of the time. DYNAMIC keeps a program dynamic: one that loads
# shared libraries while it runs (numbix's sound), which a static program
# cannot do safely.
function(suite_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "DYNAMIC" "" "MAIN")
  suite_library(${name}_app ${program_UNPARSED_ARGUMENTS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_app kit_terminal kit_usage ${program_MAIN})
    if(SUITE_STATIC_PROGRAMS AND NOT program_DYNAMIC)
      target_link_options(${name} PRIVATE -static)
    endif()
  endif()
endfunction()

# Adds every child folder that has a CMakeLists.txt, so a new program folder
# needs no line in its parent.
function(suite_subdirectories)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Compiles the bytes of data files into a library: FUNCTION() in NAMESPACE,
# declared in HEADER, returns {file name, bytes} for each of the files.
function(suite_embed_files target header namespace function origin)
  set(files ${ARGN})
  list(JOIN files "|" file_list)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${function}_data.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DINPUTS=${file_list}" -DOUTPUT=${output} -DHEADER=${header}
            -DNAMESPACE=${namespace} -DFUNCTION=${function} -DORIGIN=${origin}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
    COMMENT "Embedding ${origin}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
