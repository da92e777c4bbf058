# Compile and link options of the Windows build, for every target: included before the kit and the
# program are defined, since add_compile_options reaches only the targets made after it.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
if(MSVC)
  # One file without runtime DLLs; the manifest is our own resource, not the linker's.
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  add_compile_options(/utf-8 /W4 /Gy)
  add_link_options(/MANIFEST:NO /OPT:REF /OPT:ICF)
  # The linker's defaults, said: ASLR with high entropy, DEP, the stack cookies.
  add_compile_options(/GS)
  add_link_options(/DYNAMICBASE /NXCOMPAT /HIGHENTROPYVA)
  set(QUINDLE_GUI_LINK_OPTIONS "")
else()
  # No sections per function: measured, they made Quindle.exe 10 KB larger, not smaller.
  add_link_options(-static -Wl,--gc-sections)
  # Said, not left to this binutils' defaults: ASLR with high entropy and DEP (tests/pe/check_exe.py
  # reads them back). The stack protector's runtime is the backend's own (win32_stack_guard.cpp);
  # libssp's, which the driver names too, is then never taken from its archive.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase,--nxcompat,--high-entropy-va)
  set(QUINDLE_GUI_LINK_OPTIONS -municode -s)
endif()
