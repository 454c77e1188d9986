# One static library per folder, its tests beside it in <folder>/tests/.
#
#   vm_library(<name> [DEPS <vm libraries>...] [TEST_DEPS <vm libraries>...] [LINK <other libraries>...] [GUI])
#
# Sources are the folder's *.cpp files; tests are <folder>/tests/*.cpp, built into <name>_tests and
# registered with CTest one test case at a time. The library's folder and its direct dependencies are
# recorded for the layering check, which allows a folder to include only headers of the libraries it
# depends on (directly or not), and allows wx headers only in GUI libraries. TEST_DEPS are libraries only the
# tests link (a test kit that sits above the library it tests); the check lets tests/ include them too.
# Every test program also links the shared test helpers (VM_TEST_SUPPORT), as if named in TEST_DEPS.

set(VM_TEST_SUPPORT vm_core_testsupport)

function(vm_library name)
  cmake_parse_arguments(A "GUI" "" "DEPS;TEST_DEPS;LINK" ${ARGN})
  if(NOT name STREQUAL VM_TEST_SUPPORT)
    list(APPEND A_TEST_DEPS ${VM_TEST_SUPPORT})
  endif()
  file(RELATIVE_PATH dir "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.hpp")

  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_LINK})
  endif()

  set(depdirs "")
  foreach(dep IN LISTS A_DEPS)
    get_target_property(depdir ${dep} VM_DIR)
    if(NOT depdir)
      message(FATAL_ERROR "${name}: dependency ${dep} is not a Veltramond library declared before it")
    endif()
    list(APPEND depdirs "${depdir}")
  endforeach()
  set_target_properties(${name} PROPERTIES VM_DIR "${dir}")
  if(A_GUI)
    set(kind gui)
  else()
    set(kind headless)
  endif()
  list(JOIN depdirs " " depline)
  # Test dependencies may be declared later than the library, so they are recorded by target name and
  # resolved to folders when the table is written.
  list(JOIN A_TEST_DEPS " " testdepline)
  set_property(GLOBAL APPEND PROPERTY VM_LAYERS "${dir}|${kind}|${depline}|${testdepline}")

  file(GLOB tsrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(tsrcs AND VM_BUILD_TESTS)
    add_executable(${name}_tests ${tsrcs})
    target_link_libraries(${name}_tests PRIVATE ${name} ${A_TEST_DEPS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name}_tests PRIVATE
      VM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VM_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(A_GUI)
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS gui)
    else()
      # Unit tests must not need a display, even when the suite runs under a virtual one.
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS unit ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
    endif()
  endif()
endfunction()

# Writes the table the layering check reads: one line per library,
# "folder|kind|dependency folders|test dependency folders".
function(vm_write_layers)
  get_property(layers GLOBAL PROPERTY VM_LAYERS)
  set(lines "")
  foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" f "${layer}")
    list(GET f 3 testdeps)
    set(testdirs "")
    if(testdeps)
      string(REPLACE " " ";" testdeps "${testdeps}")
      foreach(dep IN LISTS testdeps)
        get_target_property(depdir ${dep} VM_DIR)
        if(NOT depdir)
          message(FATAL_ERROR "test dependency ${dep} is not a Veltramond library")
        endif()
        list(APPEND testdirs "${depdir}")
      endforeach()
    endif()
    list(GET f 0 d)
    list(GET f 1 k)
    list(GET f 2 deps)
    list(JOIN testdirs " " testline)
    list(APPEND lines "${d}|${k}|${deps}|${testline}")
  endforeach()
  list(JOIN lines "\n" text)
  file(WRITE "${CMAKE_BINARY_DIR}/layers.txt" "${text}\n")
endfunction()
