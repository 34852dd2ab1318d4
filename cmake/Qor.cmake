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

# qor_test(NAME LABEL label [TIMEOUT seconds] [LIBS libs...] [SOURCES files...] [ENV vars...])
# One test program from the .cpp files of the current folder; every GoogleTest case becomes a
# CTest test with the label. Tests never see a real display or sound card unless labelled xvfb.
# The time-out (300 s unless given) only stops a hung test; it is no measure of speed.
function(qor_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "LIBS;SOURCES;ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_LABEL STREQUAL "unit")
    add_dependencies(qor_unit_tests ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qor_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE QOR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests")
  set(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${ARG_ENV})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# qor_bench(NAME [LIBS libs...]) builds one Google Benchmark program from the named source.
function(qor_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
