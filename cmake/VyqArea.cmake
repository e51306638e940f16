# One OBJECT library per subsystem folder, from the sources the folder holds. The libraries of
# the compiler proper are collected in the global property VYQ_COMPILER_LIBS, so that its
# programs and tests link every object whatever the order of the folders.
#
# The programs frimo64 (64-bit pointers) and frimo (32-bit pointers) share every object but the
# few sources whose records or choices differ by pointer size: those say VYQ_FRIMO32 themselves
# and are compiled a second time, into the library <target>32, for frimo and its tests. Headers
# keep no inline code or record layout that depends on it, so no other source can differ unseen;
# a call of something frimo lacks fails to link.
set(VYQ_FRIMO32_MARK "VYQ_FRIMO32")

# Whether a source says VYQ_FRIMO32.
function(vyq_says_frimo32 out src)
  file(STRINGS ${src} marks REGEX "${VYQ_FRIMO32_MARK}" LIMIT_COUNT 1)
  if(marks)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(vyq_compiler_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  set_property(GLOBAL APPEND PROPERTY VYQ_COMPILER_LIBS ${target})

  set(sources32)
  set(names32)
  foreach(src ${sources})
    vyq_says_frimo32(differs ${src})
    if(differs)
      list(APPEND sources32 ${src})
      get_filename_component(name ${src} NAME)
      string(REPLACE "." "\\." name ${name})
      list(APPEND names32 ${name})
    endif()
  endforeach()
  # frimo's objects of this library: the 64-bit ones that do not differ, and the 32-bit ones.
  if(sources32)
    add_library(${target}32 OBJECT ${sources32})
    target_compile_definitions(${target}32 PRIVATE VYQ_FRIMO32=1)
    list(JOIN names32 "|" alternatives)
    set(objects32
      "$<FILTER:$<TARGET_OBJECTS:${target}>,EXCLUDE,/${target}\\.dir/(.*/)?(${alternatives})\\.o(bj)?$>"
      $<TARGET_OBJECTS:${target}32>)
  else()
    set(objects32 $<TARGET_OBJECTS:${target}>)
  endif()
  set_property(TARGET ${target} PROPERTY VYQ_OBJECTS32 "${objects32}")
endfunction()

# The objects of the compiler-proper libraries LIBS (by default all of them), for linking a
# program or a test: frimo64's, or with BITS 32 frimo's.
function(vyq_compiler_objects out)
  cmake_parse_arguments(ARG "" "BITS" "LIBS" ${ARGN})
  set(libs ${ARG_LIBS})
  if(NOT libs)
    get_property(libs GLOBAL PROPERTY VYQ_COMPILER_LIBS)
  endif()
  set(objects)
  foreach(lib ${libs})
    if(ARG_BITS STREQUAL "32")
      get_target_property(lib_objects ${lib} VYQ_OBJECTS32)
      list(APPEND objects ${lib_objects})
    else()
      list(APPEND objects $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()

# The unit tests of an area: the executable <name> from SOURCES, linked with the compiler-proper
# libraries LIBS and the support library, its tests registered with ctest. When any of those libraries differs in frimo, or the tests say VYQ_FRIMO32 themselves,
# the executable <name>32 runs the same tests, compiled with VYQ_FRIMO32, on frimo's objects;
# their ctest names end in ".m32".
function(vyq_add_unit_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(twin FALSE)
  foreach(lib ${ARG_LIBS})
    if(TARGET ${lib}32)
      set(twin TRUE)
    endif()
  endforeach()
  foreach(src ${ARG_SOURCES})
    vyq_says_frimo32(differs ${src})
    if(differs)
      set(twin TRUE)
    endif()
  endforeach()
  set(variants 64)
  if(twin)
    list(APPEND variants 32)
  endif()
  foreach(bits ${variants})
    if(bits EQUAL 32)
      set(target ${name}32)
    else()
      set(target ${name})
    endif()
    vyq_compiler_objects(objects BITS ${bits} LIBS ${ARG_LIBS})
    add_executable(${target} ${ARG_SOURCES} ${VYQ_UNIT_MAIN} ${objects}
      $<TARGET_OBJECTS:vyq_support>)
    # Test code may use exceptions and RTTI through GoogleTest's own headers.
    target_compile_options(${target} PRIVATE -fexceptions -frtti)
    target_link_libraries(${target} PRIVATE GTest::gtest quadmath)
    target_compile_definitions(${target} PRIVATE VYQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(bits EQUAL 32)
      target_compile_definitions(${target} PRIVATE VYQ_FRIMO32=1)
      set(suffix .m32)
    else()
      set(suffix "")
    endif()
    # Cases of parameterised tests are named by their name generators (tests/param_name.h),
    # not by the bytes of their values.
    gtest_discover_tests(${target} TEST_SUFFIX "${suffix}" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
