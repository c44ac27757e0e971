# kv_glob_sources(<out-var> <dir>...): every .cpp below the given folders.
function(kv_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# kv_library(<name> <STATIC|SHARED> DIRS <dir>... [LIBS <lib>...] [INCLUDES <dir>...])
# A library made of every source below DIRS; an empty one still builds so that
# targets exist before their code arrives.
function(kv_library name type)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  kv_glob_sources(sources ${ARG_DIRS})
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// Placeholder until the library has sources of its own.\n")
    endif()
    set(sources ${stub})
  endif()
  add_library(${name} ${type} ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_INCLUDES)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  endif()
endfunction()

# kv_export_all(<target>...): every symbol visible, inline functions included. For the
# libraries whose whole interface other modules use, and for the programs and libraries
# that link them: an inline function's static object is then one object in the process,
# as it is when everything is linked statically.
function(kv_export_all)
  set_target_properties(${ARGN} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
endfunction()

# kv_test_area(<area> LIBS <lib>...): tests/<area>/*.cpp become test_<area>,
# tests/<area>/<sub>/*.cpp become test_<area>_<sub>; every test carries the area label,
# or the label KV_TEST_LABEL_<target> gives where it is set.
function(kv_test_area area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${area})
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
  file(GLOB top CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(top)
    kv_test_executable(test_${area} ${area} "${top}" "${ARG_LIBS}")
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      get_filename_component(sub ${child} NAME)
      file(GLOB_RECURSE subsources CONFIGURE_DEPENDS ${child}/*.cpp)
      if(subsources)
        kv_test_executable(test_${area}_${sub} ${area} "${subsources}" "${ARG_LIBS}")
      endif()
    endif()
  endforeach()
endfunction()

# The sources of one test program compile as one translation unit: the fixtures,
# GoogleTest and the kernel's templates are then compiled once per program, not once per
# file, which cuts the time to build the tests to about a third. The files of one folder
# therefore share their file-local names: a helper two of them need belongs in a header.
# With KV_UNITY off (the clang build) each source compiles alone, so that one leaning on
# its neighbours' includes or file-local names fails to build.
function(kv_test_executable target area sources libs)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${KV_UNITY} UNITY_BUILD_BATCH_SIZE 0)
  # g++ takes the fixtures of a source it meets through an include for a header's, whose
  # anonymous namespace would differ in each file including it; each source here is
  # included once, into its own program's unity file.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # The test code itself is built for a quick build and easy debugging: it halves the
  # compile of a test program, and the code under test keeps its libraries' optimisation.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  kv_export_all(${target})
  target_link_libraries(${target} PRIVATE ${libs} kvtestsupport GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(label ${area})
  if(DEFINED KV_TEST_LABEL_${target})
    set(label ${KV_TEST_LABEL_${target}})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label}
               ENVIRONMENT "KV_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
               # A second variable in ENVIRONMENT would be split off by test discovery.
               ENVIRONMENT_MODIFICATION "KV_BUILD_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()

# kv_unity_by_folder(<target>... [EXCEPT <folder>...]): the sources of each folder of the
# targets compile as one translation unit, but for the folders named (relative to the
# calling folder). Most of what a source costs to compile is the headers it shares with
# its neighbours (the platform layers, the kernel's, the standard library's): they are
# then parsed, and their templates instantiated, once per folder instead of once per
# file. As in the test programs, the sources of one folder therefore share their
# file-local names: a helper two of them need belongs in a header, and two file-local
# names alike must differ. With KV_UNITY off, as in the test programs, each source
# compiles alone.
function(kv_unity_by_folder)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  set(excepted)
  foreach(folder IN LISTS ARG_EXCEPT)
    get_filename_component(folder ${folder} ABSOLUTE)
    list(APPEND excepted ${folder})
  endforeach()
  foreach(target IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "^\\$<")
    foreach(source IN LISTS sources)
      get_filename_component(folder ${source} ABSOLUTE)
      get_filename_component(folder ${folder} DIRECTORY)
      if(NOT folder IN_LIST excepted)
        file(RELATIVE_PATH group ${CMAKE_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER "${group}" group)
        set_property(SOURCE ${source} PROPERTY UNITY_GROUP ${group})
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${KV_UNITY} UNITY_BUILD_MODE GROUP)
    # As in the test programs: g++ takes a file-local type of a source it meets through an
    # include for a header's; each source is included once, into its folder's unity file.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endforeach()
endfunction()
