# Windows build: the Win32 backend, Quindle.exe, the Win32 tests and the tray baseline for benchmarks.
# The compile and link options are in WindowsOptions.cmake, taken in before the first target.
add_library(kit_win32 STATIC
  src/kit/win32/win32_accessible.cpp
  src/kit/win32/win32_app.cpp
  src/kit/win32/win32_canvas.cpp
  src/kit/win32/win32_controls.cpp
  src/kit/win32/win32_dialogs.cpp
  src/kit/win32/win32_files.cpp
  src/kit/win32/win32_form.cpp
  src/kit/win32/win32_http.cpp
  src/kit/win32/win32_menu.cpp
  src/kit/win32/win32_registry.cpp
  src/kit/win32/win32_shell.cpp
  src/kit/win32/win32_stack_guard.cpp
  src/kit/win32/win32_tray.cpp
  src/kit/win32/win32_xml.cpp
)
target_link_libraries(kit_win32 PUBLIC kit)
# For the soak test (scripts/soak.sh, preset windows-counted): the handle owners count what they
# hold, and the application window tells another process on request.
option(QUINDLE_COUNT_HANDLES "Count the GDI and USER handles the program holds" OFF)
if(QUINDLE_COUNT_HANDLES)
  target_compile_definitions(kit_win32 PUBLIC QUINDLE_COUNT_HANDLES)
endif()
target_link_libraries(kit_win32 INTERFACE user32 gdi32 shell32 advapi32 comctl32 ole32 oleaut32 uuid
  shlwapi)
set(QUINDLE_KIT kit_win32)

set(QUINDLE_VERSION_STRING "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
add_executable(Quindle WIN32 src/app/main_win32.cpp resources/Quindle.rc)
target_link_options(Quindle PRIVATE ${QUINDLE_GUI_LINK_OPTIONS})
target_link_libraries(Quindle PRIVATE quindle_core)
configure_file(resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
target_include_directories(Quindle PRIVATE ${CMAKE_BINARY_DIR}/generated)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_BINARY_DIR}/generated")
# windres reports no dependencies, so the files the .rc takes in are named here: a new icon,
# manifest or version rebuilds the resources.
set_source_files_properties(resources/Quindle.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/resources/Quindle.ico;${CMAKE_CURRENT_SOURCE_DIR}/resources/Quindle.manifest;${CMAKE_BINARY_DIR}/generated/version.h")
set_target_properties(Quindle PROPERTIES OUTPUT_NAME Quindle)
# The German help file Quindle.chm beside Quindle.exe.
include(cmake/Help.cmake)

# Helpers of the end-to-end tests and the benchmark.
add_executable(tray_baseline WIN32 tests/perf/tray_baseline.cpp)
target_link_options(tray_baseline PRIVATE ${QUINDLE_GUI_LINK_OPTIONS})
target_link_libraries(tray_baseline PRIVATE user32 gdi32 shell32)
# Full repaints of the calendar group against the system's month calendar; with the program's
# resources for the same manifest (comctl32 v6, DPI awareness) as Quindle.exe.
add_executable(paint_bench WIN32 tests/perf/paint_bench.cpp resources/Quindle.rc)
if(NOT MSVC)
  target_link_options(paint_bench PRIVATE -municode)
endif()
target_link_libraries(paint_bench PRIVATE quindle_core)
add_executable(e2e_probe tests/e2e/e2e_probe.cpp)
if(NOT MSVC)
  target_link_options(e2e_probe PRIVATE -municode)
endif()
target_link_libraries(e2e_probe PRIVATE user32 psapi ole32 oleaut32 oleacc uuid)
# A library planted beside the program under system libraries' names (the tests copy and rename it).
add_library(planted_library SHARED tests/win32/planted_library.c)
set_target_properties(planted_library PROPERTIES PREFIX "" OUTPUT_NAME planted)

# GoogleTest from its sources (Debian: /usr/src/googletest); without them only the program is built.
set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources for the Win32 tests")
if(NOT EXISTS "${GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(STATUS "No GoogleTest sources at ${GTEST_SOURCE_DIR}: the Win32 tests are not built")
  return()
endif()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

file(GLOB WIN32_TEST_SOURCES CONFIGURE_DEPENDS tests/win32/*_test.cpp)
# With the program's own resources, so that the version is read as in Quindle.exe.
add_executable(win32_tests ${WIN32_TEST_SOURCES} resources/Quindle.rc)
# Ends its session while an update check waits (UpdateCheck_test).
add_executable(session_child tests/win32/session_child.cpp)
if(NOT MSVC)
  target_link_options(session_child PRIVATE -municode)
endif()
target_link_libraries(session_child PRIVATE quindle_core)
# version: the tests compare the program's own reading of its version with the system's.
target_link_libraries(win32_tests PRIVATE quindle_core gtest_main version oleacc)
target_include_directories(win32_tests PRIVATE src tests/win32)
add_dependencies(win32_tests Quindle planted_library session_child)
target_compile_definitions(win32_tests PRIVATE QUINDLE_EXE_PATH="$<TARGET_FILE:Quindle>")
gtest_discover_tests(win32_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

