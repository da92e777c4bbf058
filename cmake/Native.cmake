# Native Linux build: the headless backend and the unit tests.
add_library(kit_headless STATIC
  src/kit/headless/headless.cpp
  src/kit/headless/headless_ui.cpp
  src/kit/headless/headless_xml.cpp
)
target_link_libraries(kit_headless PUBLIC kit)
set(QUINDLE_KIT kit_headless)

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*_test.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_link_libraries(unit_tests PRIVATE quindle_core GTest::gtest_main)
target_include_directories(unit_tests PRIVATE tests/unit)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST)

# Pixel reader of the end-to-end tests and the benchmark (needs X11).
find_package(X11)
if(X11_FOUND)
  add_executable(trayprobe tests/perf/trayprobe.c)
  target_link_libraries(trayprobe PRIVATE X11::X11 ${CMAKE_DL_LIBS})
endif()

find_package(benchmark)
if(benchmark_FOUND)
  add_executable(bench_events tests/bench/bench_events.cpp)
  target_link_libraries(bench_events PRIVATE quindle_core benchmark::benchmark)
  add_executable(bench_calendar tests/bench/bench_calendar.cpp)
  target_link_libraries(bench_calendar PRIVATE quindle_core benchmark::benchmark)
endif()

# Writes the menu pictures and the logo as PNG files to look at (build/screenshots/pictures).
add_executable(dump_pictures tests/tools/dump_pictures.cpp)
target_link_libraries(dump_pictures PRIVATE quindle_core)

# libFuzzer targets (configure preset "fuzz", clang): the INI reader, the date-key reader, the formatter.
option(QUINDLE_FUZZ "Build the libFuzzer targets" OFF)
if(QUINDLE_FUZZ)
  foreach(target fuzz_ini fuzz_datekey fuzz_format)
    add_executable(${target} tests/fuzz/${target}.cpp)
    target_link_libraries(${target} PRIVATE quindle_core)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
endif()

# Writes the holiday file of the release archive (scripts/release.sh).
add_executable(feiertage tools/feiertage.cpp)
