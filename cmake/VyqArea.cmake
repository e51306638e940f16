# One OBJECT library per subsystem folder, from the sources the folder holds. The libraries of
# the compiler proper are collected in the global property VYQ_COMPILER_LIBS, so that its
# programs and tests link every object whatever the order of the folders.
function(vyq_compiler_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(sources)
    add_library(${target} OBJECT ${sources})
    set_property(GLOBAL APPEND PROPERTY VYQ_COMPILER_LIBS ${target})
  endif()
endfunction()

# The objects of every compiler-proper library, for linking a program or a test.
function(vyq_compiler_objects out)
  get_property(libs GLOBAL PROPERTY VYQ_COMPILER_LIBS)
  set(objects)
  foreach(lib ${libs})
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()
