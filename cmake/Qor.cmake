# Helpers shared by every folder's CMakeLists.txt.

# qor_library(NAME [PUBLIC_LIBS libs...] [PRIVATE_LIBS libs...])
# One static library from the .cpp files of the current folder (not its subfolders).
function(qor_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# Every test program labelled unit joins this target, which is all the sanitizer build makes.
if(NOT TARGET qor_unit_tests)
  add_custom_target(qor_unit_tests)
endif()

# qor_test(NAME LABEL label [TIMEOUT seconds] [SHARDS n | EACH] [LIBS libs...] [SOURCES files...]
#          [ENV vars...])
# One test program from the .cpp files of the current folder, labelled for CTest. Tests never see a
# real display or sound card unless labelled xvfb.
# A program's cases run in a few CTest entries (GoogleTest's shards, QOR_TEST_SHARDS unless SHARDS
# is given), so that thousands of short cases do not each pay the start of a large program while
# the entries still run side by side; an entry prints its failing cases only, so that a failure
# stays in the part of a long output that a log keeps. EACH makes every case a CTest entry of its
# own, for programs whose cases each take many seconds.
# The time-out (300 s unless given) only stops a hung entry; it is no measure of speed.
function(qor_test name)
  cmake_parse_arguments(ARG "EACH" "LABEL;TIMEOUT;SHARDS" "LIBS;SOURCES;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # A program under the sanitizers runs several times slower, and on a loaded two-core machine
  # slower still: its limit grows with it, so that only a hang reaches it.
  if(QOR_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${QOR_SANITIZED_TIMEOUT_FACTOR}")
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${QOR_TEST_SHARDS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LABEL STREQUAL "unit")
    add_dependencies(qor_unit_tests ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qor_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE QOR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests")
  set(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${ARG_ENV})
  if(ARG_EACH)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(entry ${name}/shard-${index}-of-${ARG_SHARDS})
    add_test(NAME ${entry} COMMAND ${name} --gtest_color=no --gtest_brief=1)
    set_tests_properties(${entry} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# qor_bench(NAME [LIBS libs...]) builds one Google Benchmark program from the named source.
function(qor_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()


# qor_unity_batches(LIST_FILE FOLDER...): every target under the folders compiles its sources in
# batches of QOR_UNITY_BATCH files, in their order. A source named in LIST_FILE (a line "path
# [round]", the path from the project's root, # for comments) has a file-local name that a file
# of an earlier round defines too: it goes into the batches of its round (1 unless given), made of
# the sources of that round only. Sources marked to stay out of batches stay out.
function(qor_unity_batches list_file)
  file(STRINGS ${list_file} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line)
      continue()
    endif()
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 0 path)
    list(LENGTH fields count)
    set(round 1)
    if(count GREATER 1)
      list(GET fields 1 round)
    endif()
    set(round_of_${PROJECT_SOURCE_DIR}/${path} ${round})
  endforeach()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  set(folders ${ARGN})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    foreach(target IN LISTS targets)
      get_target_property(unity ${target} UNITY_BUILD)
      get_target_property(sources ${target} SOURCES)
      if(NOT unity OR NOT sources)
        continue()
      endif()
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
      get_target_property(source_dir ${target} SOURCE_DIR)
      set(rounds_begun)
      foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
          continue()
        endif()
        if(NOT IS_ABSOLUTE "${source}")
          set(source ${source_dir}/${source})
        endif()
        get_source_file_property(alone ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
          continue()
        endif()
        set(round 0)
        if(DEFINED round_of_${source})
          set(round ${round_of_${source}})
        endif()
        if(NOT round IN_LIST rounds_begun)
          list(APPEND rounds_begun ${round})
          set(filled_${round} 0)
        endif()
        math(EXPR batch "${filled_${round}} / ${QOR_UNITY_BATCH}")
        math(EXPR filled_${round} "${filled_${round}} + 1")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP r${round}b${batch})
      endforeach()
    endforeach()
  endwhile()
endfunction()
